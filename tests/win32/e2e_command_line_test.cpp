// Launchor.exe's command-line runs from outside: a group run and a list-file run make none of the
// interactive program's windows, and a box they show is owned by the application's hidden
// window, made for it. The windows are seen as the system reports each one made, through a hook
// set on the program before it runs any of its code; an interactive start shows that the hook
// sees them.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "launchor_version.hpp"
#include "win32/launchor_run.hpp"
#include "win32/watcher.hpp"
#include "win32/window_driver.hpp"

namespace launchor::testing {
namespace {

constexpr char kOwnerClass[] = "LaunchorWindow";

// Windows the system makes in a thread once it makes a window of its own: the input method's,
// and the COM apartment's that Wine's input method opens for the thread.
bool MadeBySystem(const std::string& windowClass) {
  return windowClass == "IME" || windowClass == "OleMainThreadWndClass";
}

// A window a program made, as it was when the report of it was read.
struct MadeWindow {
  HWND window;
  std::string windowClass;  // empty, as the next: gone by then
  std::string rootClass;    // the class of its top-level window (its own when it is one)
};

// A window being taken away may have lost its parent before its class: read then, it counts
// as gone.
MadeWindow Describe(HWND window) {
  MadeWindow made{window, ClassOf(window), ClassOf(::GetAncestor(window, GA_ROOT))};
  if (made.windowClass.empty() || made.rootClass.empty() || !::IsWindow(window)) {
    return {window, "", ""};
  }
  return made;
}

// The hook's callback has no place of its own for what it sees.
std::vector<MadeWindow>* g_made = nullptr;

void CALLBACK OnWindowMade(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                           DWORD) {
  if (g_made == nullptr || window == nullptr || object != OBJID_WINDOW || child != CHILDID_SELF) {
    return;
  }
  g_made->push_back(Describe(window));
}

// Lets the program, started suspended, run, and reads the reports of each window it makes until
// it ends, until `enough` holds for the windows made so far, or the deadline passes.
std::vector<MadeWindow> WindowsMadeBy(
    const Launchor& launchor, const std::function<bool(const std::vector<MadeWindow>&)>& enough) {
  std::vector<MadeWindow> made;
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, launchor.Process());
  HWINEVENTHOOK hook =
      ::SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, OnWindowMade,
                        launchor.Process(), 0, WINEVENT_OUTOFCONTEXT);
  EXPECT_NE(process, nullptr) << "error " << ::GetLastError();
  EXPECT_NE(hook, nullptr) << "error " << ::GetLastError();
  g_made = &made;
  launchor.Resume();
  const DWORD start = ::GetTickCount();
  bool ended = process == nullptr;
  while (!ended && !enough(made)) {
    const DWORD elapsed = ::GetTickCount() - start;
    if (elapsed >= kDeadline) break;
    ended = ::MsgWaitForMultipleObjects(1, &process, FALSE, kDeadline - elapsed, QS_ALLINPUT) ==
            WAIT_OBJECT_0;
    // The reports made before the end are queued by then: all are read.
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
  }
  g_made = nullptr;
  if (hook != nullptr) ::UnhookWinEvent(hook);
  if (process != nullptr) ::CloseHandle(process);
  return made;
}

// The classes of the windows made, for a failure's message.
std::string Classes(const std::vector<MadeWindow>& made) {
  std::string classes;
  for (const MadeWindow& window : made) {
    classes += (window.windowClass.empty() ? "(gone)" : window.windowClass) + " ";
  }
  return classes;
}

bool MadeA(const std::vector<MadeWindow>& made, const std::string& rootClass) {
  for (const MadeWindow& window : made) {
    if (window.rootClass == rootClass) return true;
  }
  return false;
}

// The windows of a process while its box is open: every one, the classes of those that are no
// other's child, and the box's owner. The program makes none then: the box holds it.
struct OpenBox {
  std::map<HWND, MadeWindow> windows;
  std::vector<std::string> classes;
  std::string ownerClass;
  std::string ownerTitle;
};

