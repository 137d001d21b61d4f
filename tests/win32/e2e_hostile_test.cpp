// Hostile text through the whole program: huge, binary and tricky tree files, list files and
// group names. No crash, no hang, the specified result.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "win32/launchor_run.hpp"
#include "win32/watcher.hpp"

namespace launchor::testing {
namespace {

using Labels = std::vector<std::string>;

// Runs Launchor with the arguments and answers the one box that is expected, or none.
void ExpectRun(Launchor& launchor, const std::string& arguments, DWORD exitCode,
               const std::string& boxPrefix = "") {
  launchor.Start(arguments);
  std::optional<BoxWatcher> watcher;
  if (!boxPrefix.empty())
    watcher.emplace(IDOK, 1, std::function<void()>{}, kDeadline, launchor.Process());
  EXPECT_EQ(launchor.WaitForExit(), exitCode);
  if (watcher) {
    const std::optional<SeenBox> box = watcher->Result();
    ASSERT_TRUE(box.has_value()) << "no box";
    EXPECT_EQ(box->text.substr(0, boxPrefix.size()), boxPrefix);
  }
}

TEST(LaunchorHostile, TenMegabyteTreeFileOnOneLine) {
  Launchor launchor;
  const std::string tree = "G" + std::string(10 * 1024 * 1024, 'x');
  launchor.Folder().Write("Launchor.LNR", tree);
  ExpectRun(launchor, "-e Nothing", 1, "Nothing was not found !");
  EXPECT_EQ(launchor.Folder().Read("Launchor.LNR").size(), tree.size());
}

// Binary garbage as a tree file, and after it a group Work that starts the probe. The text ends
// at its first NUL; every line before it is a node, whatever its bytes.
TEST(LaunchorHostile, BinaryGarbageTreeFile) {
  struct Case {
    std::uint32_t seed;
    bool nulsKept;
    std::size_t firstNul;
    DWORD exitCode;
    const char* box;
  } cases[] = {
      // A few lines before the NUL, none beginning with a TAB or a blank: groups of names no one
      // types, and Work behind the end.
      {1, true, 102, 1, "Work was not found !"},
      {2, true, 52, 1, "Work was not found !"},
      {3, true, 409, 1, "Work was not found !"},
      // Each NUL made 0x01: some 1550 lines of code-page text, groups with a dozen entries among
      // them, none more than one level below the line before it, and then Work, which runs.
      {1, false, std::string::npos, 0, ""},
      {2, false, std::string::npos, 0, ""},
      {3, false, std::string::npos, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seed) + (c.nulsKept ? " with its NULs" : " without NULs"));
    std::string garbage;
    for (std::uint32_t state = c.seed, i = 0; i < 200000; ++i) {
      state = state * 1664525u + 1013904223u;
      const char byte = static_cast<char>(state >> 24);
      garbage += byte == '\0' && !c.nulsKept ? '\x01' : byte;
    }
    ASSERT_EQ(garbage.find('\0'), c.firstNul);
    Launchor launchor;
    launchor.Folder().Write("Launchor.LNR",
                            garbage + "\r\nWork\r\n\t" + launchor.Entry("work") + "\r\n");
    ExpectRun(launchor, "-e Work", c.exitCode, c.box);
    if (c.exitCode == 0) {
      EXPECT_EQ(launchor.Started(1), Labels{"work"});
    }
  }
}

TEST(LaunchorHostile, LevelJumpAtTheLastOfHundredThousandLines) {
  Launchor launchor;
  std::string tree = "Other\r\n";
  for (int line = 0; line < 99998; ++line) tree += "\tline " + std::to_string(line) + "\r\n";
  tree += "\t\t\tjump\r\n";
  launchor.Folder().Write("Launchor.LNR", tree);
  ExpectRun(launchor, "-e Work", 1, "Invalid level (3) for item \"jump\"");
}

TEST(LaunchorHostile, GroupNamesThatLookLikeSwitchesOrDirectives) {
  const std::pair<const char*, const char*> groups[] = {
      {"-", "dash"}, {"&", "amp"}, {"&&", "ampamp"}, {"%s %d", "directives"}, {"-e", "switch"}};
  for (const auto& [name, label] : groups) {
    SCOPED_TRACE(name);
    Launchor launchor;
    std::string tree;
    for (const auto& [other, otherLabel] : groups) {
      tree += std::string(other) + "\r\n\t" + launchor.Entry(otherLabel) + "\r\n";
    }
    launchor.Folder().Write("Launchor.LNR", tree);
    ExpectRun(launchor, std::string("-e \"") + name + "\"", 0);
    EXPECT_EQ(launchor.Started(1), Labels{label});
  }
}

TEST(LaunchorHostile, EntryLinesOfHundredThousandCharacters) {
  Launchor launchor;
  const std::string parameters(100000, 'p');
  const std::string target(100000, 'x');
  launchor.Folder().Write("list.txt", launchor.Entry(parameters) + "\r\n" + target + "\r\n");
  // Wine shows a box whose text is this long without any text: the box itself is the report.
  launchor.Start("list.txt");
  BoxWatcher watcher(IDOK, 1, {}, kDeadline, launchor.Process());
  EXPECT_EQ(launchor.WaitForExit(), 1u);  // the target that could not start
  const std::optional<SeenBox> box = watcher.Result();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, "Launchor");
  EXPECT_TRUE(box->text.empty() || box->text.substr(0, 500) == std::string(500, 'x'));
  EXPECT_EQ(launchor.Started(1), Labels{std::string(255, 'p')});
}

}  // namespace
}  // namespace launchor::testing
