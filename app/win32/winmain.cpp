#include <windows.h>

#include <optional>

#include "app/win32/win32_program.hpp"

// The program entry: start-up runs a list file or a group and ends, or loads the tree and runs
// the message loop until the program is told to end.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  using namespace launchor;
  win32::Program program;
  const std::optional<int> exitCode = program.form.StartUp(win32::CommandLine());
  if (exitCode) return *exitCode;
  // The interactive program keeps its application's window, hidden, for the whole session: it is
  // what a close request or the end of the session reaches.
  ::ShowWindow(reinterpret_cast<HWND>(program.application.Handle()), SW_HIDE);
  program.pump.Run([&] { return program.application.Terminated(); });
  return 0;
}
