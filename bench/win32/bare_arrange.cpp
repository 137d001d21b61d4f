// The least a run that puts running windows back can do: finds the visible top-level windows of
// one program, and moves to each place the nearest of them not yet moved, then ends. The benchmark
// holds Launchor.exe -e on a group of [REUSE] entries against it, on the same windows.
//   bare_arrange.exe PROGRAM X,Y,W,H...   (screen coordinates)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Search {
  const char* program;
  std::vector<HWND> windows;
};

BOOL CALLBACK Collect(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  if (!::IsWindowVisible(window) || ::GetWindow(window, GW_OWNER) != nullptr) return TRUE;
  DWORD id = 0;
  ::GetWindowThreadProcessId(window, &id);
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (process == nullptr) return TRUE;
  char path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  if (::QueryFullProcessImageNameA(process, 0, path, &size) &&
      ::lstrcmpiA(path, search->program) == 0) {
    search->windows.push_back(window);
  }
  ::CloseHandle(process);
  return TRUE;
}

long long Distance(const RECT& a, const RECT& b) {
  return std::llabs(a.left - b.left) + std::llabs(a.top - b.top) + std::llabs(a.right - b.right) +
         std::llabs(a.bottom - b.bottom);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 3) return 2;
  Search search{__argv[1], {}};
  ::EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
  for (int i = 2; i < __argc; ++i) {
    int x = 0, y = 0, width = 0, height = 0;
    if (std::sscanf(__argv[i], "%d,%d,%d,%d", &x, &y, &width, &height) != 4) return 2;
    const RECT place{x, y, x + width, y + height};
    HWND nearest = nullptr;
    long long best = 0;
    for (HWND& window : search.windows) {
      RECT rect{};
      if (window == nullptr || !::GetWindowRect(window, &rect)) continue;
      const long long distance = Distance(rect, place);
      if (nearest == nullptr || distance < best) {
        nearest = window;
        best = distance;
      }
    }
    if (nearest == nullptr) return 1;
    ::SetWindowPos(nearest, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    for (HWND& window : search.windows) {
      if (window == nearest) window = nullptr;
    }
  }
  return 0;
}
