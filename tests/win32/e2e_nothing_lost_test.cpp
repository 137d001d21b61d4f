// Nothing the user wrote is lost, from outside: the tree file edited by hand while the program
// runs (read again when the tray menu opens, the window shows or a group runs; kept beside it when
// the window has changes of its own), the end of the Windows session with a change unsaved,
// failures that a run reports instead of passing over them (a refused drive substitution, a list
// file that cannot be read), the folder a waited entry starts in, and tray-menu groups whose
// names hold several "&".
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "launchor_version.hpp"
#include "win32/child_process.hpp"
#include "win32/launchor_run.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"
#include "win32/window_driver.hpp"
#include "win32/xdo.hpp"

namespace launchor::testing {
namespace {

std::string TreePath(const Launchor& launchor) { return launchor.Home() + "\\Launchor.LNR"; }

// Starts the program in the tray on a tree file, its group menu kept closed; gives its icon.
std::optional<POINT> StartInTray(Launchor& launchor, const std::string& tree) {
  launchor.Folder().Write("Launchor.LNR", tree);
  launchor.Start("-m");
  return TrayIcon();
}

// Shows the window from the tray icon, as a user does with a double click.
bool ShowFromTray(POINT icon) { return ClickAt(icon, "1", 2); }

// Adds a group in the window before the selected one, as a user does through the context menu.
bool AddGroup(Window& window, const std::string& name) {
  return window.Choose(kAddGroup) &&
         Answer(WaitDialog(window.Process(), "Create a new program group ..."), name, "OK") &&
         WaitUntil([&] { return window.Item({name}) != nullptr; });
}

bool ClickButton(const Window& window, const std::string& caption) {
  HWND button = Child(window.Form(), "Button", caption);
  return button != nullptr && ClickAt(CenterOf(button));
}

// Picks a group of the tray menu from the keyboard: the first Down marks the first item.
bool PickTrayGroup(DWORD process, POINT icon, int index) {
  HWND menu = OpenTrayMenu(process, icon);
  if (menu == nullptr) return false;
  for (int i = 0; i <= index; ++i) ::PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
  return ::PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0) != FALSE;
}

// Asks a program whose window is hidden to end, as the session's end or a close request does.
bool AskToEnd(DWORD process) {
  HWND form = FindProcessWindow(process, kFormClass, kProductTitle);
  return form != nullptr && ::PostMessageA(form, WM_CLOSE, 0, 0) != FALSE;
}

ULONGLONG LocalNow() {
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  FILETIME time;
  ::SystemTimeToFileTime(&now, &time);
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

constexpr ULONGLONG kSecond = 10000000;  // in FILETIME units

// The name a copy kept at a local time gets: "Launchor (on disk 2026-01-31 23-59-58).LNR".
std::string KeptName(ULONGLONG localTime, const std::string& number = {}) {
  FILETIME time{static_cast<DWORD>(localTime), static_cast<DWORD>(localTime >> 32)};
  SYSTEMTIME at;
  ::FileTimeToSystemTime(&time, &at);
  char name[64];
  std::snprintf(name, sizeof(name), "Launchor (on disk %04u-%02u-%02u %02u-%02u-%02u%s).LNR",
                at.wYear, at.wMonth, at.wDay, at.wHour, at.wMinute, at.wSecond,
                number.empty() ? "" : (" " + number).c_str());
  return name;
}

// The files of the folder whose names say they are kept copies of the tree file.
std::set<std::string> KeptFiles(const Launchor& launchor) {
  std::set<std::string> kept;
  for (const std::string& name : FilesIn(launchor.Home())) {
    if (name.starts_with("Launchor (on disk ")) kept.insert(name);
  }
  return kept;
}

// A group written into the file by hand while the program sits in the tray is in the tray menu
// at the next right click, runs as the file holds it when picked, is in the window when it shows,
// and the next save from the window keeps it beside the window's own edit.
TEST(LaunchorTreeFileWatched, AGroupAddedByHandIsUsedAndKeptByTheNextSave) {
  REQUIRE_XDO();
  Launchor launchor;
  const std::string work = "Work\r\n\t" + launchor.Entry("work") + "\r\n";
  const std::optional<POINT> icon = StartInTray(launchor, work);
  ASSERT_TRUE(icon.has_value());

  launchor.Folder().Write("Launchor.LNR", "Hand\r\n\t" + launchor.Entry("hand") + "\r\n" + work);
  HWND menu = OpenTrayMenu(launchor.Process(), *icon);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(ClickMenuItem(menu, false));  // the first group
  EXPECT_EQ(launchor.Started(1), Labels{"hand"});

  // Its entry changed by hand while the menu is open: the group runs as the file holds it now.
  menu = OpenTrayMenu(launchor.Process(), *icon);
  ASSERT_NE(menu, nullptr);
  const std::string hand = "Hand\r\n\t" + launchor.Entry("hand again") + "\r\n";
  launchor.Folder().Write("Launchor.LNR", hand + work);
  ASSERT_TRUE(ClickMenuItem(menu, false));
  EXPECT_EQ(launchor.Started(2), (Labels{"hand", "hand again"}));

  ASSERT_TRUE(ShowFromTray(*icon));
  Window window(launchor);
  ASSERT_NE(window.Tree(), nullptr);
  EXPECT_EQ(RootItems(window.Tree()), (Labels{"Hand", "Work"}));
  ASSERT_TRUE(window.Select({"Work"}));
  ASSERT_TRUE(AddGroup(window, "Edited"));
  ASSERT_TRUE(ClickButton(window, "Hide"));
  ASSERT_TRUE(WaitHidden(launchor.Process(), kFormClass));
  const std::string saved = hand + "Edited\r\n" + work;
  EXPECT_TRUE(WaitUntil([&] { return launchor.Folder().Read("Launchor.LNR") == saved; }))
      << launchor.Folder().Read("Launchor.LNR");
  EXPECT_EQ(FindVisibleWindow(launchor.Process(), kDialogClass), nullptr);
  EXPECT_TRUE(KeptFiles(launchor).empty());
  EXPECT_TRUE(window.End(launchor));
  EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), saved);
}

