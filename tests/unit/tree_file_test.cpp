#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_files.hpp"
#include "groups/group_tree.hpp"
#include "groups/tree_file.hpp"
#include "platform/exceptions.hpp"

namespace launchor {
namespace {

using fakes::FakeFileSystem;

// The tree as its file would hold it, with "|" for each line end.
std::string Dump(const GroupTree& tree) {
  std::string text = TreeText(tree);
  std::string dump;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      dump += '|';
      ++i;
    } else {
      dump += text[i];
    }
  }
  return dump;
}

TEST(TreeFile, ReaderRules) {
  struct Case {
    const char* name;
    std::string text;
    std::string tree;
  } cases[] = {
      {"empty file", "", ""},
      {"CR LF", "Work\r\n\tEditor\r\n\tMail\r\nPlay\r\n\tChess\r\n",
       "Work|\tEditor|\tMail|Play|\tChess|"},
      {"LF alone", "Work\n\tA\nPlay\n", "Work|\tA|Play|"},
      {"CR alone", "Work\r\tA\rPlay", "Work|\tA|Play|"},
      {"LF CR adds an empty group", "Work\n\rPlay", "Work||Play|"},
      {"last line without line end", "Work\r\n\tA", "Work|\tA|"},
      {"deeper level", "Work\n\tA\n\t\tB", "Work|\tA|\t\tB|"},
      {"first line always top-level", "\t\t  Work\n\tA", "Work|\tA|"},
      {"a blank is a level", "Work\n A\n \tB\n", "Work|\tA|\t\tB|"},
      {"climb to an ancestor", "W\n\tA\n\t\tB\n\t\t\tC\n\tD\nP\n\tE",
       "W|\tA|\t\tB|\t\t\tC|\tD|P|\tE|"},
      {"empty line between groups", "Work\n\nPlay\n\tX", "Work||Play|\tX|"},
      {"indented lines behind an empty line", "Work\n\n\tX", "Work||\tX|"},
      {"indentation-only line", "Work\n\t\n \n", "Work|\t|\t|"},
      {"text keeps inner and trailing blanks", "Wo rk \t\n\ta  b\t", "Wo rk \t|\ta  b\t|"},
      {"NUL ends the text", std::string("Work\n\tA\0\nPlay", 13), "Work|\tA|"},
  };
  for (const Case& c : cases) {
    GroupTree tree;
    LoadTreeText(tree, c.text);
    EXPECT_EQ(Dump(tree), c.tree) << c.name;
    EXPECT_FALSE(tree.Updating()) << c.name;
  }
}

TEST(TreeFile, LevelErrorKeepsTheNodesBeforeTheBadLine) {
  struct Case {
    std::string text;
    std::string message;
    std::string tree;
  } cases[] = {
      {"Work\n\t\tA\nPlay", "Invalid level (2) for item \"A\"", "Work|"},
      {"Work\n\tA\n\t\t\t\t%s %d", "Invalid level (4) for item \"%s %d\"", "Work|\tA|"},
  };
  for (const Case& c : cases) {
    GroupTree tree;
    tree.AddChild(nullptr, "old");
    try {
      LoadTreeText(tree, c.text);
      ADD_FAILURE() << "no level error";
    } catch (const ETreeFileError& error) {
      EXPECT_EQ(error.Message(), c.message);
    }
    EXPECT_EQ(Dump(tree), c.tree);
    EXPECT_FALSE(tree.Updating());
  }
}

TEST(TreeFile, FileThatCannotBeOpenedLeavesTheTreeUnchanged) {
  FakeFileSystem files;
  GroupTree tree;
  tree.AddChild(nullptr, "kept");
  files.files["C:\\a.LNR"] = "x";
  files.unreadable.insert("C:\\a.LNR");
  for (const char* path : {"C:\\a.LNR", "C:\\missing.LNR"}) {
    try {
      LoadTreeFile(tree, files, path);
      ADD_FAILURE();
    } catch (const EFOpenError& error) {
      EXPECT_EQ(error.Message(), std::string("Cannot open file ") + path);
    }
  }
  EXPECT_EQ(Dump(tree), "kept|");
}

TEST(TreeFile, SaveAndLoadRoundTrip) {
  const std::string text = "Work\r\n\tEditor [P] a  b \r\n\t\tdeep\r\n\tMail\r\n\r\nPlay\r\n";
  FakeFileSystem files;
  GroupTree tree;
  LoadTreeText(tree, text);
  SaveTreeFile(tree, files, "C:\\T\\L.LNR");
  EXPECT_EQ(files.files.at("C:\\T\\L.LNR"), text);
  EXPECT_EQ(files.writes, 6);  // one write per line
  GroupTree again;
  LoadTreeFile(again, files, "C:\\T\\L.LNR");
  EXPECT_EQ(TreeText(again), text);

  GroupTree empty;
  SaveTreeFile(empty, files, "C:\\T\\L.LNR");
  EXPECT_EQ(files.files.at("C:\\T\\L.LNR"), "");
  EXPECT_EQ(files.files.size(), 1u);  // no temporary file left
}

