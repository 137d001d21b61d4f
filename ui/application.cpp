/*
 * Exceptions from event handlers end in HandleException, which gives them to OnException or shows
 * them in a box owned by the window Handle supplies. The hint and the cursor are kept here as
 * state and passed on, the hint only when it differs.
 */
#include "ui/application.hpp"

#include "platform/exceptions.hpp"
#include "ui/controls.hpp"

namespace launchor {

std::string ExceptionMessage(const std::exception& error) {
  if (const auto* own = dynamic_cast<const Exception*>(&error)) return own->Message();
  return error.what();
}

void TScreen::SetCursor(Cursor cursor) {
  m_cursor = cursor;
  m_windows.SetCursor(cursor);
}

Application::Application(IWindowSystem& windows, IEventPump& pump, NativeHandle handle)
    : Component(nullptr), m_windows(windows), m_pump(pump), m_handle(handle), m_screen(windows) {}

NativeHandle Application::Handle() {
  // A maker that gives 0 leaves the handle at 0, so the next call runs it again.
  if (m_handle == 0 && m_makeWindow) m_handle = m_makeWindow();
  return m_handle;
}

BoxAnswer Application::ShowMessageBox(const std::string& text, const std::string& caption,
                                      const BoxStyle& style) {
  return m_windows.ShowMessageBox(Handle(), text, caption, style);
}

void Application::SetHint(const std::string& hint) {
  if (hint == m_hint) return;
  m_hint = hint;
  if (OnHint) OnHint(this);
}

void Application::HintControl(const Control* control) { SetHint(HintOf(control)); }

void Application::Terminate() {
  // Set before the quit is posted, so Terminated() is already true for whatever runs next.
  m_terminated = true;
  m_windows.PostQuit();
}

void Application::HandleException(Object* sender, const std::exception& error) noexcept {
  if (dynamic_cast<const EAbort*>(&error) != nullptr) return;
  try {
    if (OnException) {
      // A copy: the handler may install another one while it runs.
      ExceptionEvent handler = OnException;
      handler(sender, error);
    } else {
      ShowException(error);
    }
  } catch (...) {
    // A failing handler must not take the message loop down with it.
  }
}

void Application::ShowException(const std::exception& error) {
  const std::string message = ExceptionMessage(error);
  // An exception with an empty message shows no box at all.
  if (!message.empty()) ShowMessageBox(message, Title, {BoxButtons::Ok, BoxIcon::Stop});
}

}  // namespace launchor