// A file that no longer loads is reported once; the program goes on with the groups it shows
// and leaves the file alone until they are changed in the window.
TEST(LaunchorTreeFileWatched, AFileThatNoLongerLoadsIsReportedOnceAndLeftAlone) {
  REQUIRE_XDO();
  Launchor launchor;
  const std::string work = "Work\r\n\t" + launchor.Entry("work") + "\r\n";
  const std::optional<POINT> icon = StartInTray(launchor, work);
  ASSERT_TRUE(icon.has_value());

  const std::string broken = "Work\r\n\t\t\tx.exe\r\n";
  launchor.Folder().Write("Launchor.LNR", broken);
  {
    BoxWatcher report(IDOK, 1, {}, kDeadline, launchor.Process());
    ASSERT_TRUE(PickTrayGroup(launchor.Process(), *icon, 0));
    const std::optional<SeenBox> box = report.Result();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption, "Launchor");
    EXPECT_EQ(box->text, TreePath(launchor) +
                             " changed on disk and could not be loaded (Invalid level (3) for item "
                             "\"x.exe\") ! Launchor keeps the groups it shows and leaves the file "
                             "as it is until they are changed.");
  }
  EXPECT_EQ(launchor.Started(1), Labels{"work"});  // the group the program still shows

  // Once only: the next menu opens without a box, the window shows the groups it kept, and a
  // hide without a change writes nothing.
  HWND menu = OpenTrayMenu(launchor.Process(), *icon);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(FindVisibleWindow(launchor.Process(), kDialogClass), nullptr);
  ::PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(WaitHidden(launchor.Process(), kMenuClass));
  ASSERT_TRUE(ShowFromTray(*icon));
  Window window(launchor);
  ASSERT_NE(window.Tree(), nullptr);
  EXPECT_EQ(FindVisibleWindow(launchor.Process(), kDialogClass), nullptr);
  EXPECT_EQ(RootItems(window.Tree()), Labels{"Work"});
  ASSERT_TRUE(ClickButton(window, "Hide"));
  ASSERT_TRUE(WaitHidden(launchor.Process(), kFormClass));
  EXPECT_TRUE(Answers(window.Form()));
  EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), broken);

  // A change in the window is saved.
  ASSERT_TRUE(ShowFromTray(*icon));
  ASSERT_EQ(WaitVisible(launchor.Process(), kFormClass), window.Form());
  EXPECT_EQ(FindVisibleWindow(launchor.Process(), kDialogClass), nullptr);
  ASSERT_TRUE(window.Select({"Work"}));
  ASSERT_TRUE(AddGroup(window, "Edited"));
  ASSERT_TRUE(ClickButton(window, "Hide"));
  ASSERT_TRUE(WaitHidden(launchor.Process(), kFormClass));
  const std::string saved = "Edited\r\n" + work;
  EXPECT_TRUE(WaitUntil([&] { return launchor.Folder().Read("Launchor.LNR") == saved; }))
      << launchor.Folder().Read("Launchor.LNR");
  EXPECT_TRUE(window.End(launchor));
}

