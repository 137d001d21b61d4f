// Commands that meet each other: a box of one command open while a group run, a key or a drop
// reaches the program.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "fakes/controller_fixture.hpp"
#include "groups/tree_file.hpp"

namespace launchor {
namespace {

using fakes::ControllerFixture;
using fakes::StartInteractive;

constexpr char kTree[] = "Work\r\n\ta.exe\r\nWait\r\n\tw.exe [WAIT]\r\nPlay\r\n\tp.exe\r\n";

// The first started process ends 100 ms after the test's clock reads now.
void FirstStartEndsSoon(ControllerFixture& f) {
  f.pump.EndProcessAt(f.shell.nextProcess, f.clock.now + 100);
}

TEST(CommandsMeeting, ASecondCommandWhileABoxIsOpenDoesNothing) {
  // Remove asks about Work; meanwhile a waited start from the tray ends, which once turned the
  // window back on, and Delete, Rename, Cut and a drop reach the program. The first answer then
  // removed a group that the second Remove had freed already.
  ControllerFixture f;
  StartInteractive(f, kTree, "-m");
  GroupTree& tree = f.program.Tree();
  tree.SetSelected(tree.First());
  f.windows.answer = BoxAnswer::Yes;
  bool enabledInBox = true;
  f.windows.whileBoxOpen = [&] {
    FirstStartEndsSoon(f);
    f.program.RunTrayGroup("Wait");
    enabledInBox = f.view.enabled;
    f.program.RemoveGroup();
    f.dialogs.answers = {"Renamed"};
    f.program.RenameGroup();
    tree.SetSelected(tree.First()->FirstChild());
    f.program.CutEntry();
    EXPECT_FALSE(f.program.MoveNode(tree.First()->NextSibling(), tree.First()));
    tree.SetSelected(tree.First());
  };
  f.program.RemoveGroup();
  EXPECT_EQ(TreeText(tree), "Wait\r\n\tw.exe [WAIT]\r\nPlay\r\n\tp.exe\r\n");
  EXPECT_EQ(f.windows.boxes.size(), 1u);
  EXPECT_FALSE(f.program.MenuState().paste);  // the refused cut took nothing
  EXPECT_FALSE(enabledInBox);
  EXPECT_TRUE(f.view.enabled);  // given back when the command is over

  // Afterwards every command runs again.
  tree.SetSelected(tree.First());
  f.dialogs.answers = {"Renamed"};
  f.program.RenameGroup();
  EXPECT_EQ(tree.First()->Text(), "Renamed");
}

TEST(CommandsMeeting, TheWindowStaysOffUntilTheLastWaitedStartEnds) {
  // A tray run that waits starts inside another waited start: the inner end leaves the window
  // off while the outer program still runs.
  ControllerFixture f;
  StartInteractive(f, kTree, "-m");
  bool enabledAfterInner = true;
  const NativeHandle outer = f.shell.nextProcess;
  f.pump.EndProcessAt(outer, f.clock.now + 1000);
  bool innerPosted = false;
  f.shell.onStart = [&] {
    if (std::exchange(innerPosted, true)) return;
    f.pump.EndProcessAt(outer + 1, f.clock.now + 10);
    f.pump.Post(f.clock.now + 5, [&] {
      f.program.RunTrayGroup("Wait");
      enabledAfterInner = f.view.enabled;
    });
  };
  f.program.RunTrayGroup("Wait");
  EXPECT_FALSE(enabledAfterInner);
  EXPECT_TRUE(f.view.enabled);
}

TEST(CommandsMeeting, TheTreeCanBeEditedWhileAGroupRunFromTheMenuPauses) {
  // Execute group holds no node while its group runs: a pause is a time to edit, as it is during
  // a run from the tray.
  ControllerFixture f;
  StartInteractive(f, "Work\r\n\ta.exe [DELAY 5]\r\n\tb.exe\r\nPlay\r\n\tp.exe\r\n", "-m");
  GroupTree& tree = f.program.Tree();
  tree.SetSelected(tree.First());
  f.pump.Post(f.clock.now + 1000, [&] {
    tree.SetSelected(tree.First()->NextSibling());
    f.windows.answer = BoxAnswer::Yes;
    f.program.RemoveGroup();
  });
  f.program.ExecuteGroup();
  EXPECT_EQ(TreeText(tree), "Work\r\n\ta.exe [DELAY 5]\r\n\tb.exe\r\n");
  EXPECT_EQ(fakes::Started(f.log), (std::vector<std::string>{"a.exe", "b.exe"}));
}

}  // namespace
}  // namespace launchor
