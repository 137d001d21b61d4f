// The window's hold while started programs are waited for.
#include "app/window_hold.hpp"

namespace launchor {

void WindowHold::ForWaitedStart(bool enabled) {
  if (!enabled) {
    ++m_waitedStarts;
    m_view.SetWindowEnabled(false);
    return;
  }
  if (m_waitedStarts > 0) --m_waitedStarts;
  m_heldOff = true;
  GiveWindowBack();
}

void WindowHold::CommandEnded() {
  if (m_commands > 0) --m_commands;
  GiveWindowBack();
}

void WindowHold::GiveWindowBack() {
  if (!m_heldOff || m_waitedStarts > 0 || m_commands > 0) return;
  m_heldOff = false;
  m_view.SetWindowEnabled(true);
}

}  // namespace launchor