// Changed by hand while the window has unsaved changes, the file is kept beside the tree file
// under the time it was found, and the window's tree is saved, whichever way the save comes.
// A kept copy of the same second is never overwritten: the next gets a number.
TEST(LaunchorTreeFileWatched, AHandEditAndAWindowEditAtOnceAreBothKept) {
  REQUIRE_XDO();
  struct Case {
    const char* name;
    const char* button;  // clicked to save; null: the close box
    bool ends;
    bool sameSecondTaken;  // copies kept earlier for every second of the next minutes
  } cases[] = {
      {"Hide button", "Hide", false, false},
      {"close box, a copy of that second kept before", nullptr, false, true},
      {"Exit button", "Exit   ", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launchor launchor;
    const std::string work = "Work\r\n\t" + launchor.Entry("work") + "\r\n";
    const std::optional<POINT> icon = StartInTray(launchor, work);
    ASSERT_TRUE(icon.has_value());
    std::set<std::string> older;
    if (c.sameSecondTaken) {
      const ULONGLONG now = LocalNow();
      for (ULONGLONG second = 0; second < 300; ++second) {
        older.insert(KeptName(now + second * kSecond));
      }
      for (const std::string& name : older) launchor.Folder().Write(name, "older\r\n");
    }
    ASSERT_TRUE(ShowFromTray(*icon));
    Window window(launchor);
    ASSERT_NE(window.Tree(), nullptr);
    ASSERT_TRUE(window.Select({"Work"}));
    ASSERT_TRUE(AddGroup(window, "Mine"));

    const std::string hand = work + "Hand\r\n\t" + launchor.Entry("hand") + "\r\n";
    launchor.Folder().Write("Launchor.LNR", hand);
    const ULONGLONG before = LocalNow();
    BoxWatcher report(IDOK, 1, {}, kDeadline, launchor.Process());
    if (c.button != nullptr) {
      ASSERT_TRUE(ClickButton(window, c.button));
    } else {
      ::PostMessageA(window.Form(), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    const std::optional<SeenBox> box = report.Result();
    const ULONGLONG after = LocalNow();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption, "Launchor");
    const std::string said = TreePath(launchor) +
                             " was changed on disk while the window had changes of its own: the "
                             "file as it was on disk is kept as ";
    ASSERT_TRUE(box->text.starts_with(said)) << box->text;
    const std::string keptPath = box->text.substr(said.size());
    ASSERT_TRUE(keptPath.starts_with(launchor.Home() + "\\")) << keptPath;
    const std::string keptName = keptPath.substr(launchor.Home().size() + 1);

    // Named after the local time it was found, within the save.
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(
        keptName, parts,
        std::regex(R"re(Launchor \(on disk (\d{4}-\d\d-\d\d \d\d-\d\d-\d\d)( \d+)?\)\.LNR)re")))
        << keptName;
    bool withinTheSave = false;
    for (ULONGLONG at = before - before % kSecond; at <= after; at += kSecond) {
      withinTheSave =
          withinTheSave || KeptName(at) == "Launchor (on disk " + parts[1].str() + ").LNR";
    }
    EXPECT_TRUE(withinTheSave) << keptName;
    EXPECT_EQ(parts[2].str(), c.sameSecondTaken ? " 2" : "") << keptName;

    EXPECT_EQ(launchor.Folder().Read(keptName), hand);
    std::set<std::string> kept = older;
    kept.insert(keptName);
    EXPECT_EQ(KeptFiles(launchor), kept);
    for (const std::string& name : older) EXPECT_EQ(launchor.Folder().Read(name), "older\r\n");
    const std::string saved = "Mine\r\n" + work;
    EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), saved);

    if (c.ends) {
      EXPECT_EQ(launchor.WaitForExit(), 0u);
      EXPECT_TRUE(WaitUntil([] { return !TrayArea().has_value(); }));
    } else {
      ASSERT_TRUE(WaitHidden(launchor.Process(), kFormClass));
      EXPECT_TRUE(window.End(launchor));
    }
    EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), saved);
  }
}

