#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services.hpp"

namespace launchor {

// Where a window goes in the z-order: above its peers, above every window that is not topmost
// (and stays there), or back among the windows that are not topmost.
enum class ZOrder { Top, TopMost, NoTopMost };

enum class Cursor { Default, HourGlass };

// A message box: the buttons it offers, the icon beside its text, and the button that Enter
// presses (1 to 3, from the left; 0 for none, so that only a click answers it).
enum class BoxButtons { Ok, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class BoxIcon { None, Stop, Question, Exclamation, Information };
struct BoxStyle {
  BoxButtons buttons = BoxButtons::Ok;
  BoxIcon icon = BoxIcon::None;
  int defaultButton = 1;
  friend bool operator==(const BoxStyle&, const BoxStyle&) = default;
};

// The button that closed a box; None when no box could be shown.
enum class BoxAnswer { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No };

// The window services of the component layer: what the message box component and the forms ask
// of the window system. Every call is on the user-interface thread.
class IWindowSystem {
 public:
  virtual ~IWindowSystem() = default;
  // A modal box owned by the given window. It stands in front of every other window while it is
  // open, and asks for the foreground: it may come while the programs a run started take the
  // front, and a program in the tray has no window in front of them to hold it. It is placed
  // where it covers none of the rectangles to keep clear (screen coordinates) where there is room.
  virtual BoxAnswer ShowMessageBox(NativeHandle owner, const std::string& text,
                                   const std::string& caption, const BoxStyle& style,
                                   const std::vector<PixelRect>& keepClear) = 0;
  virtual bool IsWindowEnabled(NativeHandle window) = 0;
  virtual void EnableWindow(NativeHandle window, bool enable) = 0;
  virtual bool IsWindowVisible(NativeHandle window) = 0;
  // Moves the window in the z-order alone: not moved, not sized, not activated.
  virtual void SetZOrder(NativeHandle window, ZOrder place) = 0;
  virtual void SetFocus(NativeHandle window) = 0;
  // The window that has the input focus, or 0.
  virtual NativeHandle GetFocus() = 0;
  virtual void SetCursor(Cursor cursor) = 0;
  // Asks the message loop to end and closes an open menu, whose own loop would otherwise hold
  // the program; returns at once.
  virtual void PostQuit() = 0;
};

}  // namespace launchor
