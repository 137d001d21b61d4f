// Launchor.exe from outside: a folder with the program, its tree file or a list file and the
// probe; the program started with an exact command line; what it started read from the probe's
// records, its boxes read and answered by a watcher, its exit code and its files checked.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "launchor_version.hpp"
#include "win32/launchor_run.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"

namespace launchor::testing {
namespace {

using Labels = std::vector<std::string>;

TEST(Launchor, ListFileRunsLineByLine) {
  Launchor launchor;
  // The list mixes line ends on purpose: CR LF, a lone LF and a lone CR each end a line, and a NUL
  // ends the whole list. The NUL is added as a string with an explicit length of 1, since a plain
  // "\0" literal would be taken as an empty C string and add nothing.
  const std::string list = launchor.Entry("crlf") + "\r\n" + launchor.Entry("lf") + "\n" +
                           "x.exe [DELAY -x] +T\n" + launchor.Entry("after bad delay") + "\r" +
                           "C:\\no\\such.exe [P] x\n" + launchor.Entry("last") +
                           std::string("\0", 1) + launchor.Entry("behind NUL") + "\r\n";
  launchor.Folder().Write("list file.txt", list);
  // The file name holds a blank, so it is quoted to stay one argument. The group switch behind it
  // changes nothing here: the labels expected below are all from the list's lines.
  launchor.Start("\"list file.txt\" -e Work");
  // The bad line and the start that failed are each told; the run ends with 1 after them.
  BoxWatcher watcher(IDOK, 2, {}, kDeadline, launchor.Process());
  // The program can only end after the watcher has answered both boxes, so once it has ended both
  // are there to be collected.
  EXPECT_EQ(launchor.WaitForExit(), 1u);
  std::vector<std::string> texts;
  for (const SeenBox& box : watcher.Results()) {
    texts.push_back(box.text);
    EXPECT_EQ(box.caption, "Launchor");
    EXPECT_FALSE(box.icon.empty());  // which icon: see the in-process tests of the same box
  }
  // The texts come in the order of the lines. For "C:\no\such.exe [P] x" the box shows what stands
  // behind the last backslash, the "[P] x" included.
  EXPECT_EQ(texts,
            (Labels{"'-' is not a valid integer value", "such.exe [P] x could not be executed !"}));
  // A bad line costs only itself: "after bad delay" and "last" still run, while "behind NUL" does
  // not.
  EXPECT_EQ(launchor.Started(4), (Labels{"crlf", "lf", "after bad delay", "last"}));
  EXPECT_EQ(launchor.Folder().Files().count("Launchor.LNR"), 0u);  // nothing saved
}

TEST(Launchor, EmptyOrMissingListFileEndsAtOnce) {
  Launchor launchor;
  // No line means nothing to run and nothing to tell, so the exit code is 0. No watcher is set up,
  // as no box is expected.
  launchor.Folder().Write("empty.txt", "");
  launchor.Start("empty.txt");
  EXPECT_EQ(launchor.WaitForExit(), 0u);
}

TEST(Launchor, GroupMode) {
  struct Case {
    const char* name;
    std::string arguments;
    Labels started;
  } cases[] = {
      {"name in any case, deeper levels, first of equal names", "-e wORk -m", {"w1", "deep", "w2"}},
      {"quoted name", "-e \"Two Words\"", {"two"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launchor launchor;
    // The indent gives the level: "w1" is at 1, "deep" at 2, "w2" at 1 again. "two" is indented by
    // one blank instead of a tab and counts as level 1 too. "Work" and "WORK" are equal names when
    // case is ignored, so "wORk" must run the first and leave "second" alone.
    const std::string tree = "Work\r\n\t" + launchor.Entry("w1") + "\r\n\t\t" +
                             launchor.Entry("deep") + "\r\n\t" + launchor.Entry("w2") +
                             "\r\nWORK\r\n\t" + launchor.Entry("second") + "\r\nTwo Words\r\n " +
                             launchor.Entry("two") + "\r\n";
    launchor.Folder().Write("Launchor.LNR", tree);
    launchor.Start(c.arguments);
    EXPECT_EQ(launchor.WaitForExit(), 0u);
    EXPECT_EQ(launchor.Started(c.started.size()), c.started);
    EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), tree);  // never saved
    // The whole folder is compared, so a backup or any other stray file fails the test. The
    // probe's log is taken out first because the started probes write it.
    std::set<std::string> files = launchor.Folder().Files();
    files.erase("probe.log");
    EXPECT_EQ(files, (std::set<std::string>{"Launchor.LNR", "Launchor.exe", "probe.exe"}));
  }
}

TEST(Launchor, GroupModeErrorsAreShownAndEndTheProgram) {
  struct Case {
    const char* name;
    std::string tree;
    std::string message;
    Labels started;
  } cases[] = {
      {"level error", "Work\r\n\t\t\tbad\r\n", "Invalid level (3) for item \"bad\"", {}},
      {"bad delay ends the run",
       "Work\r\n\t@first\r\n\tx.exe [DELAY -x]\r\n\t@never\r\n",
       "'-' is not a valid integer value",
       {"first"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launchor launchor;
    // An entry holds the path of this pass's own folder, which exists only once the Launchor
    // object does. The table therefore carries "@first" and "@never" as marks, replaced here; a
    // tree without them stays as it is.
    std::string tree = c.tree;
    for (const char* label : {"first", "never"}) {
      const std::string marker = std::string("@") + label;
      if (const std::size_t at = tree.find(marker); at != std::string::npos) {
        tree.replace(at, marker.size(), launchor.Entry(label));
      }
    }
    launchor.Folder().Write("Launchor.LNR", tree);
    launchor.Start("-e Work");
    BoxWatcher watcher(IDOK, 1, {}, kDeadline, launchor.Process());
    EXPECT_EQ(launchor.WaitForExit(), 1u);
    const std::optional<SeenBox> box = watcher.Result();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, c.message);
    EXPECT_EQ(box->caption, "Launchor");
    EXPECT_FALSE(box->icon.empty());
    // Unlike a list file, a group stops at the bad delay: "first" has run, "never" must not. With
    // a level error nothing is started at all, since "bad" at level 3 cannot follow "Work" at
    // level 0.
    EXPECT_EQ(launchor.Started(c.started.size()), c.started);
    EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), tree);
    // Group mode leaves no backup of a broken tree file; the interactive mode does, as the next
    // test expects.
    EXPECT_EQ(launchor.Folder().Files().count("Launchor.LNR.bak"), 0u);
  }
}

TEST(Launchor, InteractiveModeWaitsUntilToldToEnd) {
  for (const bool broken : {false, true}) {
    SCOPED_TRACE(broken ? "tree file with a level error" : "good tree file");
    Launchor launchor;
    const std::string tree =
        broken ? "Work\r\n\tline 2\r\n\t\t\tline 3\r\nPlay\r\n" : "Work\r\n\tline 2\r\n";
    launchor.Folder().Write("Launchor.LNR", tree);
    // With +t the program stays interactive although -e names a group, so "Work" must not run.
    launchor.Start("+t -e Work -m");
    if (broken) {
      // The box has to be answered before the search for the window below; the backup is compared
      // with the tree as it was written.
      BoxWatcher watcher(IDOK, 1, {}, kDeadline, launchor.Process());
      const std::optional<SeenBox> box = watcher.Result();
      ASSERT_TRUE(box.has_value());
      EXPECT_EQ(box->text, "Invalid level (3) for item \"line 3\"");
      EXPECT_EQ(launchor.Folder().Read("Launchor.LNR.bak"), tree);
    }
    HWND window = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      // The window is searched by class and title and not by visibility, because -m may leave it
      // hidden.
      return (window = FindProcessWindow(launchor.Process(), "LaunchorForm", kProductTitle)) !=
             nullptr;
    }));
    EXPECT_FALSE(launchor.WaitForExit(0).has_value());  // still running, nothing run
    EXPECT_TRUE(launchor.Started(0).empty());
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    // A close request ends the program with 0 even when the tree file was broken at the start.
    EXPECT_EQ(launchor.WaitForExit(), 0u);
    EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), tree);
  }
}

}  // namespace
}  // namespace launchor::testing