BOOL CALLBACK NoteOwnWindow(HWND window, LPARAM param) {
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  if (process == ::GetCurrentProcessId()) ++*reinterpret_cast<int*>(param);
  return TRUE;
}

// The end of the session ends every program that has a window, after asking it; Wine's wineboot
// asks as Windows does and ends the program once it has answered.
TEST(LaunchorSessionEnd, AChangeUnsavedInTheOpenWindowIsSaved) {
  REQUIRE_XDO();
  // The session's end ends this test program too if it has a window of its own.
  int ownWindows = 0;
  ::EnumWindows(NoteOwnWindow, reinterpret_cast<LPARAM>(&ownWindows));
  ASSERT_EQ(ownWindows, 0) << "this test program has windows: the session's end would end it";

  Launchor launchor;
  const std::string work = "Work\r\n\t" + launchor.Entry("work") + "\r\n";
  const std::optional<POINT> icon = StartInTray(launchor, work);
  ASSERT_TRUE(icon.has_value());
  ASSERT_TRUE(ShowFromTray(*icon));
  Window window(launchor);
  ASSERT_NE(window.Tree(), nullptr);
  ASSERT_TRUE(window.Select({"Work"}));
  ASSERT_TRUE(AddGroup(window, "Mine"));

  ChildProcess session;
  ASSERT_TRUE(session.Start("wineboot.exe --end-session", launchor.Folder().Path()))
      << "error " << ::GetLastError();
  EXPECT_EQ(session.WaitForExit(kDeadline), 0u);
  EXPECT_TRUE(launchor.WaitForExit().has_value());
  EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), "Mine\r\n" + work);
  EXPECT_TRUE(WaitUntil([] { return !TrayArea().has_value(); }));
}

// A drive letter and the folder it stands for, taken out again however the test ends.
class DriveDefinition {
 public:
  explicit DriveDefinition(std::string drive) : m_drive(std::move(drive)) { Remove(); }
  ~DriveDefinition() { Remove(); }
  DriveDefinition(const DriveDefinition&) = delete;
  DriveDefinition& operator=(const DriveDefinition&) = delete;
  std::string Target() const {
    wchar_t target[4096] = {};
    return ::QueryDosDeviceW(Wide(m_drive).c_str(), target, 4096) != 0 ? Utf8(target) : "";
  }

 private:
  void Remove() const {
    while (::DefineDosDeviceW(DDD_REMOVE_DEFINITION, Wide(m_drive).c_str(), nullptr)) {
    }
  }
  std::string m_drive;
};

