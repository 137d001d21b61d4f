#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/group_closing.hpp"
#include "fakes/controller_fixture.hpp"
#include "fakes/form_fixture.hpp"

namespace launchor {
namespace {

using fakes::ControllerFixture;
using fakes::FakeDesktop;
using fakes::FormFixture;
using fakes::kTreeFile;

constexpr char kTree[] =
    "Work\r\n"
    "\tC:\\Tools\\edit.exe [AT 0,0,400,300]\r\n"
    "\tterm.exe\r\n"
    "\thttps://example.com\r\n"
    "Play\r\n"
    "\tC:\\Games\\game.exe\r\n";

// The group's programs run, each with a window, beside another program and Launchor's own
// window.
void LayOut(fakes::ProgramFakes& f) {
  const WindowPlacement place{{0, 0, 400, 300}, WindowShow::Normal};
  f.desktop.programs = {{f.desktop.ownProcess, fakes::kExecutable},
                        {7, "C:\\Tools\\edit.exe"},
                        {8, "C:\\Apps\\term.exe"},
                        {9, "C:\\Games\\game.exe"},
                        {10, "C:\\Apps\\mail.exe"}};
  f.desktop.Show(0x11, 7, place, "Edit");
  f.desktop.Show(0x12, 7, place, "Edit 2");
  f.desktop.Show(0x21, 8, place, "Term");
  f.desktop.Show(0x31, 9, place, "Game");
  f.desktop.Show(0x41, 10, place, "Mail");
  f.desktop.Show(0x51, f.desktop.ownProcess, place, "Launchor");
  f.desktop.programFor = {{"https://example.com", "C:\\Apps\\mail.exe"}};
  f.files.files[kTreeFile] = kTree;
}

const char kStillOpen[] =
    " did not close ! A program may be asking whether to save, or run as administrator.";

TEST(GroupClosing, CommandLineClosesTheGroupsWindowsAndWaitsForThem) {
  struct Case {
    const char* name;
    std::vector<NativeHandle> refuses;
    std::vector<std::uint32_t> elevated;
    std::vector<NativeHandle> asked;
    int exitCode;
    std::vector<std::string> boxes;
    // The wait ends when all are gone, or at the deadline.
    bool waitsForTheDeadline;
  } cases[] = {
      {"all close", {}, {}, {0x12, 0x11, 0x21}, 0, {}, false},
      {"one of a program's windows refuses",
       {0x12},
       {},
       {0x12, 0x11, 0x21},
       1,
       {std::string("edit.exe") + kStillOpen},
       true},
      {"an elevated program's window cannot be asked",
       {},
       {8},
       {0x12, 0x11},
       1,
       {std::string("term.exe") + kStillOpen},
       false},
      {"both", {0x21}, {7}, {0x21}, 1, {std::string("edit.exe, term.exe") + kStillOpen}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    LayOut(f);
    f.desktop.closesAfter = 300;
    f.desktop.refusesClose = c.refuses;
    f.desktop.elevatedProcesses = c.elevated;
    EXPECT_EQ(f.StartUp("Launchor.exe -c work"), c.exitCode);
    EXPECT_EQ(f.Boxes(), c.boxes);
    // Never the other group's program, another program (not even the one the web address's
    // type opens), or Launchor's own window.
    EXPECT_EQ(f.desktop.closeAsked, c.asked);
    if (c.waitsForTheDeadline) {
      EXPECT_GE(f.clock.now, kCloseDeadlineMilliseconds);
      EXPECT_LT(f.clock.now, kCloseDeadlineMilliseconds + 100);
    } else {
      EXPECT_GE(f.clock.now, 300u);
      EXPECT_LT(f.clock.now, 400u);
    }
  }
}

// A program asks whether to save and its user answers late: the wait lasts while the question
// stands, which comes to the front, and the deadline counts only while none stands. A question
// cancelled leaves the window open: the box names it once the rest of the deadline is over,
// clear of the program's windows, with no button that Enter presses.
TEST(GroupClosing, AQuestionIsWaitedForAndTheBoxKeepsClearOfTheProgram) {
  struct Case {
    const char* name;
    bool closes;  // the answer lets the window close ("Don't save"), or keeps it ("Cancel")
    int exitCode;
    std::uint32_t ends;
  } cases[] = {
      {"answered after the deadline", true, 0, 25000},
      {"cancelled", false, 1, 25000 + kCloseDeadlineMilliseconds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    LayOut(f);
    f.desktop.asksOnClose = {0x11};
    f.desktop.Find(0x11)->facts.placement.normal = {600, 300, 1300, 800};
    f.pump.Post(25000, [&] { f.desktop.Answer(0x11, c.closes); });
    EXPECT_EQ(f.StartUp("Launchor.exe -c work"), c.exitCode);
    EXPECT_GE(f.clock.now, c.ends);
    EXPECT_LT(f.clock.now, c.ends + 100);
    EXPECT_EQ(f.desktop.broughtToFront, std::vector<NativeHandle>{FakeDesktop::QuestionOf(0x11)});
    if (c.closes) {
      EXPECT_TRUE(f.Boxes().empty());
      continue;
    }
    ASSERT_EQ(f.windows.boxes.size(), 1u);
    EXPECT_EQ(f.windows.boxes[0].text, std::string("edit.exe") + kStillOpen);
    EXPECT_EQ(f.windows.boxes[0].style.defaultButton, 0);
    EXPECT_EQ(f.windows.boxes[0].keepClear, (std::vector<PixelRect>{{600, 300, 1300, 800}}));
  }
}

// Windows left to their user are named, and the run fails: a console among the group's
// programs, beside one that stays open.
TEST(GroupClosing, WindowsLeftToTheirUserAreNamedInTheBox) {
  ControllerFixture f;
  LayOut(f);
  f.desktop.Find(0x21)->facts.kind = WindowKind::Console;
  f.desktop.refusesClose = {0x12};
  EXPECT_EQ(f.StartUp("Launchor.exe -c work"), 1);
  EXPECT_EQ(f.desktop.closeAsked, (std::vector<NativeHandle>{0x12, 0x11}));
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{
                           std::string("edit.exe") + kStillOpen +
                           " term.exe left for you to close: Launchor does not close a console "
                           "window, which would end its programs unasked, nor an Explorer window "
                           "that shows other folders too."});
}

TEST(GroupClosing, CommandLineNamesAGroupThatIsNotThere) {
  for (const bool fileThere : {true, false}) {
    ControllerFixture f;
    LayOut(f);
    if (!fileThere) f.files.files.erase(kTreeFile);
    EXPECT_EQ(f.StartUp("Launchor.exe -c Nope"), 1);
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{"Nope was not found !"});
    EXPECT_TRUE(f.desktop.closeAsked.empty());
  }
}

// The program is told to end while it waits: the wait ends, and no box follows.
TEST(GroupClosing, ExitEndsTheWait) {
  ControllerFixture f;
  LayOut(f);
  f.desktop.refusesClose = {0x11};
  fakes::StartInteractive(f, kTree, "-m");
  f.pump.Post(2000, [&] { f.Program().Exit(); });
  f.Program().CloseTrayGroup("Work");
  EXPECT_LT(f.clock.now, 2100u);
  EXPECT_TRUE(f.Boxes().empty());
}

// The tray menu's Close lists the groups as the menu does; picking one closes that group, as the
// file holds it now, and the program goes on.
TEST(GroupClosing, TheTrayMenusCloseClosesItsGroup) {
  FormFixture f;
  LayOut(f);
  fakes::StartInteractive(f, kTree, "-m");
  const MenuItem& close = f.form.TrayMenu()->Items(3);
  ASSERT_EQ(close.Caption, "Close");
  ASSERT_EQ(close.Count(), 2u);
  EXPECT_EQ(close.Items(0).Caption, "Work");
  EXPECT_EQ(close.Items(1).Caption, "Play");
  // The menu's own items come first, then the submenu's.
  f.menus.choice = static_cast<int>(f.form.TrayMenu()->Count()) + 1;
  f.tray.Send(TrayEvent::RightDown);
  EXPECT_EQ(f.desktop.closeAsked, std::vector<NativeHandle>{0x31});
  EXPECT_TRUE(f.Boxes().empty());
  EXPECT_FALSE(f.application.Terminated());
  ASSERT_EQ(f.menus.shown.size(), 1u);
  EXPECT_EQ(f.menus.shown[0].items[3].items.size(), 2u);
}

// Close group in the editing menu closes the current group, and the window goes on after the
// box.
TEST(GroupClosing, TheEditingMenusCloseGroupClosesTheCurrentGroup) {
  FormFixture f;
  LayOut(f);
  f.desktop.refusesClose = {0x31};
  fakes::StartInteractive(f, kTree);
  f.Program().Tree().SetSelected(f.Program().Tree().First()->NextSibling()->FirstChild());
  f.form.EditMenuItem("Close group").Click();
  EXPECT_EQ(f.desktop.closeAsked, std::vector<NativeHandle>{0x31});
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{std::string("game.exe") + kStillOpen});
  EXPECT_FALSE(f.application.Terminated());
}

}  // namespace
}  // namespace launchor
