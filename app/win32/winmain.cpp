#include <windows.h>

#include <optional>

#include "app/win32/win32_program.hpp"

// The program entry: start-up runs a list file or a group and ends, or loads the tree and runs
// the message loop until the program is told to end.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace launchor;
  win32::Program program;
  // The application's window ends the program when it is closed or the session ends, so that
  // nothing stays behind without a way to stop it.
  program.applicationWindow.SetHandler(
      [&](unsigned message, std::uintptr_t wParam, std::intptr_t, std::intptr_t& result) {
        switch (message) {
          case WM_CLOSE:
            program.application.Terminate();
            return true;
          case WM_QUERYENDSESSION:
            result = TRUE;
            return true;
          case WM_ENDSESSION:
            if (wParam != 0) program.application.Terminate();
            return true;
          default:
            return false;
        }
      });
  const std::optional<int> exitCode = program.form.FormCreate(win32::CommandLine());
  if (exitCode) return *exitCode;
  ::ShowWindow(reinterpret_cast<HWND>(program.applicationWindow.Handle()), SW_HIDE);
  program.pump.Run([&] { return program.application.Terminated(); });
  return 0;
}
