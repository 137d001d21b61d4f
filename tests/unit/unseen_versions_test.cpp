// Versions of the tree file that the program must never take for the file, nor replace unseen:
// one that holds bytes no text holds, one that another program is half-way through writing, and
// one written between the save's look and its swap.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fakes/form_fixture.hpp"

namespace launchor {
namespace {

using fakes::ControllerFixture;
using fakes::FormFixture;
using fakes::kTreeFile;
using fakes::StartInteractive;

using namespace std::string_literals;

constexpr char kKept[] = "C:\\Tools\\Launchor (on disk 2026-12-18 09-05-07).LNR";
const std::string kNotTextBox = std::string(kTreeFile) +
                                " holds bytes that are not text: the groups show what could be "
                                "read, and the whole file is kept as " +
                                kKept + " before the first save over it !";
const std::string kKeptBox = std::string(kTreeFile) +
                             " was changed on disk while the window had changes of its own: the "
                             "file as it was on disk is kept as " +
                             kKept;

// What a disk that failed part-way leaves: bytes of no kind, the same on every run.
std::string RandomBytes() {
  std::mt19937 generator(38);
  std::string bytes(300, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

template <class Fixture>
void ChangeInWindow(Fixture& f) {
  f.dialogs.answers.push_back("Mine");
  f.Program().AddGroup();
}

TEST(UnseenVersions, AFileOfBytesNoTextHoldsIsKeptWholeBeforeTheFirstSave) {
  struct Case {
    const char* name;
    std::string file;
    bool notText;
  } cases[] = {
      {"a NUL before more groups", "Work\r\n\ta.exe\r\n\0\0\0Play\r\n\tb.exe\r\n"s, true},
      {"NULs at the end", "Work\r\n\ta.exe\r\n\0\0\0\0"s, true},
      {"random bytes", RandomBytes(), true},
      {"a NUL character in UTF-16", "\xFF\xFEW\0o\0r\0k\0\r\0\n\0\0\0P\0"s, true},
      {"a code-page file with accented letters", "Caf\xE9\r\n\tna\xEFve.exe\r\n\f"s, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    StartInteractive(f, c.file, "-m");
    const std::vector<std::string> atStart = f.Boxes();
    if (c.notText) {
      ASSERT_FALSE(atStart.empty());
      EXPECT_EQ(atStart[0], kNotTextBox);
    } else {
      EXPECT_TRUE(atStart.empty());
    }
    // Told once, at the read: looks at the same version say nothing more.
    f.tray.Send(TrayEvent::RightDown);
    f.tray.Send(TrayEvent::RightDown);
    EXPECT_EQ(f.Boxes(), atStart);
    EXPECT_EQ(f.files.files.count(kKept), 0u) << "nothing is kept until a save";

    ChangeInWindow(f);
    f.windows.boxes.clear();
    f.Program().SaveChanges();
    EXPECT_TRUE(f.Boxes().empty()) << "the box at the read said where the copy goes";
    if (c.notText) {
      EXPECT_EQ(f.files.files[kKept], c.file);
    } else {
      EXPECT_EQ(f.files.files.count(kKept), 0u);
    }
    // The copy is made once: the next save replaces the program's own file.
    ChangeInWindow(f);
    f.files.files.erase(kKept);
    f.Program().SaveChanges();
    EXPECT_EQ(f.files.files.count(kKept), 0u);
  }
}

TEST(UnseenVersions, AFileNeverSavedOverIsNeverCopied) {
  ControllerFixture f;
  StartInteractive(f, "Work\r\n\ta.exe\r\n\0Play\r\n"s, "-m");
  f.program.Exit();
  EXPECT_EQ(f.files.files[kTreeFile], "Work\r\n\ta.exe\r\n\0Play\r\n"s);
  EXPECT_EQ(f.files.files.count(kKept), 0u);
}

TEST(UnseenVersions, AVersionThatTurnsUpLaterIsToldAndKeptAsWell) {
  struct Case {
    const char* name;
    std::string file;
    const char* saved;
  } cases[] = {
      {"groups before and after NULs", "Work\r\n\ta.exe\r\nPlay\r\n\0\0\0\0Mail\r\n"s,
       "Mine\r\nWork\r\n\ta.exe\r\nPlay\r\n"},
      // Its text is the one read, but the bytes behind it are not.
      {"NULs and more behind the same text", "Work\r\n\ta.exe\r\n\0\0Mail\r\n"s,
       "Mine\r\nWork\r\n\ta.exe\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    StartInteractive(f, "Work\r\n\ta.exe\r\n", "-m");
    f.files.files[kTreeFile] = c.file;
    f.program.FollowTreeFile();
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{kNotTextBox});
    ChangeInWindow(f);
    f.program.Exit();
    EXPECT_EQ(f.files.files[kKept], c.file);
    EXPECT_EQ(f.files.files[kTreeFile], c.saved);
  }
}

TEST(UnseenVersions, AKeptCopyThatCannotBeMadeHoldsTheSave) {
  ControllerFixture f;
  const std::string cut = "Work\r\n\0Play\r\n"s;
  StartInteractive(f, cut, "-m");
  f.files.readOnlyFiles.insert(kKept);
  ChangeInWindow(f);
  f.windows.boxes.clear();
  f.application.Dispatch(nullptr, [&] { f.program.Exit(); });
  EXPECT_EQ(f.Boxes(),
            std::vector<std::string>{std::string(kTreeFile) +
                                     " holds bytes that are not text and could not be kept as " +
                                     kKept + ": the window's changes are not saved !"});
  EXPECT_EQ(f.files.files[kTreeFile], cut);
  EXPECT_TRUE(f.program.Modified());
}

// A tree of three groups that another program is rewriting: 15 of its bytes are on disk.
constexpr char kThree[] = "Work\r\n\ta.exe\r\nPlay\r\n\tb.exe\r\nMail\r\n\tc.exe\r\n";

TEST(UnseenVersions, AHalfWrittenFileDecidesNothing) {
  FormFixture f;
  StartInteractive(f, kThree, "-m");
  f.files.files[kTreeFile] = std::string(kThree, 15);
  f.files.beingWritten.insert(kTreeFile);
  f.tray.Send(TrayEvent::RightDown);
  EXPECT_EQ(f.Program().GroupNames(), (std::vector<std::string>{"Work", "Play", "Mail"}));
  EXPECT_TRUE(f.Boxes().empty());

  // Done, the writer's version is read at the next look.
  f.files.files[kTreeFile] = "Work\r\n\ta.exe\r\nPlay\r\n\tb.exe\r\n";
  f.files.beingWritten.clear();
  f.tray.Send(TrayEvent::RightDown);
  EXPECT_EQ(f.Program().GroupNames(), (std::vector<std::string>{"Work", "Play"}));
  EXPECT_TRUE(f.Boxes().empty());
}

TEST(UnseenVersions, AFileBeingWrittenAtTheStartIsReadAtTheFirstLook) {
  ControllerFixture f;
  f.files.beingWritten.insert(kTreeFile);
  StartInteractive(f, std::string(kThree, 15), "-m");
  EXPECT_TRUE(f.Boxes().empty());
  EXPECT_TRUE(f.program.GroupNames().empty());
  f.files.files[kTreeFile] = kThree;
  f.files.beingWritten.clear();
  f.program.FollowTreeFile();
  EXPECT_EQ(f.program.GroupNames(), (std::vector<std::string>{"Work", "Play", "Mail"}));
}

TEST(UnseenVersions, ASaveWaitsForAWriterToFinish) {
  ControllerFixture f;
  StartInteractive(f, kThree, "-m");
  ChangeInWindow(f);
  f.files.files[kTreeFile] = std::string(kThree, 15);
  f.files.beingWritten.insert(kTreeFile);
  f.application.Dispatch(nullptr, [&] { f.program.Exit(); });
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{
                           std::string(kTreeFile) +
                           " changed on disk and cannot be read now: the window's changes are not "
                           "saved, so that the file is not replaced unseen !"});
  EXPECT_EQ(f.files.files[kTreeFile], std::string(kThree, 15));
  EXPECT_TRUE(f.program.Modified());

  f.windows.boxes.clear();
  f.files.files[kTreeFile] = "Theirs\r\n";
  f.files.beingWritten.clear();
  f.program.Exit();
  EXPECT_EQ(f.files.files[kKept], "Theirs\r\n");
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{kKeptBox});
}

// Another program writes the file after the save looked at it: the swap itself sees it.
TEST(UnseenVersions, AVersionWrittenDuringTheSaveIsKeptBeside) {
  struct Case {
    const char* name;
    bool fileAtStart;
  } cases[] = {{"over a file", true}, {"where there was none", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    StartInteractive(f, c.fileAtStart ? "Work\r\n\ta.exe\r\n" : "", "-m");
    ChangeInWindow(f);
    f.files.beforeSwap = [&] { f.files.files[kTreeFile] = "Theirs\r\n"; };
    f.program.SaveChanges();
    EXPECT_EQ(f.files.files[kKept], "Theirs\r\n");
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{kKeptBox});
    EXPECT_EQ(f.files.files[kTreeFile].rfind("Mine\r\n", 0), 0u);
    EXPECT_FALSE(f.program.Modified());
  }
}

}  // namespace
}  // namespace launchor