// Substitutions the system refuses are reported, and the run goes on with the next entry: a
// drive that is there already, a "letter" no drive can have, a folder left out. One it makes is
// not reported. The run then ends with 1: it could not do all it was asked.
TEST(LaunchorReported, ARefusedDriveSubstitutionIsReportedAndTheRunGoesOn) {
  Launchor launchor;
  const std::string folder = launchor.Folder().Path();
  DriveDefinition made("Y:");
  const std::string tree = "G\r\n\t[SUBST Y: " + folder + "]\r\n\t" + launchor.Entry("after made") +
                           "\r\n\t[SUBST C: " + folder + "]\r\n\t" + launchor.Entry("after C") +
                           "\r\n\t[SUBST \\: " + folder + "]\r\n\t" +
                           launchor.Entry("after backslash") + "\r\n\t[SUBST Q:]\r\n\t" +
                           launchor.Entry("after no folder") + "\r\n";
  launchor.Folder().Write("Launchor.LNR", tree);
  launchor.Start("-e G");
  BoxWatcher reports(IDOK, 3, {}, kDeadline, launchor.Process());
  EXPECT_EQ(launchor.WaitForExit(), 1u);
  std::vector<std::string> texts;
  for (const SeenBox& box : reports.Results()) {
    EXPECT_EQ(box.caption, "Launchor");
    texts.push_back(box.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "Drive C: could not be substituted for " + folder + " !",
                       "Drive \\: could not be substituted for " + folder + " !",
                       "Drive Q: could not be substituted for  !",
                   }));
  EXPECT_EQ(launchor.Started(4),
            (Labels{"after made", "after C", "after backslash", "after no folder"}));
  const std::string target = made.Target();
  EXPECT_TRUE(target == folder || target == "\\??\\" + folder) << target;
}

// A list file that is there but held by another program without sharing cannot be read: the
// run says so, naming the file, starts nothing and ends with 1.
TEST(LaunchorReported, AListFileThatCannotBeReadIsReported) {
  Launchor launchor;
  launchor.Folder().Write("list.txt", launchor.Entry("never") + "\r\n");
  HANDLE held = ::CreateFileW(Wide(launchor.Folder() / "list.txt").c_str(), GENERIC_READ, 0,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE) << "error " << ::GetLastError();
  launchor.Start("list.txt");
  BoxWatcher report(IDOK, 1, {}, kDeadline, launchor.Process());
  const std::optional<DWORD> exitCode = launchor.WaitForExit();
  ::CloseHandle(held);
  EXPECT_EQ(exitCode, 1u);
  const std::optional<SeenBox> box = report.Result();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, "Launchor");
  EXPECT_EQ(box->text, "list.txt could not be read !");  // named as the command line gives it
  EXPECT_EQ(launchor.Started(0), Labels{});
}

// A waited entry starts in its target's folder, as the same entry unwaited does, never in the
// folder the program itself was started in; from a command-line run and from the tray menu,
// whose starts go through another thread.
TEST(LaunchorWaitedStart, StartsInTheTargetsFolderAsAnUnwaitedOne) {
  struct Case {
    const char* name;
    const char* arguments;
    bool fromTrayMenu;
  } cases[] = {
      {"group run", "-e G", false},
      {"tray menu", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fromTrayMenu && !XdoAvailable()) GTEST_SKIP() << "no xdotool agent for real input";
    Launchor launchor;
    launchor.Folder().MakeFolder("bin");
    launchor.Folder().CopyBuilt("probe.exe", "bin\\probe.exe");
    const std::string probe = launchor.Folder() / "bin\\probe.exe";
    launchor.Folder().Write("Launchor.LNR", "G\r\n\t" + probe + " [P] unwaited\r\n\t" + probe +
                                                " [WAIT] [P] waited\r\n");
    launchor.Start(c.arguments);
    if (c.fromTrayMenu) {
      HWND menu = WaitVisible(launchor.Process(), kMenuClass);  // it pops up at start
      ASSERT_NE(menu, nullptr);
      ASSERT_TRUE(ClickMenuItem(menu, false));
    }
    const std::vector<ProbeRecord> records = launchor.Records(2);
    ASSERT_EQ(records.size(), 2u);
    for (const ProbeRecord& record : records) {
      EXPECT_EQ(record.directory, launchor.Folder() / "bin") << record.commandLine;
    }
    if (c.fromTrayMenu) {
      ASSERT_TRUE(AskToEnd(launchor.Process()));
      EXPECT_TRUE(WaitUntil([] { return !TrayArea().has_value(); }));
    }
    EXPECT_EQ(launchor.WaitForExit(), 0u);
  }
}

