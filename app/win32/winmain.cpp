#include <windows.h>

#include <optional>

#include "app/win32/win32_program.hpp"

// The program entry: start-up runs a list file or a group and ends, or loads the tree and runs
// the message loop until the program is told to end.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  using namespace launchor;
  // Before anything can load a library: the shell and the common dialogs load some by name.
  win32::SearchLibrariesInSystemOnly();
  win32::Program program;
  const std::optional<int> exitCode = program.controller.StartUp(win32::CommandLine());
  if (exitCode) return *exitCode;
  program.MakeForm().InteractiveStart();
  // The interactive program keeps its application's window, hidden, for the whole session: it is
  // what a close request or the end of the session reaches.
  ::ShowWindow(reinterpret_cast<HWND>(program.application.Handle()), SW_HIDE);
  program.pump.Run([&] { return program.application.Terminated(); });
  return 0;
}

#if defined(__GLIBCXX__)
#include <cstdlib>

// An exception that nothing may let through ends the program at once. The runtime's own handler
// would first print the exception's type to a console this program does not have, and for that
// carries a whole C++ name demangler: a tenth of the program's size.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
#endif
