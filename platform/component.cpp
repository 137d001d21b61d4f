/*
 * Links components to their owners by plain pointers in both directions, and passes a form's
 * enabled state to its window.
 */
#include "platform/component.hpp"

#include <algorithm>

#include "platform/window_system.hpp"

namespace launchor {

TComponent::TComponent(TComponent* owner)
    : m_owner(owner), m_designing(owner != nullptr && owner->m_designing) {
  if (m_owner != nullptr) m_owner->m_components.push_back(this);
}

TComponent::~TComponent() {
  // Owned components are detached, not deleted; otherwise their own destructors would reach into a
  // destroyed owner.
  for (TComponent* owned : m_components) owned->m_owner = nullptr;
  if (m_owner != nullptr) std::erase(m_owner->m_components, this);
}

TForm::TForm(TComponent* owner, IWindowSystem& windows, NativeHandle handle)
    : TComponent(owner), m_windows(windows), m_handle(handle) {}

// A form without a window handle reads as disabled, and enabling it does nothing.
bool TForm::Enabled() const { return m_handle != 0 && m_windows.IsWindowEnabled(m_handle); }

void TForm::SetEnabled(bool enabled) {
  if (m_handle != 0) m_windows.EnableWindow(m_handle, enabled);
}

}  // namespace launchor
