#include "ui/application.hpp"

#include "platform/exceptions.hpp"
#include "ui/controls.hpp"

namespace launchor {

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
                                      const BoxStyle& style,
                                      const std::vector<PixelRect>& keepClear) {
  return m_windows.ShowMessageBox(Handle(), text, caption, style, keepClear);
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

void Application::HandleException(Object* sender) noexcept {
  // The catch clauses tell the silent abort and our own exceptions from the others.
  try {
    try {
      throw;
    } catch (const EAbort&) {
    } catch (const Exception& error) {
      HandleException(sender, error);
    } catch (const std::exception& error) {
      HandleException(sender, Exception(error.what()));
    }
  } catch (...) {
    // Not even the copy of a message could be made: there is nothing to show.
  }
}

void Application::HandleException(Object* sender, const Exception& error) noexcept {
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

void Application::ShowException(const Exception& error) {
  const std::string& message = error.Message();
  if (!message.empty()) ShowMessageBox(message, Title, {BoxButtons::Ok, BoxIcon::Stop});
}

}  // namespace launchor
