#pragma once

// Launchor.exe with the window probe beside it, for the tests of started and running programs'
// windows: the probe's log read back, its windows found by title and asked where they stand.
#include <windows.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "win32/launchor_run.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"
#include "win32/wide_text.hpp"
#include "win32/window_probe.hpp"

namespace launchor::testing {

// A rectangle as an entry writes it: left, top, width, height.
struct Place {
  int x, y, width, height;
  RECT Rect() const { return {x, y, x + width, y + height}; }
  std::string Modifier() const {
    return "[AT " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) +
           "," + std::to_string(height) + "]";
  }
};

inline std::string Describe(const std::optional<ProbePlacement>& placement) {
  if (!placement) return "no answer";
  const RECT& r = placement->normal;
  std::ostringstream text;
  text << "show " << placement->show << ", normal " << r.left << "," << r.top << " - " << r.right
       << "," << r.bottom;
  return text.str();
}

inline bool Stands(const std::optional<ProbePlacement>& placement, const RECT& normal, UINT show) {
  return placement && ::EqualRect(&placement->normal, &normal) && placement->show == show;
}

// Launchor.exe with the window probe beside it. Every window probe that started is ended with
// the run, however the test leaves: no window outlives its test into the next one's desktop.
class PlacementRun {
 public:
  PlacementRun() {
    m_launchor.Folder().CopyBuilt("window_probe.exe");
    ::SetEnvironmentVariableW(L"LAUNCHOR_WINDOW_PROBE_LOG", Wide(Log()).c_str());
  }
  ~PlacementRun() {
    for (const DWORD process : ProbeProcesses()) {
      HANDLE handle = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process);
      if (handle == nullptr) continue;
      ::TerminateProcess(handle, 99);
      ::WaitForSingleObject(handle, ChildProcess::kEndDeadline);
      ::CloseHandle(handle);
    }
  }
  PlacementRun(const PlacementRun&) = delete;
  PlacementRun& operator=(const PlacementRun&) = delete;

  Launchor& Program() { return m_launchor; }
  std::string Log() const { return m_launchor.Folder() / "window_probe.log"; }
  // An entry that starts the window probe with the modifiers and the probe's words.
  std::string Entry(const std::string& modifiers, const std::string& words) const {
    return m_launchor.Folder() / "window_probe.exe" + " " + modifiers + " [P] " + words;
  }
  // Runs the group "Work" of these entries with -e.
  void RunGroup(const std::vector<std::string>& entries) {
    std::string tree = "Work\r\n";
    for (const std::string& entry : entries) tree += "\t" + entry + "\r\n";
    m_launchor.Folder().Write("Launchor.LNR", tree);
    m_launchor.Start("-e Work");
  }
  // The probe's window with the title, once it shows; null when none showed by the deadline.
  static HWND WaitWindow(const std::string& title) {
    HWND window = nullptr;
    WaitUntil([&] {
      window = ::FindWindowW(Wide(kWindowProbeClass).c_str(), Wide(title).c_str());
      return window != nullptr && ::IsWindowVisible(window);
    });
    return window;
  }
  // What the probe's log holds after a line's kind, its process and the window, on the line of
  // that kind for the window; nothing when it holds no such line.
  std::optional<std::string> Recorded(const std::string& kind, HWND window) const {
    std::istringstream log(ReadBytes(Log()));
    const std::string handle = std::to_string(reinterpret_cast<UINT_PTR>(window));
    for (std::string line; std::getline(log, line);) {
      std::istringstream words(line);
      std::string first, process, second, rest;
      words >> first >> process >> second;
      if (first == kind && second == handle) {
        std::getline(words >> std::ws, rest);
        return rest;
      }
    }
    return std::nullopt;
  }

 private:
  std::vector<DWORD> ProbeProcesses() const {
    std::vector<DWORD> processes;
    std::istringstream log(ReadBytes(Log()));
    for (std::string line; std::getline(log, line);) {
      std::istringstream words(line);
      std::string kind;
      DWORD process = 0;
      if (words >> kind >> process && kind == "start") processes.push_back(process);
    }
    return processes;
  }

  Launchor m_launchor;
};

}  // namespace launchor::testing
