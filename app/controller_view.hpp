#pragma once

#include "platform/services.hpp"

namespace launchor {

// What the program asks of the window that shows it.
class IControllerView {
 public:
  virtual ~IControllerView() = default;
  // The window that owns the input box and the file dialog.
  virtual NativeHandle DialogOwner() = 0;
  // The window takes no input while a started program is waited for.
  virtual void SetWindowEnabled(bool enabled) = 0;
  // The window shown in front of the others, the tree as its file holds it.
  virtual void ShowWindow() = 0;
  // The tree was read again from its file: the nodes the window held are gone, and the tray menu
  // shows the groups as they are now.
  virtual void TreeReloaded() = 0;
  // The shortcut keys changed: the tray menu shows them as they are now.
  virtual void ShortcutsChanged() = 0;
  // The group menu's key was pressed: the tray group menu pops up at the mouse pointer.
  virtual void PopGroupMenu() = 0;
};

}  // namespace launchor
