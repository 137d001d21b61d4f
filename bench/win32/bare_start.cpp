// The least a command-line run can do: one ShellExecute of its first argument, then the end.
// The benchmark holds Launchor.exe -e against it, on the same entry.
//   bare_start.exe TARGET [PARAMETERS [DIRECTORY]]
#include <windows.h>

#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 2) return 2;
  // Empty text, not none, where nothing is given: as the program passes an entry without them.
  const char* parameters = __argc > 2 ? __argv[2] : "";
  const char* directory = __argc > 3 ? __argv[3] : "";
  const HINSTANCE result =
      ::ShellExecuteA(nullptr, nullptr, __argv[1], parameters, directory, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32 ? 0 : 1;
}
