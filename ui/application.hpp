#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/exceptions.hpp"
#include "platform/services.hpp"
#include "ui/component.hpp"
#include "ui/icon.hpp"
#include "ui/window_system.hpp"

namespace launchor {

class Control;

// The handler of exceptions that leave an event handler: (sender, exception). Each arrives as one
// of our own hierarchy, whose Message() is shown whole; another std::exception arrives as an
// Exception of its what().
using ExceptionEvent = std::function<void(Object* sender, const Exception& error)>;

class TScreen {
 public:
  explicit TScreen(IWindowSystem& windows) : m_windows(windows) {}
  Cursor GetCursor() const { return m_cursor; }
  void SetCursor(Cursor cursor);
  // The windowed control that has the input focus, or 0.
  NativeHandle ActiveControl() const { return m_windows.GetFocus(); }

 private:
  IWindowSystem& m_windows;
  Cursor m_cursor = Cursor::Default;
};

// The application object: owns the forms, runs one pass of the event pump, shows boxes owned by
// its own window, and routes every exception that leaves an event handler to OnException.
class Application : public Component {
 public:
  Application(IWindowSystem& windows, IEventPump& pump, NativeHandle handle = 0);

  std::string Title;
  ExceptionEvent OnException;
  // The program's main icon, set by the program entry; none in the tests that need none.
  const TIcon* Icon = nullptr;
  std::string HelpFile;

  // The long hint of what the pointer rests on, or of the highlighted menu item; every change
  // runs OnHint.
  const std::string& Hint() const { return m_hint; }
  void SetHint(const std::string& hint);
  NotifyEvent OnHint;
  // The pointer rests over a control: its long hint, or its nearest parent's, becomes the hint.
  void HintControl(const Control* control);

  // The application's own window, the owner of its boxes: the one it was given, or else the one
  // makeWindow makes when it is first asked for, so that a run that shows no box makes none.
  NativeHandle Handle();
  void SetHandle(NativeHandle handle) { m_handle = handle; }
  void SetWindowMaker(std::function<NativeHandle()> makeWindow) {
    m_makeWindow = std::move(makeWindow);
  }
  TScreen& Screen() { return m_screen; }
  IWindowSystem& Windows() { return m_windows; }
  IEventPump& Pump() { return m_pump; }

  void ProcessMessages() { m_pump.ProcessMessages(); }
  BoxAnswer ShowMessageBox(const std::string& text, const std::string& caption,
                           const BoxStyle& style, const std::vector<PixelRect>& keepClear = {});
  void Terminate();
  bool Terminated() const { return m_terminated; }

  // Called only in a catch block, for the std::exception being handled there. EAbort is dropped
  // silently; any other exception goes to OnException, or to ShowException when no handler is
  // installed. Nothing escapes from here.
  void HandleException(Object* sender) noexcept;
  // The same for an error that is not thrown.
  void HandleException(Object* sender, const Exception& error) noexcept;
  // The platform's own display of an exception: its message in a stop box.
  void ShowException(const Exception& error);

  // Runs an event handler so that no exception leaves it: the dispatch layer's guard.
  template <class Handler>
  void Dispatch(Object* sender, Handler&& handler) noexcept {
    try {
      handler();
    } catch (const std::exception&) {
      HandleException(sender);
    }
  }

 private:
  IWindowSystem& m_windows;
  IEventPump& m_pump;
  NativeHandle m_handle;
  std::function<NativeHandle()> m_makeWindow;
  TScreen m_screen;
  bool m_terminated = false;
  std::string m_hint;
};

}  // namespace launchor
