// The interactive program measured from outside, as a user meets it:
//   start    the interactive start to the tray menu on the screen, 10 against 10,000 entries;
//   answer   the main window's WM_NULL round trip while a group started from the tray menu waits
//            for a program, while it pauses, and while the shown tree opens a group of a
//            thousand entries and draws each of its rows, the last against the least window
//            that does the same (bare_tree.exe) in pairs that take turns at going first;
//   idle     the processor time of the program idle in the tray, as Linux counts it for the
//            process Wine runs the program in, and its working set then against that of a bare
//            program that only keeps an icon in the tray (bare_tray.exe), idle as long beside it.
//   interactive_bench.exe FOLDER [IDLE_SECONDS]
// FOLDER holds Launchor.exe, probe.exe, window_probe.exe, bare_tray.exe and bare_tree.exe; the
// benchmark writes its tree files there.
#include <windows.h>
#include <psapi.h>

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "launchor_version.hpp"
#include "measure.hpp"
#include "win32/child_process.hpp"

namespace {

using launchor::bench::Median;
using launchor::bench::Milliseconds;
using launchor::bench::Now;
using launchor::bench::ReadAll;
using launchor::testing::ChildProcess;

void WriteTree(const std::string& folder, const std::string& text) {
  std::ofstream(folder + "\\Launchor.LNR", std::ios::binary) << text;
}

bool Start(const std::string& folder, ChildProcess& running, const std::string& arguments) {
  return running.Start("\"" + folder + "\\Launchor.exe\" " + arguments, folder);
}

struct Search {
  DWORD process;
  const char* windowClass;
  const char* title;  // null: any
  bool visible;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
  auto* s = reinterpret_cast<Search*>(param);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  char name[64] = {};
  char text[64] = {};
  ::GetClassNameA(window, name, sizeof(name));
  ::GetWindowTextA(window, text, sizeof(text));
  if (owner == s->process && std::string(name) == s->windowClass &&
      (s->title == nullptr || std::string(text) == s->title) &&
      (!s->visible || ::IsWindowVisible(window))) {
    s->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND Find(DWORD process, const char* windowClass, const char* title, bool visible) {
  Search search{process, windowClass, title, visible, nullptr};
  ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitFor(DWORD process, const char* windowClass, const char* title, bool visible) {
  const DWORD start = ::GetTickCount();
  while (::GetTickCount() - start < 60000) {
    if (HWND window = Find(process, windowClass, title, visible)) return window;
    ::Sleep(1);
  }
  return nullptr;
}

// A tree of groups of a hundred entries (fewer when it is smaller): a menu of every group.
std::string TreeOf(int entries) {
  std::string tree;
  for (int i = 0; i < entries; ++i) {
    if (i % 100 == 0) tree += "Group " + std::to_string(i / 100) + "\r\n";
    tree += "\tC:\\Tools\\program" + std::to_string(i) + ".exe [P] --option\r\n";
  }
  return tree;
}

// Milliseconds from the start of the process to its tray menu on the screen.
double StartToMenu(const std::string& folder, const std::string& tree) {
  WriteTree(folder, tree);
  ChildProcess running;
  const LARGE_INTEGER start = Now();
  if (!Start(folder, running, "")) return -1;
  HWND menu = WaitFor(running.Id(), "#32768", nullptr, true);
  if (menu == nullptr) return -1;
  const double elapsed = Milliseconds(start, Now());
  // Ended as a user ends it, with the menu's last item: a process killed with its icon up
  // slows Wine's next start down by more than a second.
  ::PostMessageA(menu, WM_KEYDOWN, VK_UP, 0);
  ::PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
  running.WaitForExit(30000);
  return elapsed;
}

// Picks the first group of the tray menu, as the keyboard would, through the tray icon.
bool RunFirstGroupFromTray(DWORD process) {
  HWND tray = WaitFor(process, "LaunchorWindow", "", false);
  if (tray == nullptr) return false;
  ::PostMessageA(tray, 0x600, 0, WM_RBUTTONDOWN);
  HWND menu = WaitFor(process, "#32768", nullptr, true);
  if (menu == nullptr) return false;
  ::PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
  ::PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
  return true;
}

struct Answers {
  double worst = -1;
};

// WM_NULL round trips to the main window, one every 10 ms while the condition holds.
template <typename Going>
Answers AnswerTimesWhile(HWND window, Going going) {
  std::vector<double> times;
  while (going()) {
    const LARGE_INTEGER before = Now();
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result)) {
      times.push_back(5000);
    } else {
      times.push_back(Milliseconds(before, Now()));
    }
    ::Sleep(10);
  }
  if (times.empty()) return {};
  return {*std::max_element(times.begin(), times.end())};
}

// WM_NULL round trips to the main window for the milliseconds given.
Answers AnswerTimes(HWND window, DWORD milliseconds) {
  const DWORD start = ::GetTickCount();
  return AnswerTimesWhile(window, [&] { return ::GetTickCount() - start < milliseconds; });
}

// A measurement that could not be taken says why (bench/run.sh shows these lines).
void Failed(const char* what, const char* why) { std::printf("FAILED %s: %s\n", what, why); }

Answers AnswerDuring(const char* what, const std::string& folder, const std::string& entry) {
  WriteTree(folder, "Run\r\n\t" + entry + "\r\n");
  ChildProcess running;
  if (!Start(folder, running, "-m")) {
    const std::string why =
        "Launchor.exe did not start (error " + std::to_string(::GetLastError()) + ")";
    Failed(what, why.c_str());
    return {};
  }
  HWND form = WaitFor(running.Id(), "LaunchorForm", launchor::kProductTitle, false);
  if (form == nullptr) {
    Failed(what, running.WaitForExit(0) ? "the program ended at once" : "no window within 60 s");
    return {};
  }
  if (!RunFirstGroupFromTray(running.Id())) {
    Failed(what, "no tray menu within 60 s");
    return {};
  }
  ::Sleep(300);  // the run has begun
  return AnswerTimes(form, 2000);
}

// A first group of a thousand entries naming programs, documents, folders and addresses of every
// kind, a tenth of them where nothing is, before a group of the large tree.
std::string ExpandTree() {
  static const char* const kTargets[] = {
      "C:\\windows\\notepad.exe",
      "C:\\windows\\system32\\cmd.exe [P] /k echo",
      "C:\\windows\\regedit.exe [MIN]",
      "C:\\windows\\win.ini",
      "C:\\windows\\system32\\drivers\\etc\\hosts",
      "C:\\windows\\system32",
      "https://example.org/docs/page",
      "C:\\windows\\system32\\winver.exe [WAIT]",
      "C:\\windows\\explorer.exe [P] C:\\",
  };
  std::string tree = "Many\r\n";
  for (int i = 0; i < 1000; ++i) {
    const std::string number = std::to_string(i);
    if (i % 10 == 9) {
      const char* const kMissing[] = {"C:\\Missing\\tool", "D:\\Documents\\report",
                                      "\\\\server\\share\\setup"};
      const char* const kExtensions[] = {".exe", ".pdf", ".msi"};
      tree += std::string("\t") + kMissing[i % 3] + number + kExtensions[i % 3] + "\r\n";
    } else {
      tree += std::string("\t") + kTargets[i % std::size(kTargets)] + "\r\n";
    }
  }
  return tree + TreeOf(100);
}

BOOL CALLBACK MatchTreeView(HWND window, LPARAM param) {
  char name[64] = {};
  ::GetClassNameA(window, name, sizeof(name));
  if (std::string(name) != WC_TREEVIEWA) return TRUE;
  *reinterpret_cast<HWND*>(param) = window;
  return FALSE;
}

HTREEITEM TreeItem(HWND tree, WPARAM which, HTREEITEM from = nullptr) {
  return reinterpret_cast<HTREEITEM>(
      ::SendMessageA(tree, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(from)));
}

// Waits until the window has drawn all it has to draw, for at most 5 seconds.
void WaitUntilDrawn(HWND window) {
  const DWORD start = ::GetTickCount();
  while (::GetUpdateRect(window, nullptr, FALSE) && ::GetTickCount() - start < 5000) ::Sleep(1);
}

// Run on a thread of its own, as a user's clicks come from outside the program: opens the tree's
// first group and pages down through it, each page drawn before the next, until the last row.
DWORD WINAPI ExpandAndScroll(void* parameter) {
  HWND tree = static_cast<HWND>(parameter);
  const HTREEITEM group = TreeItem(tree, TVGN_ROOT);
  ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(group));
  WaitUntilDrawn(tree);
  HTREEITEM top = nullptr;
  for (int page = 0; page < 10000; ++page) {
    ::SendMessageA(tree, WM_VSCROLL, SB_PAGEDOWN, 0);
    WaitUntilDrawn(tree);
    const HTREEITEM first = TreeItem(tree, TVGN_FIRSTVISIBLE);
    if (first == top) break;
    top = first;
  }
  return 0;
}

// The worst answer of a window while the driver thread opens its tree's first group of a
// thousand entries and draws each of its rows once; nothing when the tree did not show them.
std::optional<double> WorstWhileExpanding(const char* what, HANDLE process, HWND form, HWND tree) {
  ::WaitForInputIdle(process, 30000);
  HANDLE driver = ::CreateThread(nullptr, 0, ExpandAndScroll, tree, 0, nullptr);
  if (driver == nullptr) {
    Failed(what, "no thread to drive the tree");
    return std::nullopt;
  }
  const Answers answers =
      AnswerTimesWhile(form, [&] { return ::WaitForSingleObject(driver, 0) == WAIT_TIMEOUT; });
  ::CloseHandle(driver);
  const HTREEITEM group = TreeItem(tree, TVGN_ROOT);
  int rows = 0;
  for (HTREEITEM row = TreeItem(tree, TVGN_CHILD, group); row != nullptr;
       row = TreeItem(tree, TVGN_NEXT, row)) {
    ++rows;
  }
  if (rows != 1000) {
    Failed(what, ("the group showed " + std::to_string(rows) + " entries, not 1000").c_str());
    return std::nullopt;
  }
  return answers.worst;
}

// Waits for the tree view of a window to hold its first item; nothing within 60 s.
HWND ShownTree(HWND form) {
  HWND tree = nullptr;
  if (form != nullptr) ::EnumChildWindows(form, MatchTreeView, reinterpret_cast<LPARAM>(&tree));
  const DWORD start = ::GetTickCount();
  while (tree != nullptr && TreeItem(tree, TVGN_ROOT) == nullptr &&
         ::GetTickCount() - start < 60000) {
    ::Sleep(1);
  }
  return tree != nullptr && TreeItem(tree, TVGN_ROOT) != nullptr ? tree : nullptr;
}

constexpr char kExpandWhat[] = "answer.expand";

// Launchor's window shown from the tray with the tree file, its tree opened and paged through;
// its tree view's size comes out, for the bare tree to take.
std::optional<double> ExpandInLaunchor(const std::string& folder, SIZE& treeSize) {
  ChildProcess running;
  if (!Start(folder, running, "-m")) {
    Failed(kExpandWhat, "Launchor.exe did not start");
    return std::nullopt;
  }
  // Shown as the user shows it, with a double click on the tray icon.
  HWND tray = WaitFor(running.Id(), "LaunchorWindow", "", false);
  if (tray == nullptr) {
    Failed(kExpandWhat, "no tray icon within 60 s");
    return std::nullopt;
  }
  ::PostMessageA(tray, 0x600, 0, WM_LBUTTONDBLCLK);
  HWND form = WaitFor(running.Id(), "LaunchorForm", launchor::kProductTitle, true);
  HWND tree = ShownTree(form);
  if (tree == nullptr) {
    Failed(kExpandWhat, "no tree shown within 60 s");
    return std::nullopt;
  }
  RECT bounds{};
  ::GetWindowRect(tree, &bounds);
  treeSize = {bounds.right - bounds.left, bounds.bottom - bounds.top};
  const std::optional<double> worst =
      WorstWhileExpanding(kExpandWhat, running.Handle(), form, tree);
  // Ended through its application's window, as the system ends it.
  if (HWND application = Find(running.Id(), "LaunchorWindow", launchor::kProductTitle, false)) {
    ::PostMessageA(application, WM_CLOSE, 0, 0);
    running.WaitForExit(30000);
  }
  return worst;
}

// The bare tree (bare_tree.exe) on the same tree file, its tree view as large as Launchor's,
// opened and paged through the same way.
std::optional<double> ExpandInBare(const std::string& folder, SIZE treeSize) {
  constexpr char kWhat[] = "answer.expand.bare";
  ChildProcess running;
  if (!running.Start("\"" + folder + "\\bare_tree.exe\" \"" + folder + "\\Launchor.LNR\" " +
                         std::to_string(treeSize.cx) + " " + std::to_string(treeSize.cy),
                     folder)) {
    Failed(kWhat, "bare_tree.exe did not start");
    return std::nullopt;
  }
  HWND form = WaitFor(running.Id(), "BareTree", nullptr, true);
  HWND tree = ShownTree(form);
  if (tree == nullptr) {
    Failed(kWhat, "no tree shown within 60 s");
    return std::nullopt;
  }
  const std::optional<double> worst = WorstWhileExpanding(kWhat, running.Handle(), form, tree);
  ::PostMessageA(form, WM_CLOSE, 0, 0);
  running.WaitForExit(30000);
  return worst;
}

// Launchor's window against the bare tree, in pairs that take turns at going first: the medians
// of both and of the pairs' ratios (-1 when a run failed). Each run is the worst answer of one
// opening and paging through, which a busy moment of the machine moves either way.
void AnswerWhileExpanding(const std::string& folder, int pairs) {
  WriteTree(folder, ExpandTree());
  SIZE treeSize{};
  // A first run of each, not counted, brings the programs and the shell's pictures into the
  // cache, and gives the tree view's size.
  bool working = ExpandInLaunchor(folder, treeSize) && ExpandInBare(folder, treeSize);
  std::vector<double> ours, bare, ratios;
  for (int pair = 0; working && pair < pairs; ++pair) {
    const bool oursFirst = pair % 2 == 0;
    const auto measure = [&](bool launchor) {
      return launchor ? ExpandInLaunchor(folder, treeSize) : ExpandInBare(folder, treeSize);
    };
    const std::optional<double> first = measure(oursFirst);
    const std::optional<double> second = first ? measure(!oursFirst) : std::nullopt;
    if (!second || *second <= 0 || *first <= 0) {
      working = false;
      break;
    }
    ours.push_back(oursFirst ? *first : *second);
    bare.push_back(oursFirst ? *second : *first);
    ratios.push_back(ours.back() / bare.back());
  }
  std::printf("FIGURE answer.expand %.2f\n", working ? Median(ours) : -1.0);
  std::printf("FIGURE answer.expand.bare %.2f\n", working ? Median(bare) : -1.0);
  std::printf("FIGURE answer.expand.ratio %.2f\n", working ? Median(ratios) : -1.0);
  std::fflush(stdout);
}

struct Idle {
  double cpu = -1;             // milliseconds over the idle time
  double workingSet = -1;      // megabytes at its end
  double bareWorkingSet = -1;  // the bare tray program's, as long idle
};

// Wine answers GetProcessTimes for another process with the caller's own times. Each Windows
// process runs in a Linux process of its own, whose processor time Linux keeps in /proc, and
// Wine's drive Z: is the root of the Linux file system: the program's time is read there.
constexpr char kLinuxProcesses[] = "Z:\\proc";

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The Linux process Wine runs a program in: the one whose first argument (Wine puts the Windows
// program's path there) is the program. Nothing when none is, or more than one.
std::optional<std::string> LinuxProcessOf(const std::string& program) {
  std::optional<std::string> found;
  int matches = 0;
  WIN32_FIND_DATAA entry;
  HANDLE search = ::FindFirstFileA((std::string(kLinuxProcesses) + "\\*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  do {
    const std::string name = entry.cFileName;
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string commandLine =
        ReadAll(std::string(kLinuxProcesses) + "\\" + name + "\\cmdline");
    const std::string first = commandLine.substr(0, commandLine.find('\0'));
    if (Lower(first) == Lower(program)) {
      found = name;
      ++matches;
    }
  } while (::FindNextFileA(search, &entry));
  ::FindClose(search);
  if (matches != 1) return std::nullopt;
  return found;
}

// Linux's clock ticks a second, from this process's auxiliary vector (AT_CLKTCK).
double TicksPerSecond() {
  const std::string vector = ReadAll(std::string(kLinuxProcesses) + "\\self\\auxv");
  for (std::size_t at = 0; at + 16 <= vector.size(); at += 16) {
    std::uint64_t type = 0;
    std::uint64_t value = 0;
    vector.copy(reinterpret_cast<char*>(&type), 8, at);
    vector.copy(reinterpret_cast<char*>(&value), 8, at + 8);
    if (type == 17 && value > 0) return static_cast<double>(value);
  }
  return 100;  // what Linux uses everywhere
}

// The processor time, user and system, of a Linux process and all its threads in milliseconds;
// nothing when it cannot be read. Linux counts it in clock ticks (10 ms at 100 a second).
std::optional<double> LinuxProcessorTime(const std::string& process) {
  const std::string stat = ReadAll(std::string(kLinuxProcesses) + "\\" + process + "\\stat");
  // The name in parentheses may hold blanks and parentheses: the fields follow the last one.
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string field;
  // The state is the 3rd field, utime and stime the 14th and 15th.
  for (int skipped = 0; skipped < 11; ++skipped) fields >> field;
  unsigned long long user = 0;
  unsigned long long system = 0;
  if (!(fields >> user >> system)) return std::nullopt;
  return static_cast<double>(user + system) * 1000.0 / TicksPerSecond();
}

// The working set of a process in megabytes; -1 when it cannot be read.
double WorkingSet(HANDLE process) {
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof(memory);
  if (!::K32GetProcessMemoryInfo(process, &memory, sizeof(memory))) return -1;
  return static_cast<double>(memory.WorkingSetSize) / (1024.0 * 1024.0);
}

// Idle in the tray with a 10,000-entry tree: processor time, and the working set afterwards
// against that of the bare tray program idle as long beside it.
Idle IdleInTray(const std::string& folder, DWORD seconds) {
  WriteTree(folder, TreeOf(10000));
  Idle idle;
  // Its own time limit ends the bare program only should this benchmark not.
  ChildProcess bare;
  HWND bareWindow = nullptr;
  if (bare.Start("\"" + folder + "\\bare_tray.exe\" " + std::to_string(seconds + 600), folder)) {
    bareWindow = WaitFor(bare.Id(), "BareTray", "", false);
  }
  if (bareWindow == nullptr) {
    Failed("memory.tray.bare", "bare_tray.exe showed no window within 60 s");
  } else {
    ::WaitForInputIdle(bare.Handle(), 30000);
  }
  ChildProcess running;
  if (!Start(folder, running, "-m")) {
    Failed("idle.cpu", "Launchor.exe did not start");
    return idle;
  }
  if (WaitFor(running.Id(), "LaunchorForm", launchor::kProductTitle, false) == nullptr) {
    Failed("idle.cpu", "no window within 60 s");
    return idle;
  }
  ::WaitForInputIdle(running.Handle(), 30000);
  const std::optional<std::string> process = LinuxProcessOf(folder + "\\Launchor.exe");
  if (!process) {
    Failed("idle.cpu", "no single Linux process runs Launchor.exe");
    return idle;
  }
  const std::optional<double> before = LinuxProcessorTime(*process);
  ::Sleep(seconds * 1000);
  const std::optional<double> after = LinuxProcessorTime(*process);
  if (before && after && running.WaitForExit(0) == std::nullopt) {
    idle.cpu = *after - *before;
  } else {
    Failed("idle.cpu", "the processor time could not be read");
  }
  idle.workingSet = WorkingSet(running.Handle());
  if (bareWindow != nullptr) {
    idle.bareWorkingSet = WorkingSet(bare.Handle());
    ::PostMessageA(bareWindow, WM_CLOSE, 0, 0);
    bare.WaitForExit(30000);
  }
  return idle;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: interactive_bench FOLDER [IDLE_SECONDS]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const DWORD idleSeconds = argc > 2 ? static_cast<DWORD>(std::atoi(argv[2])) : 60;
  const std::string probe = folder + "\\probe.exe";

  // Wine's own start of a process varies by a second and more from one start to the next:
  // the best of several starts, taken in turns, shows what the program itself takes.
  double small = 1e9;
  double large = 1e9;
  for (int round = 0; round < 7; ++round) {
    small = std::min(small, StartToMenu(folder, TreeOf(10)));
    large = std::min(large, StartToMenu(folder, TreeOf(10000)));
  }
  // One line per figure for bench/run.sh's table: FIGURE key value.
  std::printf("FIGURE start.10 %.1f\n", small);
  std::printf("FIGURE start.10000 %.1f\n", large);
  const Answers waited = AnswerDuring("answer.wait", folder, probe + " [WAIT] [P] sleep=4000");
  std::printf("FIGURE answer.wait %.2f\n", waited.worst);
  const Answers paused = AnswerDuring("answer.pause", folder, probe + " [DELAY 4]");
  std::printf("FIGURE answer.pause %.2f\n", paused.worst);
  // A whole run of several entries: starts, waits and pauses one after the other.
  const Answers run = AnswerDuring(
      "answer.run", folder,
      probe + " [P] one\r\n\t" + probe + " [WAIT] [P] sleep=700\r\n\t" + probe +
          " [DELAY 1] [P] three\r\n\t" + probe + " [P] four\r\n\t" + probe + " [DELAY 1]");
  std::printf("FIGURE answer.run %.2f\n", run.worst);
  // Three programs whose windows are placed as they show, one moving its own right after.
  const std::string windowProbe = folder + "\\window_probe.exe";
  const Answers placed =
      AnswerDuring("answer.place", folder,
                   windowProbe + " [AT 10,10,300,200] [P] life=4000\r\n\t" + windowProbe +
                       " [AT 320,10,300,200] [P] life=4000 move=50,50,200,100\r\n\t" + windowProbe +
                       " [AT 10,220,300,200] [MAX] [P] life=4000");
  std::printf("FIGURE answer.place %.2f\n", placed.worst);
  AnswerWhileExpanding(folder, 7);
  const Idle idle = IdleInTray(folder, idleSeconds);
  std::printf("FIGURE idle.cpu %.1f\n", idle.cpu);
  std::printf("FIGURE memory.tray.launchor %.1f\n", idle.workingSet);
  std::printf("FIGURE memory.tray.bare %.1f\n", idle.bareWorkingSet);
  return 0;
}
