#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_environment.hpp"
#include "fakes/fake_files.hpp"
#include "fakes/fake_platform.hpp"
#include "launch/entry_image.hpp"

namespace launchor {
namespace {

// The pictures the fake shell gives: see FakeShell.
constexpr int kProgram = 7;  // C:\Tools\edit.exe, a program of its own icon
constexpr int kNotes = 8;    // C:\Docs\notes.txt
constexpr int kLink = 9;     // C:\Links\edit.lnk, a shortcut: its target's icon
constexpr int kFolder = 10;  // C:\Docs, a folder
constexpr int kExeType = 1001;
constexpr int kTxtType = 1002;
constexpr int kNoType = 1000;
constexpr int Stock(StockImage image) { return 2000 + static_cast<int>(image); }

TEST(EntryImages, EachKindOfEntryShowsItsPicture) {
  fakes::CallLog log;
  fakes::FakeShell shell(log);
  shell.fileImages = {{"C:\\Tools\\edit.exe", kProgram},
                      {"C:\\Docs\\notes.txt", kNotes},
                      {"C:\\Links\\edit.lnk", kLink},
                      {"C:\\Docs", kFolder},
                      {"C:\\Program Files\\App\\app.exe", kProgram}};
  fakes::FakeFileSystem files;
  files.driveTypes = {{"N:\\", 4}, {"E:\\", 2}, {"D:\\", 5}, {"Q:\\", 1}, {"R:\\", 6}};
  shell.fileImages["R:\\fast.exe"] = kProgram;
  struct Case {
    const char* line;
    int image;
    bool missing;
  } cases[] = {
      {"C:\\Tools\\edit.exe", kProgram, false},
      {"c:\\Tools\\edit.exe", -1, true},  // the fake file system tells case; Windows does not
      {"C:\\Docs\\notes.txt", kNotes, false},
      {"C:\\Links\\edit.lnk", kLink, false},
      {"C:\\Docs", kFolder, false},
      {"R:\\fast.exe", kProgram, false},  // a RAM disk answers as a fixed one
      // Modifiers, parameters, quotes and blanks are not the target.
      {"  C:\\Tools\\edit.exe [P] C:\\Docs\\other.txt [WAIT] [DELAY 3] +T [MIN] [AT 1,2,3,4]",
       kProgram, false},
      {"\"C:\\Program Files\\App\\app.exe\" [P] -x", kProgram, false},
      {"C:\\Program Files\\App\\app.exe [ADMIN]", kProgram, false},
      // Not there on a local disk: the warning picture.
      {"C:\\Tools\\gone.exe", -1, true},
      {"C:\\Tools\\gone.exe [P] C:\\Tools\\edit.exe", -1, true},
      {"\"C:\\Program Files\\Gone\\app.exe\"", -1, true},
      // Never looked at: a network path or drive, a removable, optical or absent drive, a name
      // the shell looks for, a name with variables, a drive-relative path. Each by its type.
      {"\\\\server\\share\\tool.exe", kExeType, false},
      {"N:\\tool.exe", kExeType, false},
      {"E:\\notes.txt", kTxtType, false},
      {"D:\\setup.exe", kExeType, false},
      {"Q:\\tool.exe", kExeType, false},
      {"notepad.exe", kExeType, false},
      {"notepad", kNoType, false},
      {"%WINDIR%\\notepad.exe", kExeType, false},
      {"C:tool.exe", kExeType, false},
      {"\\Tools\\edit.exe", kExeType, false},
      // Web addresses: the browser's picture; a scheme of one letter is a drive.
      {"https://example.com/a b", Stock(StockImage::WebAddress), false},
      {"FTP://files.example.com", Stock(StockImage::WebAddress), false},
      {"www.example.com", Stock(StockImage::WebAddress), false},
      {"x://odd", kNoType, false},
      {"shell:startup", kNoType, false},
      // A drive substitution, whatever else its line holds; an empty target.
      {"[SUBST X: C:\\Tools]", Stock(StockImage::Drive), false},
      {"C:\\Tools\\gone.exe [SUBST X: C:\\Tools]", Stock(StockImage::Drive), false},
      {" [WAIT] +T", Stock(StockImage::Document), false},
      {"\"\"", Stock(StockImage::Document), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    KnownDrives drives;
    const ShellImage image = LookUpImage(EntryImageKey(c.line), shell, files, drives);
    EXPECT_EQ(image.missing, c.missing);
    EXPECT_EQ(image.index, c.missing ? Stock(StockImage::Warning) : c.image);
  }
}

TEST(EntryImages, EntriesOfOneTargetShareOneLookUp) {
  EXPECT_EQ(EntryImageKey("  C:\\Tools\\edit.exe [P] -x [WAIT]"), "C:\\Tools\\edit.exe");
  EXPECT_EQ(EntryImageKey("\" C:\\Program Files\\app.exe \" [MAX]"), "C:\\Program Files\\app.exe");
  EXPECT_EQ(EntryImageKey("\"C:\\Unclosed\\app.exe"), "C:\\Unclosed\\app.exe");
  EXPECT_EQ(EntryImageKey(" [DELAY 5]"), "");
  EXPECT_EQ(EntryImageKey("[SUBST X: C:\\Tools]"), EntryImageKey("[SUBST Y: D:\\]"));
}

// A node's picture by its level: a group's folder whatever its name, an entry's target at any
// depth (a hand-edited file may hold deeper nodes).
TEST(EntryImages, ANodesKeyIsItsGroupsFolderOrItsTarget) {
  fakes::FakeEnvironment environment{{"TOOLS", "C:\\Tools"}};
  const TargetPaths paths{environment, "C:\\Launchor"};
  struct Case {
    std::size_t level;
    const char* text;
    bool expanded;
    std::string key;
  } cases[] = {
      {0, "Work", false, kGroupImageKey},
      {0, "Work", true, kOpenGroupImageKey},
      {0, "C:\\Tools\\edit.exe", false, kGroupImageKey},
      {0, "", true, kOpenGroupImageKey},
      {1, "C:\\Tools\\edit.exe [P] x", false, "C:\\Tools\\edit.exe"},
      {1, "C:\\Tools\\edit.exe [P] x", true, "C:\\Tools\\edit.exe"},
      {1, "[SUBST X: C:\\Tools]", false, kSubstitutionImageKey},
      {2, "\"C:\\Program Files\\app.exe\" [MAX]", true, "C:\\Program Files\\app.exe"},
      // The target as it starts: the picture of what the tree shows as written.
      {1, "%tools%\\edit.exe [P] %TOOLS%", false, "C:\\Tools\\edit.exe"},
      {1, "\".\\My Tools\\edit.exe\" [MIN]", false, "C:\\Launchor\\My Tools\\edit.exe"},
      {1, "%UNSET%\\edit.exe", false, "C:\\Launchor\\%UNSET%\\edit.exe"},
      {1, "notepad.exe", false, "notepad.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.text);
    EXPECT_EQ(NodeImageKey(c.level, c.text, c.expanded, paths), c.key);
  }
}

// The hint over a node says that an entry's target is gone once its picture says so; a group's
// name is never asked about, since asking starts a look-up.
TEST(EntryImages, TheHintOfAnEntryWhoseTargetIsGone) {
  fakes::FakeEnvironment environment{{"DOCS", "C:\\Docs"}};
  const TargetPaths paths{environment, "C:\\Tools"};
  const std::map<std::string, ShellImage> known = {{"C:\\Tools\\edit.exe", {7}},
                                                   {"C:\\Docs\\gone.txt", {9, true}}};
  struct Case {
    std::size_t level;
    const char* text;
    std::string hint;
    std::vector<std::string> asked;
  } cases[] = {
      {1,
       "C:\\Docs\\gone.txt [WAIT]",
       "Target not found: C:\\Docs\\gone.txt",
       {"C:\\Docs\\gone.txt"}},
      {2, "\"C:\\Docs\\gone.txt\"", "Target not found: C:\\Docs\\gone.txt", {"C:\\Docs\\gone.txt"}},
      {1, "C:\\Tools\\edit.exe", "", {"C:\\Tools\\edit.exe"}},
      {1, "C:\\Tools\\new.exe", "", {"C:\\Tools\\new.exe"}},  // not known yet
      {0, "C:\\Docs\\gone.txt", "", {}},
      {1, "%Docs%\\gone.txt", "Target not found: C:\\Docs\\gone.txt", {"C:\\Docs\\gone.txt"}},
      {1, ".\\edit.exe", "", {"C:\\Tools\\edit.exe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.text);
    std::vector<std::string> asked;
    const std::string hint = EntryHint(
        c.level, c.text,
        [&](const std::string& key) {
          asked.push_back(key);
          const auto found = known.find(key);
          return found != known.end() ? std::optional(found->second) : std::nullopt;
        },
        paths);
    EXPECT_EQ(hint, c.hint);
    EXPECT_EQ(asked, c.asked);
  }
}

TEST(EntryImages, GroupsShowAFolderOpenWhileExpanded) {
  fakes::CallLog log;
  fakes::FakeShell shell(log);
  fakes::FakeFileSystem files;
  KnownDrives drives;
  EXPECT_EQ(LookUpImage(kGroupImageKey, shell, files, drives).index, Stock(StockImage::Folder));
  EXPECT_EQ(LookUpImage(kOpenGroupImageKey, shell, files, drives).index,
            Stock(StockImage::FolderOpen));
}

// A run's look-ups ask the system for each drive's kind once, whatever case its letter is
// written in: a tray menu of many groups on one drive waits for none of them twice.
TEST(EntryImages, EachDriveIsAskedForItsKindOnce) {
  fakes::CallLog log;
  fakes::FakeShell shell(log);
  shell.fileImages = {{"C:\\Tools\\edit.exe", kProgram}};
  fakes::FakeFileSystem files;
  files.driveTypes = {{"N:\\", 4}};
  KnownDrives drives;
  for (const char* key : {"C:\\Tools\\edit.exe", "C:\\Tools\\gone.exe", "c:\\Tools\\gone.exe",
                          "N:\\tool.exe", "n:\\notes.txt", "\\\\server\\share\\tool.exe"}) {
    LookUpImage(key, shell, files, drives);
  }
  EXPECT_EQ(files.driveTypesAsked, (std::vector<std::string>{"C:\\", "N:\\"}));
  EXPECT_EQ(LookUpImage("C:\\Tools\\edit.exe", shell, files, drives).index, kProgram);
  EXPECT_EQ(LookUpImage("N:\\tool.exe", shell, files, drives).index, kExeType);
}

}  // namespace
}  // namespace launchor