// A file is saved in the form it was read in.
TEST(TreeFile, ReadInAnyFormAndWrittenBackInIt) {
  using namespace std::string_literals;  // "\0"s keeps its NULs
  struct Case {
    const char* name;
    std::string file;   // as it lies on the disk
    std::string text;   // as it loads, in UTF-8
    std::string saved;  // as it is saved again
  } cases[] = {
      {"ASCII", "Work\r\n\ta.exe\r\n", "Work\r\n\ta.exe\r\n", "Work\r\n\ta.exe\r\n"},
      {"the code page, byte for byte", "Caf\xE9\r\n\tC:\\\xC9t\xE9\\a.exe\r\n",
       "Café\r\n\tC:\\Été\\a.exe\r\n", "Caf\xE9\r\n\tC:\\\xC9t\xE9\\a.exe\r\n"},
      {"UTF-8 beyond the code page", "Работа\r\n\t東京 😀.exe\r\n", "Работа\r\n\t東京 😀.exe\r\n",
       "Работа\r\n\t東京 😀.exe\r\n"},
      {"UTF-8 that the code page holds stays UTF-8", "Café\r\n", "Café\r\n", "Café\r\n"},
      {"a byte-order mark is skipped, and kept", "\xEF\xBB\xBFРабота\r\n", "Работа\r\n",
       "\xEF\xBB\xBFРабота\r\n"},
      {"code-page bytes that are valid UTF-8 stay UTF-8", "Ã©\r\n", "Ã©\r\n", "Ã©\r\n"},
      {"bytes that are not UTF-8 are the code page", "a\x80\xFF\r\n", "a€ÿ\r\n", "a\x80\xFF\r\n"},
      {"UTF-16 LE, as Windows PowerShell writes it", "\xFF\xFEW\0\n\0\t\0\x1F\x04\n\0"s,
       "W\r\n\tП\r\n", "\xFF\xFEW\0\r\0\n\0\t\0\x1F\x04\r\0\n\0"s},
      {"UTF-16 BE", "\xFE\xFF\0W\0\r\0\n"s, "W\r\n", "\xFE\xFF\0W\0\r\0\n"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem files;
    files.files["C:\\Проекты\\L.LNR"] = c.file;
    GroupTree tree;
    TextEncoding encoding = TextEncoding::CodePage;
    LoadTreeText(tree, ReadTreeFile(files, "C:\\Проекты\\L.LNR", &encoding));
    EXPECT_EQ(TreeText(tree), c.text);
    bool modified = true;
    SaveTreeByRule(tree, files, "C:\\Проекты\\L.LNR", "C:\\Проекты\\L.exe", modified, encoding);
    EXPECT_EQ(files.files.at("C:\\Проекты\\L.LNR"), c.saved);
    GroupTree again;
    LoadTreeFile(again, files, "C:\\Проекты\\L.LNR");
    EXPECT_EQ(TreeText(again), c.text);
  }
}

TEST(TreeFile, FailedSaveNeverChangesTheOldFile) {
  struct Case {
    const char* name;
    void (*fault)(FakeFileSystem&);
    std::string message;
  } cases[] = {
      {"read-only file", [](FakeFileSystem& f) { f.readOnlyFiles.insert("C:\\T\\L.LNR"); },
       "Cannot create file C:\\T\\L.LNR"},
      {"read-only folder", [](FakeFileSystem& f) { f.readOnlyFolders.insert("C:\\T\\"); },
       "Cannot create file C:\\T\\L.LNR"},
      {"disk full part-way", [](FakeFileSystem& f) { f.freeBytes = 10; }, "Stream write error"},
      {"disk full at once", [](FakeFileSystem& f) { f.freeBytes = 0; }, "Stream write error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem files;
    files.files["C:\\T\\L.LNR"] = "Old\r\n\tentry\r\n";
    c.fault(files);
    GroupTree tree;
    LoadTreeText(tree, "New\n\tone\n\ttwo\n");
    bool modified = true;
    try {
      SaveTreeByRule(tree, files, "C:\\T\\L.LNR", "C:\\T\\L.exe", modified);
      ADD_FAILURE() << "no error";
    } catch (const EStreamError& error) {
      EXPECT_EQ(error.Message(), c.message);
    }
    EXPECT_TRUE(modified);
    EXPECT_EQ(files.files.at("C:\\T\\L.LNR"), "Old\r\n\tentry\r\n");
    EXPECT_EQ(files.files.size(), 1u);  // no temporary file left behind
  }
}

TEST(TreeFile, SaveRule) {
  struct Case {
    const char* name;
    bool modified;
    std::string treeFileName;
    unsigned driveType;
    bool written;
  } cases[] = {
      {"modified", true, "C:\\T\\L.LNR", 3, true},
      {"not modified", false, "C:\\T\\L.LNR", 3, false},
      {"CD-ROM", true, "C:\\T\\L.LNR", kDriveCdrom, false},
      {"unknown drive type", true, "C:\\T\\L.LNR", 0, true},
      {"no tree file name", true, "", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem files;
    files.driveTypes["C:\\"] = c.driveType;
    GroupTree tree;
    tree.AddChild(nullptr, "Work");
    bool modified = c.modified;
    SaveTreeByRule(tree, files, c.treeFileName, "C:\\T\\L.exe", modified);
    EXPECT_FALSE(modified);
    EXPECT_EQ(files.files.count("C:\\T\\L.LNR"), c.written ? 1u : 0u);
  }
}

TEST(TreeFile, DeepTreesAreWalkedAndFreedWithoutRecursion) {
  // A hand-edited file may nest as deep as it likes: nothing may recurse per level.
  GroupTree tree;
  TreeNode* node = nullptr;
  for (int level = 0; level < 1000000; ++level) node = tree.AddChild(node, "n");
  std::size_t visited = 0;
  std::size_t deepest = 0;
  tree.Walk([&](const TreeNode&, std::size_t level) {
    ++visited;
    deepest = level;
  });
  EXPECT_EQ(visited, 1000000u);
  EXPECT_EQ(deepest, 999999u);
  tree.Delete(tree.First());
  EXPECT_EQ(tree.Count(), 0u);
  for (int level = 0; level < 1000000; ++level) node = tree.AddChild(level ? node : nullptr, "n");
}  // the destructor frees the second chain

}  // namespace
}  // namespace launchor
