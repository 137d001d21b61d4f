// Words of an entry line and of the command line, from outside: a "+T" inside a web address or a
// folder's name is part of that text, and a command line that names no group says so and fails.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "win32/launchor_run.hpp"
#include "win32/watcher.hpp"
#include "win32/window_driver.hpp"
#include "win32/xdo.hpp"

namespace launchor::testing {
namespace {

constexpr char kAddress[] = "https://www.example.org/search?q=weather+today";

// The probe in a folder whose name holds "+T": a copy beside the program's own.
std::string ToolsProbe(const Launchor& launchor) {
  launchor.Folder().MakeFolder("C++Tools");
  launchor.Folder().CopyBuilt("probe.exe", "C++Tools\\probe.exe");
  return launchor.Folder() / "C++Tools\\probe.exe";
}

TEST(LaunchorWords, PlusTInsideAWordIsText) {
  Launchor launchor;
  const std::string tools = ToolsProbe(launchor);
  const std::string tree =
      "Web\r\n\t" + launchor.Entry(kAddress) + "\r\n\t" + tools + " [WAIT] [P] tools\r\n";
  launchor.Folder().Write("Launchor.LNR", tree);
  launchor.Start("-e Web");
  // A cut "+T" would show a box for a program in "C+ools" and never end by itself.
  EXPECT_EQ(launchor.WaitForExit(), 0u);
  EXPECT_EQ(launchor.Started(2), (Labels{kAddress, "tools"}));
  const std::vector<ProbeRecord> records = launchor.Records(2);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].program, tools);
}

// Run from the tray menu, a group whose "+T" is text leaves the program running: its tray menu
// opens again after the run. One whose "+T" stands as a word ends it.
TEST(LaunchorWords, OnlyAPlusTOfItsOwnEndsTheProgramAfterATrayRun) {
  REQUIRE_XDO();
  struct Case {
    const char* name;
    std::string label;
    bool ends;
  } cases[] = {
      {"inside a web address", kAddress, false},
      {"inside a folder's name", "tools", false},
      {"as a word", "word", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launchor launchor;
    const std::string entry = c.label == "tools" ? ToolsProbe(launchor) + " [WAIT] [P] tools"
                              : c.ends           ? launchor.Entry(c.label) + " +T"
                                                 : launchor.Entry(c.label);
    const std::string tree = "Web\r\n\t" + entry + "\r\n";
    launchor.Folder().Write("Launchor.LNR", tree);
    launchor.Start("");
    HWND menu = WaitVisible(launchor.Process(), kMenuClass);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ClickMenuItem(menu, false));  // the group
    EXPECT_EQ(launchor.Started(1), Labels{c.label});
    if (c.ends) {
      EXPECT_EQ(launchor.WaitForExit(), 0u);
    } else {
      // The menu is served only once the run is over, and a run that ended the program never
      // comes back to serve it.
      const std::optional<POINT> icon = TrayIcon();
      ASSERT_TRUE(icon.has_value());
      menu = OpenTrayMenu(launchor.Process(), *icon);
      ASSERT_NE(menu, nullptr) << "the program ended after the run";
      ASSERT_TRUE(ClickMenuItem(menu, true));  // Exit
      EXPECT_EQ(launchor.WaitForExit(), 0u);
    }
    EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), tree);
  }
}

TEST(LaunchorWords, ACommandLineNamingNoGroupSaysSoAndFails) {
  struct Case {
    const char* name;
    std::string arguments;
    bool treeFile;
    std::string box;  // empty: none, and success
  } cases[] = {
      {"unknown name", "-e Nope", true, "Nope was not found !"},
      {"in another script", "-e \"Нет такой\"", true, "Нет такой was not found !"},
      {"no tree file", "-e Work", false, "Work was not found !"},
      {"a group without entries runs nothing and succeeds", "-e Empty", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launchor launchor;
    const std::string tree = "Work\r\n\t" + launchor.Entry("work") + "\r\nEmpty\r\n";
    if (c.treeFile) launchor.Folder().Write("Launchor.LNR", tree);
    launchor.Start(c.arguments);
    if (c.box.empty()) {
      EXPECT_EQ(launchor.WaitForExit(), 0u);  // a box would hold it
    } else {
      BoxWatcher watcher(IDOK, 1, {}, kDeadline, launchor.Process());
      EXPECT_EQ(launchor.WaitForExit(), 1u);
      const std::optional<SeenBox> box = watcher.Result();
      ASSERT_TRUE(box.has_value()) << "no box";
      EXPECT_EQ(box->caption, "Launchor");
      EXPECT_EQ(box->text, c.box);
      EXPECT_FALSE(box->icon.empty());  // which icon: the native tests of group mode
    }
    EXPECT_TRUE(launchor.Started(0).empty());
    EXPECT_EQ(launchor.Folder().Files().count("Launchor.LNR"), c.treeFile ? 1u : 0u);
    if (c.treeFile) {
      EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), tree);  // never saved
    }
  }
}

}  // namespace
}  // namespace launchor::testing
