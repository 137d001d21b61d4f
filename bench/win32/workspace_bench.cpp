// What the workspace commands cost, measured from outside, each against the least that does the
// same job:
//   - Launchor.exe -e on a group of five [REUSE] entries whose windows all run, moved away first,
//     until all five stand at their places, against bare_arrange.exe, which finds the same
//     program's windows and moves each to its place itself;
//   - Launchor.exe -c on a group of five window probes until the five processes have ended,
//     against taskkill /im without /f, which asks the same windows to close.
// Each figure is the median of the ratios of pairs that take turns at going first.
//   workspace_bench.exe FOLDER [PAIRS]
// FOLDER holds Launchor.exe, window_probe.exe and bare_arrange.exe; the benchmark writes its tree
// file and the probe's log there, and takes them away at its end.
#include <windows.h>

#include <algorithm>
#include <array>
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

constexpr DWORD kDeadline = 30000;
constexpr std::size_t kWindows = 5;
// Where the group's entries put their windows, in workspace coordinates: x, y, width, height.
constexpr std::array<std::array<int, 4>, kWindows> kPlaces = {{
    {40, 40, 300, 200},
    {360, 40, 300, 200},
    {680, 40, 300, 200},
    {40, 300, 300, 200},
    {360, 300, 300, 200},
}};
// Where each window is moved away to before a run: its place, shifted.
constexpr int kAwayX = 250;
constexpr int kAwayY = 420;

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

RECT ScreenPlace(std::size_t i, int dx = 0, int dy = 0) {
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const auto& [x, y, width, height] = kPlaces[i];
  return {work.left + x + dx, work.top + y + dy, work.left + x + dx + width,
          work.top + y + dy + height};
}

bool Stands(HWND window, const RECT& place) {
  RECT rect{};
  return ::GetWindowRect(window, &rect) && ::EqualRect(&rect, &place);
}

// Waits for the condition, looked at every millisecond; false at the deadline.
template <typename Condition>
bool WaitFor(Condition condition) {
  const DWORD begun = ::GetTickCount();
  while (!condition()) {
    if (::GetTickCount() - begun > kDeadline) return false;
    ::Sleep(1);
  }
  return true;
}

std::optional<double> Failed(const char* what, const std::string& why) {
  std::printf("FAILED %s: %s\n", what, why.c_str());
  return std::nullopt;
}

// Five window probes with titles of one stem, their windows shown.
class Probes {
 public:
  bool Start(const std::string& folder, const std::string& stem) {
    for (std::size_t i = 0; i < kWindows; ++i) {
      const std::string title = stem + std::to_string(i + 1);
      if (!m_probes[i].Start("\"" + folder + "\\window_probe.exe\" title=" + title, folder)) {
        return false;
      }
      if (!WaitFor([&] {
            m_windows[i] = ::FindWindowA(kWindowProbeClass, title.c_str());
            return m_windows[i] != nullptr && ::IsWindowVisible(m_windows[i]);
          })) {
        return false;
      }
    }
    return true;
  }
  HWND Window(std::size_t i) const { return m_windows[i]; }
  // Until every probe has ended; false at the deadline.
  bool WaitEnded() const {
    std::array<HANDLE, kWindows> handles{};
    for (std::size_t i = 0; i < kWindows; ++i) handles[i] = m_probes[i].Handle();
    return ::WaitForMultipleObjects(kWindows, handles.data(), TRUE, kDeadline) == WAIT_OBJECT_0;
  }
  void End() {
    for (ChildProcess& probe : m_probes) probe.End();
  }

 private:
  std::array<ChildProcess, kWindows> m_probes;
  std::array<HWND, kWindows> m_windows{};
};

class Bench {
 public:
  explicit Bench(std::string folder) : m_folder(std::move(folder)) {}
  const std::string& Folder() const { return m_folder; }
  bool StartReused() { return m_reused.Start(m_folder, "BenchReuse"); }