BOOL CALLBACK NoteWindow(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

OpenBox ReadOpenBox(DWORD process) {
  std::vector<HWND> roots;
  ::EnumWindows(NoteWindow, reinterpret_cast<LPARAM>(&roots));
  for (HWND window = nullptr;
       (window = ::FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr)) != nullptr;) {
    roots.push_back(window);  // windows only for messages
  }
  OpenBox seen;
  for (HWND root : roots) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(root, &owner);
    if (owner != process || seen.windows.count(root) != 0) continue;
    std::vector<HWND> family{root};
    ::EnumChildWindows(root, NoteWindow, reinterpret_cast<LPARAM>(&family));
    for (HWND window : family) seen.windows.emplace(window, Describe(window));
    const std::string rootClass = ClassOf(root);
    if (!MadeBySystem(rootClass)) seen.classes.push_back(rootClass);
    if (rootClass == kDialogClass && ::IsWindowVisible(root)) {
      HWND boxOwner = ::GetWindow(root, GW_OWNER);
      seen.ownerClass = boxOwner != nullptr ? ClassOf(boxOwner) : "(none)";
      seen.ownerTitle = boxOwner != nullptr ? WindowText(boxOwner) : "";
    }
  }
  std::sort(seen.classes.begin(), seen.classes.end());
  return seen;
}

// The windows made, those gone before their reports were read made known where that can be
// told: one that was there while the box was open is known from then. The reports come in the
// order the windows were made, and while the box is being built the program waits in it and
// makes none: one made between the box and the last of its parts that were there while it was
// open is a part the box took away again (Wine's box makes a button for every answer and takes
// away those it does not show).
std::vector<MadeWindow> Resolved(std::vector<MadeWindow> made, const OpenBox& openBox) {
  std::optional<std::size_t> boxMade;
  std::size_t lastThere = 0;
  for (std::size_t i = 0; i < made.size(); ++i) {
    const auto there = openBox.windows.find(made[i].window);
    if (there == openBox.windows.end()) continue;
    if (made[i].rootClass.empty()) made[i] = there->second;
    if (!boxMade && made[i].windowClass == kDialogClass) boxMade = i;
    lastThere = i;
  }
  for (std::size_t i = 0; i < made.size(); ++i) {
    if (made[i].rootClass.empty() && boxMade && *boxMade < i && i < lastThere) {
      made[i] = {made[i].window, "(taken away)", kDialogClass};
    }
  }
  return made;
}

