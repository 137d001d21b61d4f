#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launch/target_paths.hpp"
#include "platform/desktop.hpp"
#include "platform/services.hpp"

// Which open windows are an entry's: the one rule that [REUSE], Arrange group, Close group,
// Capture windows and the placer of started programs ask.
//   - A program entry's windows are the windows of the processes that run its file, the file
//     itself compared (its volume and number where it can be opened, else its full long path).
//   - A document entry's windows are windows of the program its type opens whose caption names
//     the document.
//   - A window is an entry's only when it is a visible top-level window that no other window owns,
//     no tool window, on the current desktop (not cloaked), shown or minimized.
//   - No window of any running Launchor (every copy, not only this process) and none of the shell's
//     own (the desktop, a taskbar) is ever an entry's.
namespace launchor {

struct RunningWindow {
  DesktopWindow shown;
  WindowPlacement placement;
};

// The target as the file it names: trimmed, unquoted, "/" as "\", "." and ".." parts folded, and
// a relative path with a folder part made whole from baseFolder (left relative when baseFolder is
// empty: the desktop makes it whole from the current folder). A bare file name stays bare: the
// shell looks for it on the search path, so a program of that name in any folder is its program.
// The target comes with its variables expanded.
std::string ResolveTarget(std::string_view target, std::string_view baseFolder);

// A target that names a program file, whose running windows can be found: one ending in ".exe",
// quotes and blanks around it aside. A web address that ends in ".exe" is a download.
bool IsProgramFile(const std::string& target);

// A target the shell opens with the program of its type: a file name with an extension that is
// neither a program, a folder nor a web address.
bool IsDocumentFile(const std::string& target);

// The caption names the file: its name with its extension, a to z folded, stands in the caption
// between blanks, brackets or characters no file name holds ("report.txt - Notepad",
// "*report.txt", "C:\Docs\report.txt - Editor", "Editor - [report.txt]"; not "myreport.txt" or
// "report.txt.bak"). The name without its extension is no
// match: "report" stands in many a caption that shows another document.
bool CaptionNamesFile(std::string_view caption, std::string_view fileName);

// A program file as running processes are compared with it.
struct ProgramFile {
  std::string path;      // resolved; a bare name when the target has no folder
  std::string fileName;  // its long file name
  std::string id;        // the file itself; empty when it could not be opened
  bool byName = false;
  // The file has been asked what it is: only once a process of its name runs.
  bool identified = false;
  bool Empty() const { return fileName.empty(); }
};

// The desktop as one run looks at it: the windows showing, taken once; each window asked what it
// is at most once; each process asked for its program and that program for its identity at most
// once; the running Launchors asked once. Forget() when the run waits, as windows come and go and
// a process that ended may have given its number to another.
class RunningDesktop {
 public:
  explicit RunningDesktop(IDesktop& desktop) : m_desktop(desktop) {}

  IDesktop& Desktop() { return m_desktop; }
  // The program file of an already resolved target; empty when it is no program.
  ProgramFile& Program(const std::string& resolvedTarget);
  // The program file of a process just started for the target: its process's, asked anew (its
  // number may have been an ended process's), else the one the target opens with.
  ProgramFile& StartedProgram(std::uint32_t processId, const std::string& target);
  // The windows of the program's processes that may be an entry's, front first.
  std::vector<RunningWindow> WindowsOf(ProgramFile& program);
  // The windows that show the document, front first.
  std::vector<RunningWindow> DocumentWindows(const std::string& resolvedTarget);
  // Every window that may be an entry's, of any program but a Launchor, front first, and the
  // program of each.
  std::vector<std::pair<RunningWindow, std::string>> AllWindows();
  // The process runs the program file / is a running Launchor. Both may be asked of processes
  // whose windows are not in the snapshot (a started program's).
  bool Runs(std::uint32_t processId, ProgramFile& program);
  bool IsLaunchor(std::uint32_t processId);
  // What the windows and processes are: asked anew when next needed.
  void Forget();
  // The files too (a run begins: a program may have been replaced since the last).
  void Reset();

