#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.hpp"
#include "platform/services.hpp"

// The windows of programs that run already, as a line with [REUSE], Arrange group and Close group
// find them: a program's window is a visible top-level window that no other window owns, no tool
// window, on the current desktop (not cloaked), neither Launchor's own nor the shell's.
namespace launchor {

struct RunningWindow {
  DesktopWindow shown;
  WindowPlacement placement;
};

// A target that names a program file, whose running windows can be found: one ending in ".exe",
// quotes and blanks around it aside. A document, a folder or a web address is no program.
bool IsProgramFile(const std::string& target);

// The running windows of the target's program, front first (the most recently active first). A
// target with a folder matches the program by its full path, as the file system compares names;
// a bare name ("notepad.exe") matches a program of that file name in any folder.
std::vector<RunningWindow> ProgramWindows(IDesktop& desktop, const std::string& target);

// The program files of the processes looked at, each asked of the system once: the lines of a run
// look at the same processes again and again. Forgotten whenever the run waits, as a process that
// ended meanwhile may have given its number to another.
class ProcessPrograms {
 public:
  const std::string& Of(IDesktop& desktop, std::uint32_t processId);
  void Clear() { m_programs.clear(); }

 private:
  std::vector<std::pair<std::uint32_t, std::string>> m_programs;
};

// The sum of the distances of the four edges: how far a window stands from a place.
std::int64_t PlaceDistance(const PixelRect& a, const PixelRect& b);

// The windows taken in one run: several entries of one program each take a window of their own.
class WindowClaims {
 public:
  // A running window of the target's program that no earlier claim took: the one nearest to the
  // place (PlaceDistance) when there is one, else or at equal distance the front one. None when
  // the target is no program file or none is left.
  std::optional<RunningWindow> Claim(IDesktop& desktop, const std::string& target,
                                     const std::optional<PixelRect>& place);
  // A process the run started: its windows belong to the line that started it, and are never
  // claimed.
  void Started(std::uint32_t processId) {
    if (processId != 0) m_started.push_back(processId);
  }
  void Clear() {
    m_taken.clear();
    m_started.clear();
    m_programs.Clear();
  }
  // The run waits or pauses: processes may end and others take their numbers.
  void ForgetProcesses() { m_programs.Clear(); }

 private:
  ProcessPrograms m_programs;
  std::vector<NativeHandle> m_taken;
  std::vector<std::uint32_t> m_started;
};

}  // namespace launchor
