#pragma once

#include <cstdint>
#include <string>

#include "platform/services.hpp"

namespace launchor {

// Where SetWindowPos puts a window in the z-order.
enum class ZOrder : std::intptr_t { Top = 0, TopMost = -1, NoTopMost = -2 };

inline constexpr unsigned kSwpNoSize = 0x1;
inline constexpr unsigned kSwpNoMove = 0x2;
inline constexpr unsigned kSwpNoActivate = 0x10;

enum class Cursor { Default, HourGlass };

// A message box: the buttons it offers, the icon beside its text, and the button that Enter
// presses (1 to 3, from the left).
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
  // A modal box owned by the given window.
  virtual BoxAnswer ShowMessageBox(NativeHandle owner, const std::string& text,
                                   const std::string& caption, const BoxStyle& style) = 0;
  virtual bool IsWindowEnabled(NativeHandle window) = 0;
  virtual void EnableWindow(NativeHandle window, bool enable) = 0;
  virtual bool IsWindowVisible(NativeHandle window) = 0;
  virtual void SetWindowPos(NativeHandle window, ZOrder insertAfter, unsigned flags) = 0;
  virtual void SetFocus(NativeHandle window) = 0;
  // The window that has the input focus, or 0.
  virtual NativeHandle GetFocus() = 0;
  virtual void SetCursor(Cursor cursor) = 0;
  // Asks the message loop to end and closes an open menu, whose own loop would otherwise hold
  // the program; returns at once.
  virtual void PostQuit() = 0;
};

}  // namespace launchor