 private:
  struct Process {
    std::uint32_t id = 0;
    std::string image;
    bool identified = false;
    std::string imageId;
  };
  struct Shown {
    DesktopWindow shown;
    bool described = false;
    bool eligible = false;
    WindowPlacement placement;
    bool titled = false;
    std::string title;
  };
  Process& ProcessOf(std::uint32_t processId);
  void Identify(ProgramFile& program);
  // Each path asked once: a program's own path is often the image path of its process.
  FileIdentity IdentityOf(const std::string& path);
  std::vector<Shown>& Windows();
  bool Eligible(Shown& window);
  const std::string& Title(Shown& window);

  IDesktop& m_desktop;
  std::vector<Process> m_processes;
  std::optional<std::vector<Shown>> m_windows;
  std::optional<std::vector<std::uint32_t>> m_launchors;
  std::optional<std::string> m_ownImageName;
  // By resolved target; a list, as callers hold on to its programs.
  std::list<std::pair<std::string, ProgramFile>> m_programFiles;
  std::vector<std::pair<std::string, ProgramFile*>> m_openers;
  std::vector<std::pair<std::string, FileIdentity>> m_identities;
};

// A window of this kind may be an entry's: no tool window, none owned by another.
bool MayBeEntrysWindow(const WindowFacts& facts);

// The running windows of the target's program, front first; none when the target is no program.
std::vector<RunningWindow> ProgramWindows(IDesktop& desktop, const std::string& target);
// The windows that show the document target, front first.
std::vector<RunningWindow> DocumentWindows(IDesktop& desktop, const std::string& target);

// The sum of the distances of the four edges: how far a window stands from a place.
std::int64_t PlaceDistance(const PixelRect& a, const PixelRect& b);

// What an entry's window weighs when several could be its: how far it stands from the place, and
// a state other than the entry's (minimized, maximized) as a distance larger than any screen, so
// that a window already in the entry's state is taken first and arranging twice changes nothing.
std::int64_t ClaimWeight(const WindowPlacement& window, const std::optional<PixelRect>& place,
                         WindowShow show);

// The windows taken in one run: several entries of one program each take a window of their own,
// and a program entry never takes a window that one of the run's documents shows.
class WindowClaims {
 public:
  explicit WindowClaims(IDesktop& desktop) : m_running(desktop) {}

  // A run begins: its lines' documents claim their windows before any program entry, and a
  // relative target is made whole from baseFolder.
  void Begin(const std::vector<std::string>& lines, std::string baseFolder = {});
  // The same for a run whose targets are expanded and made whole by the run's paths, as its
  // entries start.
  void Begin(const std::vector<std::string>& lines, const TargetPaths& paths);
  // A running window of the target's program, or one that shows the target document, that no
  // earlier claim took: the lightest by ClaimWeight, the front one at equal weight. None when the
  // target is neither or none is left.
  std::optional<RunningWindow> Claim(const std::string& target,
                                     const std::optional<PixelRect>& place,
                                     WindowShow show = WindowShow::Normal);
  // A process the run started: its windows belong to the line that started it, and are never
  // claimed.
  void Started(std::uint32_t processId) {
    if (processId != 0) m_run.started.push_back(processId);
  }
  void Clear();
  // A run of a group begins inside the pause of a run of the same group: its lines are the same
  // entries, so they take the windows anew, as the run below took or started them, and none of
  // theirs is kept from the run below. EndRunAgain gives the run below its claims back.
  void BeginRunAgain(const std::vector<std::string>& lines, const TargetPaths& paths);
  void EndRunAgain();
  // The run waits or pauses: windows come and go, processes may end and others take their numbers.
  void ForgetProcesses();
  RunningDesktop& Running() { return m_running; }

 private:
  struct DocumentClaim {
    std::string document;  // resolved
    NativeHandle window = 0;
  };
  // What one run has claimed.
  struct RunClaims {
    std::vector<std::string> documents;  // the run's, resolved
    std::string baseFolder;
    bool documentsClaimed = false;
    std::vector<DocumentClaim> documentWindows;
    std::vector<NativeHandle> taken;
    std::vector<std::uint32_t> started;
  };
  void ClaimDocuments();
  // The run's base folder and documents, from its lines.
  void TakeLines(const std::vector<std::string>& lines, std::string baseFolder,
                 const TargetPaths* paths);

  RunningDesktop m_running;
  RunClaims m_run;
  // The claims of the runs below a run again of their group, the nearest last.
  std::vector<RunClaims> m_runsBelow;
};

}  // namespace launchor
