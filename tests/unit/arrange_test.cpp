// Arrange group and -a: the running windows of a group's entries put where the entries place
// them, nothing started, paused or waited for.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fakes/controller_fixture.hpp"
#include "fakes/form_fixture.hpp"

namespace launchor {
namespace {

using fakes::ControllerFixture;
using fakes::FormFixture;
using fakes::kTreeFile;
using Placed = std::pair<NativeHandle, WindowPlacement>;

constexpr PixelRect kWhereItStands{700, 500, 1100, 800};

// What the shell, the drives and the window were asked, which an arrangement asks nothing of.
std::vector<std::string> Starts(const fakes::CallLog& log) {
  std::vector<std::string> starts;
  for (const std::string& call : log) {
    if (call.find("Target") != std::string::npos || call.starts_with("DefineDrive") ||
        call.starts_with("EnableWindow")) {
      starts.push_back(call);
    }
  }
  return starts;
}

// Every kind of entry once: only those with a place or a show are arranged, each program's
// window found by its full path or by its bare name, and whatever else a line says is not done.
TEST(Arrange, PlacesTheWindowsOfEntriesWithAPlaceOrAShowAndStartsNothing) {
  ControllerFixture f;
  f.files.files[kTreeFile] =
      "Play\r\n\tC:\\Tools\\edit.exe [MAX]\r\n"
      "Work\r\n"
      "\tC:\\TOOLS\\Edit.exe [AT 10,20,300,200] [WAIT] [DELAY 30] +T [ADMIN] [P] a.txt\r\n"
      "\tterm.exe [MIN]\r\n"
      "\tC:\\Tools\\view.exe\r\n"
      "\tC:\\Tools\\view.exe [REUSE]\r\n"
      "\tC:\\Tools\\gone.exe [MAX]\r\n"
      "\tC:\\Docs\\notes.txt [AT 0,0,100,100]\r\n"
      "\thttps://example.com [MAX]\r\n"
      "\tSUBST Q: C:\\Data [AT 0,0,100,100]\r\n";
  f.desktop.programs = {{7, "C:\\Tools\\edit.exe"},
                        {8, "D:\\Apps\\term.exe"},
                        {9, "C:\\Tools\\view.exe"},
                        {10, "C:\\Windows\\notepad.exe"}};
  f.desktop.programFor["C:\\Docs\\notes.txt"] = "C:\\Windows\\notepad.exe";
  for (const auto& [window, process] :
       std::vector<std::pair<NativeHandle, std::uint32_t>>{{0x11, 7}, {0x12, 8}, {0x13, 9}}) {
    f.desktop.Show(window, process, {kWhereItStands, WindowShow::Normal});
  }
  // The document's program runs, with the document open.
  f.desktop.Show(0x14, 10, {kWhereItStands, WindowShow::Normal}, "notes.txt - Notepad");
  EXPECT_EQ(f.program.StartUp("Launchor.exe -a work"), 0);
  EXPECT_EQ(f.desktop.placed,
            (std::vector<Placed>{{0x11, {{10, 20, 310, 220}, WindowShow::Normal}},
                                 {0x12, {kWhereItStands, WindowShow::Minimized}},
                                 {0x14, {{0, 0, 100, 100}, WindowShow::Normal}}}));
  EXPECT_TRUE(f.desktop.broughtToFront.empty());
  EXPECT_EQ(Starts(f.log), std::vector<std::string>{});
  EXPECT_TRUE(f.Boxes().empty());
  // No pause: the run ends once the placements were seen, long before the delay would be over.
  EXPECT_LT(f.clock.now, 1000u);
  EXPECT_FALSE(f.desktop.poll) << "the run ended before its placements were seen";
  EXPECT_EQ(f.files.files.size(), 1u);
}

// Entries of one program each take a window of their own, the one nearest to their place first;
// an entry left without one is passed over. Each arrangement claims anew: windows moved by hand
// after one go back by the next.
TEST(Arrange, EntriesOfOneProgramEachTakeTheNearestWindowLeftEachTime) {
  FormFixture f;
  StartInteractive(f,
                   "Work\r\n\tapp.exe [AT 0,0,100,100]\r\n\tapp.exe [AT 500,400,100,100]\r\n"
                   "\tapp.exe [MAX]\r\nPlay\r\n\tapp.exe [MIN]\r\n",
                   "-m");
  f.desktop.programs = {{7, "C:\\Apps\\app.exe"}};
  const WindowPlacement nearTheSecond{{480, 390, 590, 500}, WindowShow::Normal};
  const WindowPlacement nearTheFirst{{20, 10, 130, 100}, WindowShow::Normal};
  f.desktop.Show(0x22, 7, nearTheFirst);
  f.desktop.Show(0x21, 7, nearTheSecond);
  const std::vector<Placed> arranged = {{0x22, {{0, 0, 100, 100}, WindowShow::Normal}},
                                        {0x21, {{500, 400, 600, 500}, WindowShow::Normal}}};
  f.Program().Tree().SetSelected(f.Program().Tree().First()->FirstChild());
  f.form.EditMenuItem("Arrange group").Click();
  EXPECT_EQ(f.desktop.placed, arranged);
  f.desktop.placed.clear();
  f.desktop.Find(0x22)->facts.placement = nearTheFirst;
  f.desktop.Find(0x21)->facts.placement = nearTheSecond;
  f.form.EditMenuItem("Arrange group").Click();
  EXPECT_EQ(f.desktop.placed, arranged);
  EXPECT_EQ(Starts(f.log), std::vector<std::string>{});
  EXPECT_TRUE(f.Boxes().empty());
  EXPECT_FALSE(f.Program().Modified());
}

// A window already in an entry's state is that entry's before a nearer one in another state:
// arranged twice, windows never swap their states.
TEST(Arrange, AWindowInTheEntrysStateWinsAndArrangingTwiceChangesNothing) {
  ControllerFixture f;
  f.files.files[kTreeFile] =
      "Work\r\n\tapp.exe [MIN]\r\n\tapp.exe [MAX]\r\n\tapp.exe [AT 0,0,100,100] [MIN]\r\n"
      "\tapp.exe [AT 500,0,100,100]\r\n";
  f.desktop.programs = {{7, "C:\\Apps\\app.exe"}};
  // Maximizing brought the maximized one to the front; the nearest to the third entry's place is
  // a normal window.
  f.desktop.Show(0x24, 7, {{500, 0, 600, 100}, WindowShow::Normal});
  f.desktop.Show(0x23, 7, {{0, 0, 100, 100}, WindowShow::Minimized});
  f.desktop.Show(0x25, 7, {{5, 0, 105, 100}, WindowShow::Normal});
  f.desktop.Show(0x22, 7, {kWhereItStands, WindowShow::Minimized});
  f.desktop.Show(0x21, 7, {kWhereItStands, WindowShow::Maximized});
  EXPECT_EQ(f.program.StartUp("Launchor.exe -a Work"), 0);
  EXPECT_EQ(f.desktop.placed, std::vector<Placed>{});
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
}

TEST(Arrange, CommandLineNamesWhatItCannotArrange) {
  struct Case {
    const char* name;
    std::string commandLine;
    std::string tree;  // none when empty
    std::vector<std::string> boxes;
    int exitCode;
    std::size_t placed;
  } cases[] = {
      {"unknown name",
       "L.exe -a Nothing",
       "Work\r\n\tapp.exe [MAX]\r\n",
       {"Nothing was not found !"},
       1,
       0},
      {"no tree file", "L.exe -a Work", "", {"Work was not found !"}, 1, 0},
      {"a group without entries", "L.exe -a Work", "Work\r\nPlay\r\n\tapp.exe [MAX]\r\n", {}, 0, 0},
      // A place that is no place stops the arrangement there, as it stops the group's run.
      {"a place that is none",
       "L.exe -a Work",
       "Work\r\n\tapp.exe [MIN]\r\n\tapp.exe [AT 1,2]\r\n\tapp.exe [MAX]\r\n",
       {"'1,2' is not a window place: x,y,width,height"},
       1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    if (!c.tree.empty()) f.files.files[kTreeFile] = c.tree;
    f.desktop.programs = {{7, "C:\\Apps\\app.exe"}};
    f.desktop.Show(0x21, 7, {kWhereItStands, WindowShow::Normal});
    f.desktop.Show(0x22, 7, {kWhereItStands, WindowShow::Normal});
    EXPECT_EQ(f.program.StartUp(c.commandLine), c.exitCode);
    EXPECT_EQ(f.Boxes(), c.boxes);
    EXPECT_EQ(f.desktop.placed.size(), c.placed);
    EXPECT_EQ(Starts(f.log), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace launchor