// A visible menu of the process other than the one given: the submenu it opened.
HWND OtherMenu(DWORD process, HWND menu) {
  struct Search {
    DWORD process;
    HWND menu;
    HWND found;
  } search{process, menu, nullptr};
  ::EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(param);
        char name[16] = {};
        ::GetClassNameA(window, name, sizeof(name));
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner != s.process || window == s.menu || std::string(name) != kMenuClass ||
            !::IsWindowVisible(window)) {
          return TRUE;
        }
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A name with several "&" shows in the tray menu as it is, and runs its own group when picked.
TEST(LaunchorTrayMenu, GroupNamesWithSeveralAmpersandsShowAndRunAsTheyAre) {
  REQUIRE_XDO();
  Launchor launchor;
  const Labels names = {"A&B&&C", "&&", "R&D&", "Plain"};
  // A first group that the keys mark where Close shows the groups, its name read in none.
  std::string tree = "First\r\n\t" + launchor.Entry("first") + "\r\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    tree += names[i] + "\r\n\t" + launchor.Entry("group" + std::to_string(i)) + "\r\n";
  }
  launchor.Folder().Write("Launchor.LNR", tree);
  // The menu pops up at start; the pointer kept away from it marks no item.
  ASSERT_TRUE(MoveTo({0, 0}));
  launchor.Start("");
  HWND menu = WaitVisible(launchor.Process(), kMenuClass);
  ASSERT_NE(menu, nullptr);
  // The group items' pictures touch their names: the names are read where Close shows them,
  // written as the items write them, without pictures. Up from no item is Exit, then the title
  // item, then Close, whose groups open with the first marked.
  for (int up = 0; up < 3; ++up) ::PostMessageA(menu, WM_KEYDOWN, VK_UP, 0);
  ::PostMessageA(menu, WM_KEYDOWN, VK_RIGHT, 0);
  HWND groups = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (groups = OtherMenu(launchor.Process(), menu)) != nullptr; }));
  const std::vector<int> widths = MenuTextWidths(groups, names.size());
  ASSERT_GE(widths.size(), names.size());
  // The last lines: the marked one's light text may read as no line.
  const std::size_t first = widths.size() - names.size();
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_NEAR(widths[first + i], MenuTextWidth(names[i]), 1) << names[i];
  }
  // Each Escape closes one menu.
  ::PostMessageA(groups, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(WaitUntil([&] { return OtherMenu(launchor.Process(), menu) == nullptr; }));
  ::PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(WaitHidden(launchor.Process(), kMenuClass));

  const std::optional<POINT> icon = TrayIcon();
  ASSERT_TRUE(icon.has_value());
  Labels started;
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    ASSERT_TRUE(PickTrayGroup(launchor.Process(), *icon, static_cast<int>(i) + 1));
    started.push_back("group" + std::to_string(i));
    EXPECT_EQ(launchor.Started(started.size()), started);
  }
  ASSERT_TRUE(AskToEnd(launchor.Process()));
  EXPECT_EQ(launchor.WaitForExit(), 0u);
  EXPECT_TRUE(WaitUntil([] { return !TrayArea().has_value(); }));
  EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), tree);
}

// Another program writes the tree file anew and holds it with 15 of its bytes on disk while the
// tray menu opens and a group runs from it: the program goes on with the three groups it has, and
// takes the writer's version once the writer is done.
TEST(LaunchorTreeFileWatched, AHalfWrittenFileIsNotTakenForTheFile) {
  REQUIRE_XDO();
  Launchor launchor;
  std::string three;
  for (const char* group : {"Work", "Play", "Mail"}) {
    three += std::string(group) + "\r\n\t" + launchor.Entry(group) + "\r\n";
  }
  const std::optional<POINT> icon = StartInTray(launchor, three);
  ASSERT_TRUE(icon.has_value());
  const std::string theirs = three + "New\r\n\t" + launchor.Entry("New") + "\r\n";
  HANDLE writer = ::CreateFileA(TreePath(launchor).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(::WriteFile(writer, theirs.data(), 15, &written, nullptr));
  ASSERT_TRUE(PickTrayGroup(launchor.Process(), *icon, 2));
  EXPECT_EQ(launchor.Started(1), Labels{"Mail"});
  EXPECT_EQ(FindVisibleWindow(launchor.Process(), kDialogClass), nullptr);

  ASSERT_TRUE(::WriteFile(writer, theirs.data() + 15, static_cast<DWORD>(theirs.size() - 15),
                          &written, nullptr));
  ::CloseHandle(writer);
  ASSERT_TRUE(PickTrayGroup(launchor.Process(), *icon, 3));
  EXPECT_EQ(launchor.Started(2), (Labels{"Mail", "New"}));
  EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), theirs);
}

