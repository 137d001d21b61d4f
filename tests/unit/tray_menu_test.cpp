#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "fakes/form_fixture.hpp"
#include "launch/entry_image.hpp"
#include "launchor_version.hpp"
#include "platform/exceptions.hpp"

namespace launchor {
namespace {

using fakes::Captions;
using fakes::FormFixture;
using fakes::Started;
using fakes::StartInteractive;

// A right click on the tray icon that picks the item at index: a group's place in the tree.
void Pick(FormFixture& f, int index) {
  f.menus.choice = index;
  f.tray.Send(TrayEvent::RightDown);
  f.menus.choice = -1;
}

// A right click on the tray icon that picks the item of that caption, as the menu stands then.
void Pick(FormFixture& f, const std::string& caption) {
  const std::vector<std::string> captions = Captions(*f.form.TrayMenu());
  const auto item = std::find(captions.begin(), captions.end(), caption);
  ASSERT_NE(item, captions.end()) << caption;
  Pick(f, static_cast<int>(item - captions.begin()));
}

TEST(TrayMenu, ItemsFollowTheGroups) {
  struct Case {
    std::string tree;
    std::vector<std::string> captions;
  } cases[] = {
      {"", {kProductTitle, "Exit"}},
      {"Work\r\n\ta.exe\r\nPlay\r\n\tb.exe\r\n",
       {"Work", "Play", "-", "Close", kProductTitle, "Exit"}},
      {"Work & Play\r\n", {"Work && Play", "-", "Close", kProductTitle, "Exit"}},
      {"X&Y&Z\r\n", {"X&&Y&&Z", "-", "Close", kProductTitle, "Exit"}},
      {"-\r\n", {"-", "-", "Close", kProductTitle, "Exit"}},
      {"A\r\n\tb\r\n\t\tc\r\nA\r\n", {"A", "A", "-", "Close", kProductTitle, "Exit"}},
  };
  for (const Case& c : cases) {
    FormFixture f;
    StartInteractive(f, c.tree, "-m");
    EXPECT_EQ(Captions(*f.form.TrayMenu()), c.captions) << c.tree;
    EXPECT_EQ(f.form.TrayMenu()->Alignment, PopupAlignment::paRight);
    for (std::size_t i = 0; i < f.form.TrayMenu()->Count(); ++i) {
      EXPECT_TRUE(f.form.TrayMenu()->Items(i).Hint.empty());
    }
  }
}

TEST(TrayMenu, PickingAGroupRunsItsName) {
  struct Case {
    const char* name;
    std::string tree;
    int item;
    std::vector<std::string> started;
  } cases[] = {
      {"a plain name", "Work\r\n\ta.exe\r\nPlay\r\n\tb.exe\r\n", 1, {"b.exe"}},
      {"an ampersand", "Work & Play\r\n\tw.exe\r\n", 0, {"w.exe"}},
      {"several ampersands", "X&Y&Z\r\n\tx.exe\r\n", 0, {"x.exe"}},
      {"equal names run the first", "Mail\r\n\tm1.exe\r\nMAIL\r\n\tm2.exe\r\n", 1, {"m1.exe"}},
      {"a separator named -", "-\r\n\tdash.exe\r\n", 0, {"dash.exe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    StartInteractive(f, c.tree, "-m");
    Pick(f, c.item);
    EXPECT_EQ(Started(f.log), c.started);
    EXPECT_FALSE(f.application.Terminated());
  }
}

TEST(TrayMenu, RightClickMakesTheTitleItemTheDefault) {
  FormFixture f;
  StartInteractive(f, "Work\r\n", "-m");
  f.form.ShowForm();
  f.tray.Send(TrayEvent::RightDown);
  ASSERT_EQ(f.menus.shown.size(), 1u);
  const auto& items = f.menus.shown[0].items;
  EXPECT_TRUE(items[items.size() - 2].isDefault);
  EXPECT_EQ(f.menus.shown[0].x, f.tray.cursorX);

  // A group added: the menu is rebuilt when the window hides, and the title item is the default
  // of the next right click too.
  fakes::AddGroupInWindow(f, "New");
  f.form.HideButton.Click();
  f.tray.Send(TrayEvent::RightDown);
  ASSERT_EQ(f.menus.shown.size(), 2u);
  const auto& rebuilt = f.menus.shown[1].items;
  ASSERT_EQ(rebuilt.size(), 6u);
  EXPECT_EQ(rebuilt[0].caption, "New");
  EXPECT_TRUE(rebuilt[4].isDefault);

  // The title item and a double click show the window.
  Pick(f, kProductTitle);
  EXPECT_TRUE(f.form.Visible());
  f.form.HideForm();
  f.tray.Send(TrayEvent::LeftDoubleClick);
  EXPECT_TRUE(f.form.Visible());
  // The exit item ends the program.
  Pick(f, "Exit");
  EXPECT_TRUE(f.application.Terminated());
}

// Sitting in the tray looks nothing up; the menu's first showing, whether it pops up at start or
// opens on a right click, asks for each group's first entry's picture (a folder for an empty
// group) and opens with them; the window's tree says which entry's target is gone.
TEST(TrayMenu, GroupsShowTheirFirstEntrysPictureOnceTheMenuShows) {
  const std::string tree =
      "Work\r\n\tC:\\Tools\\edit.exe [P] x\r\n\tC:\\Docs\\gone.txt\r\n"
      "Empty\r\nDocs\r\n\t\"C:\\Docs\\gone.txt\" [WAIT]\r\n";
  const auto started = [&](FormFixture& f, const std::string& arguments) {
    f.images.known = {
        {"C:\\Tools\\edit.exe", {7}}, {kGroupImageKey, {3}}, {"C:\\Docs\\gone.txt", {9, true}}};
    StartInteractive(f, tree, arguments);
  };
  const auto expectPictures = [](const FormFixture& f) {
    ASSERT_EQ(f.menus.shown.size(), 1u);
    std::vector<int> images;
    for (const MenuItemView& item : f.menus.shown[0].items) images.push_back(item.image);
    EXPECT_EQ(images, (std::vector<int>{7, 3, 9, -1, -1, -1, -1}));
    EXPECT_EQ(f.images.asked, (std::vector<std::string>{"C:\\Tools\\edit.exe", kGroupImageKey,
                                                        "C:\\Docs\\gone.txt"}));
  };
  {
    SCOPED_TRACE("the menu every start pops up");
    FormFixture atStart;
    started(atStart, "");
    expectPictures(atStart);
  }
  SCOPED_TRACE("a right click after a start in the tray");
  FormFixture f;
  started(f, "-m");
  EXPECT_TRUE(f.images.asked.empty());
  f.tray.Send(TrayEvent::RightDown);
  expectPictures(f);

  const TreeNode* work = f.Program().Tree().First();
  const std::function<std::string(const TreeNode&)>& hint = f.form.GroupTreeView.NodeHint;
  EXPECT_EQ(hint(*work), "");
  EXPECT_EQ(hint(*work->FirstChild()), "");
  EXPECT_EQ(hint(*work->FirstChild()->NextSibling()), "Target not found: C:\\Docs\\gone.txt");

  // A group run from the command line asks for none.
  FormFixture run;
  run.files.files[fakes::kTreeFile] = "Work\r\n\tC:\\Tools\\edit.exe\r\n";
  EXPECT_EQ(run.StartUp("Launchor.exe -e Work"), 0);
  EXPECT_TRUE(run.images.asked.empty());
}

TEST(TrayMenu, RenamedGroupKeepsItsOldItemUntilTheWindowHides) {
  FormFixture f;
  StartInteractive(f, "Work\r\n\ta.exe\r\n", "-m");
  f.form.ShowForm();
  f.form.GroupTreeView.Items.SetSelected(f.form.GroupTreeView.Items.First());
  f.dialogs.answers.push_back("Job");
  f.form.EditMenuItem("Rename group").Click();
  Pick(f, 0);  // still "Work": runs nothing, reports nothing
  EXPECT_TRUE(Started(f.log).empty());
  EXPECT_TRUE(f.windows.boxes.empty());
  f.form.HideForm();
  EXPECT_EQ(Captions(*f.form.TrayMenu())[0], "Job");
  Pick(f, 0);
  EXPECT_EQ(Started(f.log), std::vector<std::string>{"a.exe"});
}

TEST(TrayMenu, ExitAfterRunEndsTheProgramOnceTheGroupIsDone) {
  struct Case {
    const char* name;
    std::string arguments;
    std::string tree;
    bool terminated;
  } cases[] = {
      {"+T in an entry", "-m", "Work\r\n\ta.exe +T\r\n\tb.exe\r\n", true},
      {"+t on the command line", "-m +t", "Work\r\n\ta.exe\r\n\tb.exe\r\n", true},
      {"neither", "-m", "Work\r\n\ta.exe\r\n\tb.exe\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    StartInteractive(f, c.tree, c.arguments);
    fakes::AddGroupInWindow(f, "New");
    Pick(f, 0);
    EXPECT_EQ(Started(f.log), (std::vector<std::string>{"a.exe", "b.exe"}));
    EXPECT_EQ(f.application.Terminated(), c.terminated);
    EXPECT_EQ(f.files.files.at(fakes::kTreeFile).find("New") != std::string::npos, c.terminated);
  }
}

TEST(TrayMenu, ExitDuringAPauseOrAWaitEndsPromptlyAndStartsNothingMore) {
  struct Case {
    const char* name;
    std::string entry;
    std::vector<std::string> plainStarts;  // a waited launch starts through StartTarget
  } cases[] = {{"a pause", "a.exe [DELAY 60]", {"a.exe"}}, {"a waited launch", "a.exe [WAIT]", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    StartInteractive(f, "Work\r\n\t" + c.entry + "\r\n\tb.exe\r\nLater\r\n\tc.exe\r\n", "-m");
    f.pump.EndProcessAt(f.shell.nextProcess, 60000);
    // Two seconds into the pause or the wait the user picks Exit from the tray menu.
    f.pump.Post(2000, [&] { Pick(f, "Exit"); });
    Pick(f, 0);
    EXPECT_TRUE(f.application.Terminated());
    EXPECT_EQ(Started(f.log), c.plainStarts);
    EXPECT_EQ(std::count_if(
                  f.log.begin(), f.log.end(),
                  [](const std::string& call) { return call.find("b.exe") != std::string::npos; }),
              0);
    EXPECT_LT(f.clock.now, 3000u);
  }
}

TEST(TrayMenu, RebuildDuringARunLeavesTheRunUndisturbed) {
  FormFixture f;
  StartInteractive(f, "Work\r\n\ta.exe [DELAY 5]\r\n\tb.exe\r\n", "-m");
  f.form.ShowForm();
  // During the pause the tree changes and the window is hidden: the menu whose item runs the
  // group is freed and built anew.
  f.pump.Post(1000, [&] {
    fakes::AddGroupInWindow(f, "New");
    f.form.HideButton.Click();
  });
  Pick(f, 0);
  EXPECT_EQ(Started(f.log), (std::vector<std::string>{"a.exe", "b.exe"}));
  EXPECT_EQ(Captions(*f.form.TrayMenu())[0], "New");
}

TEST(TrayMenu, AMenuRebuiltWhileOpenRunsTheItemThatWasPicked) {
  FormFixture f;
  StartInteractive(f, "Work\r\n\ta.exe\r\nPlay\r\n\tb.exe\r\n", "-m");
  f.form.ShowForm();
  // While the menu is open, a close request to the visible, changed window hides it: the tree is
  // saved and the menu's items made anew, a group before the one the user picks.
  f.menus.whileOpen = [&] {
    fakes::AddGroupInWindow(f, "First");
    f.form.Close();
  };
  Pick(f, 1);
  EXPECT_EQ(Started(f.log), (std::vector<std::string>{"b.exe"}));
  EXPECT_EQ(Captions(*f.form.TrayMenu())[0], "First");
}

}  // namespace
}  // namespace launchor