  // The running windows moved away, then the time until the command has put all five back.
  std::optional<double> Arrange(bool launchor) {
    const char* what = launchor ? "reuse.launchor" : "reuse.bare";
    for (std::size_t i = 0; i < kWindows; ++i) {
      const RECT away = ScreenPlace(i, kAwayX, kAwayY);
      ::SetWindowPos(m_reused.Window(i), nullptr, away.left, away.top, away.right - away.left,
                     away.bottom - away.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!WaitFor([&] {
          for (std::size_t i = 0; i < kWindows; ++i) {
            if (!Stands(m_reused.Window(i), ScreenPlace(i, kAwayX, kAwayY))) return false;
          }
          return true;
        })) {
      return Failed(what, "the windows could not be moved away");
    }
    std::string command = "\"" + m_folder + "\\Launchor.exe\" -e Reuse";
    if (!launchor) {
      command = "\"" + m_folder + "\\bare_arrange.exe\" \"" + m_folder + "\\window_probe.exe\"";
      for (std::size_t i = 0; i < kWindows; ++i) {
        const RECT place = ScreenPlace(i);
        command += " " + std::to_string(place.left) + "," + std::to_string(place.top) + "," +
                   std::to_string(place.right - place.left) + "," +
                   std::to_string(place.bottom - place.top);
      }
    }
    ChildProcess run;
    const LARGE_INTEGER start = Now();
    if (!run.Start(command, m_folder)) return Failed(what, "did not start");
    if (!WaitFor([&] {
          for (std::size_t i = 0; i < kWindows; ++i) {
            if (!Stands(m_reused.Window(i), ScreenPlace(i))) return false;
          }
          return true;
        })) {
      return Failed(what, "the five windows were not put back within 30 s");
    }
    const double milliseconds = Milliseconds(start, Now());
    if (!run.WaitForExit(kDeadline)) return Failed(what, "did not end within 30 s");
    return milliseconds;
  }

  // Five probes started, then the time until the command has made all five end.
  std::optional<double> Close(bool launchor) {
    const char* what = launchor ? "close.launchor" : "close.taskkill";
    Probes probes;
    if (!probes.Start(m_folder, "BenchClose")) return Failed(what, "the probes did not show");
    const std::string command = launchor ? "\"" + m_folder + "\\Launchor.exe\" -c Close"
                                         : std::string("taskkill.exe /im window_probe.exe");
    // taskkill tells of every window it asked: away from the figures' lines.
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE nowhere = ::CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &inherit, OPEN_EXISTING, 0, nullptr);
    ChildProcess run;
    const LARGE_INTEGER start = Now();
    const bool started =
        run.Start(command, m_folder, nowhere != INVALID_HANDLE_VALUE ? nowhere : nullptr);
    if (nowhere != INVALID_HANDLE_VALUE) ::CloseHandle(nowhere);
    if (!started) return Failed(what, "did not start");
    if (!probes.WaitEnded()) return Failed(what, "the five probes did not end within 30 s");
    const double milliseconds = Milliseconds(start, Now());
    if (!run.WaitForExit(kDeadline)) return Failed(what, "did not end within 30 s");
    return milliseconds;
  }

  void End() { m_reused.End(); }

 private:
  std::string m_folder;
  Probes m_reused;
};

// Paired runs of a command against its bare counterpart, taking turns at going first: the
// medians of both and of their ratios, as FIGURE lines for bench/run.sh (-1 when one failed).
template <typename Measure>
bool Pairs(const char* key, const char* bareKey, int pairs, Measure measure) {
  std::vector<double> ours, bare, ratios;
  // A first run of each, not counted, brings the programs into the cache.
  bool working = measure(true) && measure(false);
  for (int pair = 0; working && pair < pairs; ++pair) {
    const bool oursFirst = pair % 2 == 0;
    const std::optional<double> first = measure(oursFirst);
    const std::optional<double> second = first ? measure(!oursFirst) : std::nullopt;
    if (!second) {
      working = false;
      break;
    }
    ours.push_back(oursFirst ? *first : *second);
    bare.push_back(oursFirst ? *second : *first);
    ratios.push_back(ours.back() / bare.back());
  }
  std::printf("FIGURE %s.launchor %.1f\n", key, working ? Median(ours) : -1.0);
  std::printf("FIGURE %s.%s %.1f\n", key, bareKey, working ? Median(bare) : -1.0);
  std::printf("FIGURE %s.ratio %.2f\n", key, working ? Median(ratios) : -1.0);
  std::fflush(stdout);
  return working;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: workspace_bench FOLDER [PAIRS]\n");
    return 2;
  }
  const int pairs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  Bench bench(argv[1]);
  const std::string probe = bench.Folder() + "\\window_probe.exe";
  const std::string tree = bench.Folder() + "\\Launchor.LNR";
  const std::string log = bench.Folder() + "\\window_probe.log";
  {
    std::ofstream file(tree, std::ios::binary);
    file << "Reuse\r\n";
    for (std::size_t i = 0; i < kWindows; ++i) {
      const auto& [x, y, width, height] = kPlaces[i];
      file << "\t" << probe << " [REUSE] [AT " << x << "," << y << "," << width << "," << height
           << "] [P] title=BenchReuse" << i + 1 << "\r\n";
    }
    file << "Close\r\n";
    for (std::size_t i = 0; i < kWindows; ++i) {
      file << "\t" << probe << " [P] title=BenchClose" << i + 1 << "\r\n";
    }
  }
  ::SetEnvironmentVariableA("LAUNCHOR_WINDOW_PROBE_LOG", log.c_str());
  bool working = bench.StartReused();
  if (!working) std::printf("FAILED reuse: the probes did not show\n");
  working =
      working && Pairs("reuse", "bare", pairs, [&](bool ours) { return bench.Arrange(ours); });
  bench.End();
  working =
      Pairs("close", "taskkill", pairs, [&](bool ours) { return bench.Close(ours); }) && working;
  ::DeleteFileA(tree.c_str());
  ::DeleteFileA(log.c_str());
  return working ? 0 : 1;
}