// A file of bytes no text holds (random bytes, or a tree cut by a run of NULs as a crash during a
// sync leaves it): the start says so once, the window shows what could be read, and the first save
// from the window keeps every byte of the file beside it before it writes the window's tree.
TEST(LaunchorTreeFileWatched, AFileOfBytesNoTextHoldsIsKeptWholeByTheFirstSave) {
  REQUIRE_XDO();
  std::mt19937 generator(38);
  std::string random(400, '\0');
  // No TAB and no blank, so that no line is indented past its place and the load says nothing.
  for (char& byte : random) {
    byte = static_cast<char>(generator() & 0xFF);
    if (byte == '\t' || byte == ' ') byte = 'x';
  }
  random.insert(0, "Garbage\r\n");
  struct Case {
    const char* name;
    std::string file;
  } cases[] = {
      {"random bytes", random},
      {"NULs before more groups",
       std::string("Work\r\n\ta.exe\r\n\0\0\0\0Play\r\n\tb.exe\r\n", 32)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launchor launchor;
    launchor.Folder().Write("Launchor.LNR", c.file);
    launchor.Start("-m", /*suspended=*/true);
    std::optional<SeenBox> box;
    {
      BoxWatcher report(IDOK, 1, {}, kDeadline, launchor.Process());
      launchor.Resume();
      box = report.Result();
    }
    ASSERT_TRUE(box.has_value());
    const std::regex told(
        std::regex_replace(TreePath(launchor), std::regex(R"([\\().])"), R"(\$&)") +
        " holds bytes that are not text: the groups show what could be read, "
        "and the whole file is kept as (.*) before the first save over it !");
    std::smatch kept;
    ASSERT_TRUE(std::regex_match(box->text, kept, told)) << box->text;
    const std::string keptPath = kept[1];
    const std::optional<POINT> icon = TrayIcon();
    ASSERT_TRUE(icon.has_value());
    EXPECT_TRUE(KeptFiles(launchor).empty()) << "nothing is kept before a save";

    ASSERT_TRUE(ShowFromTray(*icon));
    Window window(launchor);
    ASSERT_NE(window.Tree(), nullptr);
    EXPECT_EQ(FindVisibleWindow(launchor.Process(), kDialogClass), nullptr) << "told once";
    const Labels groups = RootItems(window.Tree());
    ASSERT_FALSE(groups.empty());
    ASSERT_TRUE(window.Select({groups[0]}));
    ASSERT_TRUE(AddGroup(window, "Edited"));
    ASSERT_TRUE(ClickButton(window, "Hide"));
    ASSERT_TRUE(WaitHidden(launchor.Process(), kFormClass));
    EXPECT_TRUE(WaitUntil([&] {
      return launchor.Folder().Read("Launchor.LNR").rfind("Edited\r\n", 0) == 0;
    })) << launchor.Folder().Read("Launchor.LNR");
    ASSERT_EQ(KeptFiles(launchor).size(), 1u);
    EXPECT_EQ(launchor.Home() + "\\" + *KeptFiles(launchor).begin(), keptPath);
    EXPECT_EQ(launchor.Folder().Read(*KeptFiles(launchor).begin()), c.file);
    EXPECT_EQ(FindVisibleWindow(launchor.Process(), kDialogClass), nullptr);
    EXPECT_TRUE(window.End(launchor));
  }
}

}  // namespace
}  // namespace launchor::testing
