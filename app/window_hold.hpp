#pragma once

#include "app/controller_view.hpp"

namespace launchor {

// The window's hold while started programs are waited for. A waited start turns the window off;
// its end turns it on again once no other waited start goes on (they nest: a group run from the
// tray while another waits) and no editing command is under way, whose boxes would otherwise
// see the window take input again under them.
class WindowHold {
 public:
  explicit WindowHold(IControllerView& view) : m_view(view) {}
  WindowHold(const WindowHold&) = delete;
  WindowHold& operator=(const WindowHold&) = delete;

  // A waited start begins (false) or ends (true).
  void ForWaitedStart(bool enabled);
  // An editing command keeps a window that a waited start turned off from taking input until
  // the last command ends.
  void CommandBegun() { ++m_commands; }
  void CommandEnded();

 private:
  // The window takes input again once no waited start and no command holds it off.
  void GiveWindowBack();

  IControllerView& m_view;
  int m_waitedStarts = 0;
  int m_commands = 0;
  // The last waited start's end left the window off for a command's box.
  bool m_heldOff = false;
};

}  // namespace launchor