TEST(LaunchorCommandLine, RunsMakeNoWindowOfTheInteractiveProgram) {
  const std::string cannotStart = "C:\\no\\such.exe [P] x";
  struct Case {
    const char* name;
    const char* file;     // written beside the program
    std::string content;  // "@" stands for the probe
    std::string arguments;
    std::string box;  // the one box the run shows, answered with OK; empty: none
    DWORD exitCode;
    bool interactive;
  } cases[] = {
      {"group run whose entry cannot start", "Launchor.LNR", "G\r\n\t" + cannotStart + "\r\n",
       "-e G", "such.exe [P] x could not be executed !", 1, false},
      {"list-file run whose line cannot start", "list.txt", cannotStart + "\r\n", "list.txt",
       "such.exe [P] x could not be executed !", 1, false},
      {"group run of a tree file with an error", "Launchor.LNR", "G\r\n\t\t\tbad\r\n", "-e G",
       "Invalid level (3) for item \"bad\"", 1, false},
      {"group run whose entry starts", "Launchor.LNR", "G\r\n\t@ [P] plain\r\n", "-e G", "", 0,
       false},
      {"interactive start: its window is seen", "Launchor.LNR", "G\r\n\t@ [P] plain\r\n", "-m", "",
       0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launchor launchor;
    std::string content = c.content;
    if (const std::size_t at = content.find('@'); at != std::string::npos) {
      content.replace(at, 1, launchor.Folder() / "probe.exe");
    }
    launchor.Folder().Write(c.file, content);
    launchor.Start(c.arguments, /*suspended=*/true);
    OpenBox openBox;
    std::optional<BoxWatcher> watcher;
    if (!c.box.empty()) {
      watcher.emplace(
          IDOK, 1, [&] { openBox = ReadOpenBox(launchor.Process()); }, kDeadline,
          launchor.Process());
    }
    const std::vector<MadeWindow> made =
        WindowsMadeBy(launchor, [&](const std::vector<MadeWindow>& madeSoFar) {
          return c.interactive && MadeA(madeSoFar, kFormClass);
        });

    if (c.interactive) {
      EXPECT_TRUE(MadeA(made, kFormClass));
      HWND form = nullptr;
      ASSERT_TRUE(WaitUntil([&] {
        return (form = FindProcessWindow(launchor.Process(), kFormClass, kProductTitle)) != nullptr;
      }));
      ::PostMessageA(form, WM_CLOSE, 0, 0);
      EXPECT_EQ(launchor.WaitForExit(), c.exitCode);
      continue;
    }
    EXPECT_EQ(launchor.WaitForExit(), c.exitCode);
    if (c.box.empty()) {
      EXPECT_TRUE(made.empty()) << "made: " << Classes(made);
      EXPECT_EQ(launchor.Started(1), std::vector<std::string>{"plain"});
      continue;
    }
    ASSERT_TRUE(watcher.has_value());
    const std::optional<SeenBox> box = watcher->Result();
    ASSERT_TRUE(box.has_value());
    // Every window made is the box, a part of it, or its owner (or the system's for them).
    for (const MadeWindow& window : Resolved(made, openBox)) {
      EXPECT_TRUE(window.rootClass == kDialogClass || window.rootClass == kOwnerClass ||
                  MadeBySystem(window.rootClass))
          << "made: " << (window.windowClass.empty() ? "(gone)" : window.windowClass) << " in "
          << window.rootClass;
    }
    EXPECT_EQ(box->text, c.box);
    EXPECT_EQ(box->caption, "Launchor");
    EXPECT_EQ(openBox.classes, (std::vector<std::string>{kDialogClass, kOwnerClass}));
    EXPECT_EQ(openBox.ownerClass, kOwnerClass);
    EXPECT_EQ(openBox.ownerTitle, kProductTitle);
  }
}

// A file a script's redirection makes: a handle the program inherits, the file read once it ended.
class RedirectedFile {
 public:
  explicit RedirectedFile(std::string path) : m_path(std::move(path)) {
    SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
    m_handle = ::CreateFileW(Wide(m_path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(m_handle, INVALID_HANDLE_VALUE) << "error " << ::GetLastError();
  }
  ~RedirectedFile() { Close(); }
  RedirectedFile(const RedirectedFile&) = delete;
  RedirectedFile& operator=(const RedirectedFile&) = delete;
  HANDLE Handle() const { return m_handle; }
  std::string Written() {
    Close();
    return ReadBytes(m_path);
  }

 private:
  void Close() {
    if (m_handle != INVALID_HANDLE_VALUE) ::CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
  }
  std::string m_path;
  HANDLE m_handle = INVALID_HANDLE_VALUE;
};

// A pipe a script reads, as "Launchor.exe -l | findstr": the program gets its writing end.
class ReadPipe {
 public:
  ReadPipe() {
    SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
    EXPECT_TRUE(::CreatePipe(&m_read, &m_write, &inherited, 0)) << "error " << ::GetLastError();
    ::SetHandleInformation(m_read, HANDLE_FLAG_INHERIT, 0);
  }
  ~ReadPipe() {
    if (m_write != nullptr) ::CloseHandle(m_write);
    if (m_read != nullptr) ::CloseHandle(m_read);
  }
  ReadPipe(const ReadPipe&) = delete;
  ReadPipe& operator=(const ReadPipe&) = delete;
  HANDLE WritingEnd() const { return m_write; }
  // Everything written, once the program ended: its end is the pipe's last writer.
  std::string ReadToEnd() {
    ::CloseHandle(m_write);
    m_write = nullptr;
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(m_read, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
      text.append(buffer, read);
    }
    return text;
  }

 private:
  HANDLE m_read = nullptr;
  HANDLE m_write = nullptr;
};

// A script reads the groups, in any script, as UTF-8 without a mark, each line ending in CR LF;
// its errors stay out of them. A program that showed a box would wait for it until the deadline:
// one that ends at once showed none.
TEST(LaunchorScripts, GroupsListedToAFileAndAPipeInAnyScript) {
  const std::string tree =
      "Работа\r\n\tnotepad.exe\r\n\t\tdeep\r\n東京 😀\r\nPlay\r\n\tcalc.exe [DELAY 1]\r\n";
  const std::string listed = "Работа\r\n東京 😀\r\nPlay\r\n";
  {
    SCOPED_TRACE("to a file");
    Launchor launchor;
    launchor.Folder().Write("Launchor.LNR", tree);
    RedirectedFile output(launchor.Folder() / "groups.txt");
    RedirectedFile errors(launchor.Folder() / "errors.txt");
    launchor.StartRedirected("-l", output.Handle(), errors.Handle());
    EXPECT_EQ(launchor.WaitForExit(), 0u);
    EXPECT_EQ(output.Written(), listed);
    EXPECT_EQ(errors.Written(), "");
    EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), tree);  // nothing saved
  }
  {
    SCOPED_TRACE("to a pipe");
    Launchor launchor;
    launchor.Folder().Write("Launchor.LNR", tree);
    ReadPipe pipe;
    launchor.StartRedirected("-L", pipe.WritingEnd(), pipe.WritingEnd());
    EXPECT_EQ(launchor.WaitForExit(), 0u);
    EXPECT_EQ(pipe.ReadToEnd(), listed);
  }
}

TEST(LaunchorScripts, HelpGoesToStandardOutput) {
  Launchor launchor;
  RedirectedFile output(launchor.Folder() / "help.txt");
  launchor.StartRedirected("/?", output.Handle(), output.Handle());
  EXPECT_EQ(launchor.WaitForExit(), 0u);
  const std::string help = output.Written();
  EXPECT_EQ(help.rfind(kProductTitle, 0), 0u) << help;
  for (const char* named : {"-l ", "-e NAME", "[REUSE]", "Exit codes"}) {
    EXPECT_NE(help.find(named), std::string::npos) << named;
  }
}

// Errors of the command line: on standard error when a script redirected it, in a box when the
// program was started from a shortcut, with nowhere else to go.
TEST(LaunchorScripts, CommandLineErrorsOnStandardErrorElseInABox) {
  struct Case {
    const char* name;
    std::string arguments;
    std::string said;
  } cases[] = {
      {"an unknown switch", "-x",
       "-x is not a switch of Launchor ! Launchor -? lists its switches."},
      {"a switch without its name", "-c \"\"", "-c needs the name of a group !"},
      {"a group that is not there", "-e Nothing", "Nothing was not found !"},
      {"a mistyped list file", "\"lsit 東京.txt\"", "lsit 東京.txt was not found !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      Launchor launchor;
      launchor.Folder().Write("Launchor.LNR", "Work\r\n\tnotepad.exe\r\n");
      launchor.Folder().Write("list 東京.txt", "notepad.exe\r\n");
      RedirectedFile output(launchor.Folder() / "out.txt");
      RedirectedFile errors(launchor.Folder() / "errors.txt");
      launchor.StartRedirected(c.arguments, output.Handle(), errors.Handle());
      EXPECT_EQ(launchor.WaitForExit(), 1u);
      EXPECT_EQ(errors.Written(), "Launchor: " + c.said + "\r\n");
      EXPECT_EQ(output.Written(), "");
    }
    {
      Launchor launchor;
      launchor.Folder().Write("Launchor.LNR", "Work\r\n\tnotepad.exe\r\n");
      launchor.Start(c.arguments, /*suspended=*/true);
      BoxWatcher box(IDOK, 1, {}, kDeadline, launchor.Process());
      launchor.Resume();
      EXPECT_EQ(launchor.WaitForExit(), 1u);
      const std::optional<SeenBox> seen = box.Result();
      ASSERT_TRUE(seen.has_value());
      EXPECT_EQ(seen->text, c.said);
      EXPECT_EQ(seen->caption, "Launchor");
    }
  }
}

// Every command-line run ends with 0 when each entry did what it says, and with 1 once the box
// of what it could not do is answered: an entry that could not start, a bad line, no such group.
// A bad line ends a group's run; in a list file it is told in the same box and the next line
// runs.
TEST(LaunchorCommandLine, ExitCodesTell) {
  const std::string badPlace = "'1,2' is not a window place: x,y,width,height";
  struct Case {
    const char* name;
    const char* file;     // written beside the program
    std::string content;  // "@LABEL" stands for an entry of the probe that says LABEL
    std::string arguments;
    std::vector<std::string> boxes;  // each answered with OK
    std::vector<std::string> started;
    DWORD exitCode;
  } cases[] = {
      {"-e, every entry starts",
       "Launchor.LNR",
       "G\r\n\t@a\r\n\t@b\r\n",
       "-e G",
       {},
       {"a", "b"},
       0},
      {"-e, an entry cannot start",
       "Launchor.LNR",
       "G\r\n\tC:\\no\\such.exe\r\n\t@after\r\n",
       "-e G",
       {"such.exe could not be executed !"},
       {"after"},
       1},
      {"-e, a bad place ends the run",
       "Launchor.LNR",
       "G\r\n\t@first\r\n\tx.exe [AT 1,2]\r\n\t@never\r\n",
       "-e G",
       {badPlace},
       {"first"},
       1},
      {"list file, every line starts", "list.txt", "@a\r\n@b\r\n", "list.txt", {}, {"a", "b"}, 0},
      {"list file, a bad place and a bad delay",
       "list.txt",
       "x.exe [AT 1,2]\r\n@after place\r\nx.exe [DELAY -x]\r\n@after delay\r\n",
       "list.txt",
       {badPlace, "'-' is not a valid integer value"},
       {"after place", "after delay"},
       1},
      {"-a, no window to arrange",
       "Launchor.LNR",
       "G\r\n\tC:\\no\\such.exe [MAX]\r\n",
       "-a G",
       {},
       {},
       0},
      {"-a, a bad place", "Launchor.LNR", "G\r\n\tx.exe [AT 1,2]\r\n", "-a G", {badPlace}, {}, 1},
      {"-c, nothing open", "Launchor.LNR", "G\r\n\tC:\\no\\such.exe\r\n", "-c G", {}, {}, 0},
      {"-c, no such group",
       "Launchor.LNR",
       "G\r\n\tC:\\no\\such.exe\r\n",
       "-c H",
       {"H was not found !"},
       {},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launchor launchor;
    std::string content = c.content;
    for (std::size_t at; (at = content.find('@')) != std::string::npos;) {
      const std::size_t end = content.find('\r', at);
      content.replace(at, end - at, launchor.Entry(content.substr(at + 1, end - at - 1)));
    }
    launchor.Folder().Write(c.file, content);
    launchor.Start(c.arguments);
    std::optional<BoxWatcher> watcher;
    if (!c.boxes.empty()) {
      watcher.emplace(IDOK, static_cast<int>(c.boxes.size()), std::function<void()>{}, kDeadline,
                      launchor.Process());
    }
    EXPECT_EQ(launchor.WaitForExit(), c.exitCode);
    std::vector<std::string> boxes;
    if (watcher) {
      for (const SeenBox& box : watcher->Results()) boxes.push_back(box.text);
    }
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(launchor.Started(c.started.size()), c.started);
  }
}

}  // namespace
}  // namespace launchor::testing
