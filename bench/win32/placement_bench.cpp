// What placing a started program's window costs, measured from outside: Launchor.exe -e on a
// group of one entry, the window probe with [AT ...], against the same entry without it. The time
// runs from the start of Launchor.exe until the probe's window stands at the place asked (placed)
// or shows at all (plain), looked for every millisecond; the figure is the median of the ratios
// of pairs that take turns at going first.
//   placement_bench.exe FOLDER [PAIRS]
// FOLDER holds Launchor.exe and window_probe.exe; the benchmark writes its tree file and the
// probe's log there, and takes them away at its end.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "measure.hpp"
#include "win32/child_process.hpp"
#include "win32/window_probe.hpp"

namespace {

using launchor::bench::Milliseconds;
using launchor::bench::Now;
using launchor::testing::ChildProcess;
using launchor::testing::kWindowProbeClass;

constexpr DWORD kDeadline = 60000;

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The place asked, in screen coordinates: the entry's are the work area's.
RECT ScreenPlace(const RECT& place) {
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return {place.left + work.left, place.top + work.top, place.right + work.left,
          place.bottom + work.top};
}

struct Group {
  const char* name;
  const char* title;          // of the probe's window
  std::optional<RECT> place;  // where the window must stand; nothing: once it shows
};

class Bench {
 public:
  explicit Bench(std::string folder) : m_folder(std::move(folder)) {}
  const std::string& Folder() const { return m_folder; }

  // One run: the time until the window stands as the group asks. The run counts once the probe
  // is closed and Launchor.exe has ended, so that neither runs into the next run.
  std::optional<double> Run(const Group& group) {
    ChildProcess launchor;
    HWND window = nullptr;
    const LARGE_INTEGER start = Now();
    if (!launchor.Start("\"" + m_folder + "\\Launchor.exe\" -e " + group.name, m_folder)) {
      return Failed(group, "did not start (error " + std::to_string(::GetLastError()) + ")");
    }
    const RECT asked = group.place ? ScreenPlace(*group.place) : RECT{};
    const DWORD begun = ::GetTickCount();
    for (;;) {
      window = ::FindWindowA(kWindowProbeClass, group.title);
      RECT rect{};
      if (window != nullptr && ::IsWindowVisible(window) &&
          (!group.place || (::GetWindowRect(window, &rect) && ::EqualRect(&rect, &asked)))) {
        break;
      }
      if (::GetTickCount() - begun > kDeadline) {
        return Failed(group, group.place ? "the window was not placed within 60 s"
                                         : "no window showed within 60 s");
      }
      ::Sleep(1);
    }
    const double milliseconds = Milliseconds(start, Now());
    DWORD probeId = 0;
    ::GetWindowThreadProcessId(window, &probeId);
    HANDLE probe = ::OpenProcess(SYNCHRONIZE, FALSE, probeId);
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    const bool probeEnded = probe != nullptr && ::WaitForSingleObject(probe, kDeadline) == 0;
    if (probe != nullptr) ::CloseHandle(probe);
    if (!probeEnded) return Failed(group, "the probe did not end");
    if (!launchor.WaitForExit(kDeadline)) return Failed(group, "did not end within 60 s");
    return milliseconds;
  }

 private:
  // A measurement that could not be taken says why (bench/run.sh shows these lines).
  static std::optional<double> Failed(const Group& group, const std::string& why) {
    std::printf("FAILED placement.%s: %s\n", group.name, why.c_str());
    return std::nullopt;
  }

  std::string m_folder;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: placement_bench FOLDER [PAIRS]\n");
    return 2;
  }
  const int pairs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  Bench bench(argv[1]);
  const std::string probe = bench.Folder() + "\\window_probe.exe";
  const std::string tree = bench.Folder() + "\\Launchor.LNR";
  const std::string log = bench.Folder() + "\\window_probe.log";
  // Away from where the window shows unplaced, so that only the placement puts it there.
  const RECT place{200, 150, 200 + 400, 150 + 300};
  std::ofstream(tree, std::ios::binary)
      << "Placed\r\n\t" << probe << " [AT 200,150,400,300] [P] title=BenchPlaced\r\n"
      << "Plain\r\n\t" << probe << " [P] title=BenchPlain\r\n";
  ::SetEnvironmentVariableA("LAUNCHOR_WINDOW_PROBE_LOG", log.c_str());
  const Group placed{"Placed", "BenchPlaced", place};
  const Group plain{"Plain", "BenchPlain", std::nullopt};

  std::vector<double> placedTimes;
  std::vector<double> plainTimes;
  std::vector<double> ratios;
  // A first run of each, not counted, brings the programs into the cache.
  bool working = bench.Run(placed) && bench.Run(plain);
  for (int pair = 0; working && pair < pairs; ++pair) {
    const bool placedFirst = pair % 2 == 0;
    const std::optional<double> first = bench.Run(placedFirst ? placed : plain);
    const std::optional<double> second =
        first ? bench.Run(placedFirst ? plain : placed) : std::nullopt;
    if (!second) {
      working = false;
      break;
    }
    const double placedTime = placedFirst ? *first : *second;
    const double plainTime = placedFirst ? *second : *first;
    placedTimes.push_back(placedTime);
    plainTimes.push_back(plainTime);
    ratios.push_back(placedTime / plainTime);
  }
  ::DeleteFileA(tree.c_str());
  ::DeleteFileA(log.c_str());
  // One line per figure for bench/run.sh's table: FIGURE key value (a failed one shows -1).
  const auto figure = [&](const char* key, int decimals, const std::vector<double>& values) {
    std::printf("FIGURE %s %.*f\n", key, decimals, working ? Median(values) : -1.0);
  };
  figure("placement.placed", 1, placedTimes);  // milliseconds
  figure("placement.plain", 1, plainTimes);
  figure("placement.ratio", 2, ratios);
  return working ? 0 : 1;
}
