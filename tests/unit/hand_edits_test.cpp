// The tree file beside the running program: hand edits followed, both sides kept when both
// changed, the safety copy that guards a failed load, and the save at the session's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/form_fixture.hpp"

namespace launchor {
namespace {

using fakes::Captions;
using fakes::ControllerFixture;
using fakes::FormFixture;
using fakes::kTreeFile;
using fakes::Started;
using fakes::StartInteractive;

constexpr char kStart[] = "Work\r\n\ta.exe\r\n";
constexpr char kHand[] = "Work\r\n\ta.exe\r\nHand\r\n\th.exe\r\n";
constexpr char kBroken[] = "Work\r\n\t\t\tx.exe\r\n";
constexpr char kKept[] = "C:\\Tools\\Launchor (on disk 2026-12-18 09-05-07).LNR";

void RightClick(FormFixture& f) { f.tray.Send(TrayEvent::RightDown); }

// Exit as the window system runs it: an error goes to the application's stop box.
template <class Fixture>
void Exit(Fixture& f) {
  f.application.Dispatch(nullptr, [&] { f.Program().Exit(); });
}

// A group added in the window, before the first.
template <class Fixture>
void ChangeInWindow(Fixture& f) {
  f.dialogs.answers.push_back("Mine");
  f.Program().AddGroup();
}

const std::string kReloadFailed =
    std::string(kTreeFile) + " changed on disk and could not be loaded";
const std::string kKeptBox = std::string(kTreeFile) +
                             " was changed on disk while the window had changes of its own: the "
                             "file as it was on disk is kept as " +
                             kKept;

TEST(HandEdits, TheTreeFileIsFollowed) {
  enum class Disk { Untouched, HandEdit, Touched, Broken, Removed };
  struct Case {
    const char* name;
    Disk disk;
    bool windowChange;
    std::vector<std::string> menuAfterClick;  // the groups of the tray menu
    int boxesAfterClick;                      // and a second click adds none
    const char* fileAfterExit;                // nullptr: no file
    const char* keptCopy;                     // the disk's version kept beside, or nullptr
  } cases[] = {
      {"unchanged", Disk::Untouched, false, {"Work"}, 0, kStart, nullptr},
      {"changed on disk only", Disk::HandEdit, false, {"Work", "Hand"}, 0, kHand, nullptr},
      {"written again with the same text",
       Disk::Touched,
       true,
       {"Work"},
       0,
       "Mine\r\nWork\r\n\ta.exe\r\n",
       nullptr},
      {"changed in the window only",
       Disk::Untouched,
       true,
       {"Work"},
       0,
       "Mine\r\nWork\r\n\ta.exe\r\n",
       nullptr},
      {"both changed", Disk::HandEdit, true, {"Work"}, 0, "Mine\r\nWork\r\n\ta.exe\r\n", kHand},
      {"no longer loads", Disk::Broken, false, {"Work"}, 1, kBroken, nullptr},
      {"no longer loads, then a window change",
       Disk::Broken,
       true,
       {"Work"},
       0,
       "Mine\r\nWork\r\n\ta.exe\r\n",
       kBroken},
      {"removed", Disk::Removed, false, {"Work"}, 1, nullptr, nullptr},
      {"removed, then a window change",
       Disk::Removed,
       true,
       {"Work"},
       0,
       "Mine\r\nWork\r\n\ta.exe\r\n",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    StartInteractive(f, kStart, "-m");
    switch (c.disk) {
      case Disk::Untouched:
        break;
      case Disk::HandEdit:
        f.files.files[kTreeFile] = kHand;
        break;
      case Disk::Touched:
        ++f.files.touches[kTreeFile];
        break;
      case Disk::Broken:
        f.files.files[kTreeFile] = kBroken;
        break;
      case Disk::Removed:
        f.files.files.erase(kTreeFile);
        break;
    }
    if (c.windowChange) ChangeInWindow(f);
    const int writes = f.files.writes;
    RightClick(f);
    RightClick(f);
    std::vector<std::string> groups = Captions(*f.form.TrayMenu());
    groups.resize(groups.size() - 4);  // the separator, Close, the title and Exit
    EXPECT_EQ(groups, c.menuAfterClick);
    ASSERT_EQ(f.windows.boxes.size(), static_cast<std::size_t>(c.boxesAfterClick));
    if (c.boxesAfterClick == 1) {
      EXPECT_EQ(f.Boxes()[0].rfind(kReloadFailed, 0), 0u);
    }
    EXPECT_EQ(f.files.writes, writes) << "nothing is written until the tree is saved";

    f.windows.boxes.clear();
    f.form.ExitLaunchor();
    if (c.fileAfterExit == nullptr) {
      EXPECT_EQ(f.files.files.count(kTreeFile), 0u);
    } else {
      EXPECT_EQ(f.files.files[kTreeFile], c.fileAfterExit);
    }
    if (c.keptCopy == nullptr) {
      EXPECT_EQ(f.files.files.count(kKept), 0u);
      EXPECT_TRUE(f.windows.boxes.empty());
    } else {
      EXPECT_EQ(f.files.files[kKept], c.keptCopy);
      EXPECT_EQ(f.Boxes(), std::vector<std::string>{kKeptBox});
    }
    EXPECT_FALSE(f.Program().Modified());
  }
}

TEST(HandEdits, AWholeReloadIsTheTreeOfTheWindowAndTheLogonRuns) {
  FormFixture f;
  f.registry.logonStarts["Launchor: Hand"] = "x";
  StartInteractive(f, "Work\r\n\ta.exe\r\n", "-m");
  f.form.ShowForm();
  f.form.HideForm();
  f.files.files[kTreeFile] = "Play\r\n\tp.exe\r\n";
  f.form.ActivateLaunchor();
  ASSERT_EQ(f.form.GroupTreeView.Items.Count(), 2u);
  EXPECT_EQ(f.form.GroupTreeView.Items.First()->Text(), "Play");
  EXPECT_FALSE(f.Program().Modified());
  // A group run from the tray follows the file too, even while the menu was open.
  f.files.files[kTreeFile] = "Play\r\n\tq.exe\r\n";
  f.form.HideForm();
  f.menus.choice = 0;
  RightClick(f);
  EXPECT_EQ(Started(f.log), std::vector<std::string>{"q.exe"});
}

TEST(HandEdits, ACommandUnderWayKeepsItsNodes) {
  // While the rename's input box is open, the file changes and the tray menu is opened: the
  // group being renamed stays, and both sides are kept at the save.
  ControllerFixture f;
  StartInteractive(f, kStart, "-m");
  f.program.Tree().SetSelected(f.program.Tree().First());
  f.dialogs.answers.push_back("Office");
  f.dialogs.whileOpen = [&] {
    f.files.files[kTreeFile] = kHand;
    f.program.FollowTreeFile();  // the tray menu opened
  };
  f.program.RenameGroup();
  EXPECT_EQ(f.program.Tree().First()->Text(), "Office");
  Exit(f);
  EXPECT_EQ(f.files.files[kTreeFile], "Office\r\n\ta.exe\r\n");
  EXPECT_EQ(f.files.files[kKept], kHand);
}

TEST(HandEdits, AKeptCopyNeverReplacesAnother) {
  ControllerFixture f;
  StartInteractive(f, kStart, "-m");
  f.files.files[kKept] = "older";
  f.files.files[kTreeFile] = kHand;
  ChangeInWindow(f);
  f.program.Exit();
  EXPECT_EQ(f.files.files[kKept], "older");
  EXPECT_EQ(f.files.files["C:\\Tools\\Launchor (on disk 2026-12-18 09-05-07 2).LNR"], kHand);
}

TEST(HandEdits, NothingIsSavedWhileADiskVersionCannotBeKept) {
  ControllerFixture f;
  StartInteractive(f, kStart, "-m");
  f.files.files[kTreeFile] = kHand;
  f.files.readOnlyFiles.insert(kKept);
  ChangeInWindow(f);
  Exit(f);
  EXPECT_EQ(f.files.files[kTreeFile], kHand);
  ASSERT_EQ(f.windows.boxes.size(), 1u);
  EXPECT_EQ(f.windows.boxes[0].text, std::string(kTreeFile) +
                                         " was changed on disk and could not be kept as " + kKept +
                                         ": the window's changes are not saved !");
  EXPECT_TRUE(f.program.Modified());
}

TEST(HandEdits, WithoutItsSafetyCopyAFailedLoadIsNeverReplaced) {
  ControllerFixture f;
  f.files.readOnlyFiles.insert(std::string(kTreeFile) + ".bak");
  StartInteractive(f, "Work\r\n\ta.exe\r\n\t\t\tlost.exe\r\n", "-m");
  ASSERT_EQ(f.windows.boxes.size(), 1u);  // the load error
  ChangeInWindow(f);
  Exit(f);
  EXPECT_EQ(f.files.files[kTreeFile], "Work\r\n\ta.exe\r\n\t\t\tlost.exe\r\n");
  ASSERT_EQ(f.windows.boxes.size(), 2u);
  EXPECT_EQ(f.windows.boxes[1].text, std::string(kTreeFile) + " is not saved: its safety copy " +
                                         kTreeFile +
                                         ".bak could not be written after a failed load !");
  EXPECT_TRUE(f.program.Modified());

  // Mended by hand meanwhile, the file on disk is kept beside the window's tree.
  f.files.files[kTreeFile] = kHand;
  f.program.Exit();
  EXPECT_EQ(f.files.files[kKept], kHand);
  EXPECT_EQ(f.files.files[kTreeFile], "Mine\r\nWork\r\n\ta.exe\r\n");
}

TEST(HandEdits, TheSessionsEndSavesOrHoldsIt) {
  ControllerFixture f;
  StartInteractive(f, kStart, "-m");
  std::string reason;
  EXPECT_TRUE(f.program.SaveForSessionEnd(reason));  // nothing to save

  ChangeInWindow(f);
  f.files.readOnlyFiles.insert(kTreeFile);
  EXPECT_FALSE(f.program.SaveForSessionEnd(reason));
  EXPECT_EQ(reason, std::string("Launchor could not save the changes to its groups: Cannot create "
                                "file ") +
                        kTreeFile);
  EXPECT_TRUE(f.windows.boxes.empty()) << "no box while the system waits for the answer";
  f.program.ShowSessionSaveFailure();
  EXPECT_EQ(f.view.shown, 1);
  ASSERT_EQ(f.windows.boxes.size(), 1u);
  EXPECT_EQ(f.windows.boxes[0].text, std::string("Cannot create file ") + kTreeFile);
  EXPECT_EQ(f.windows.boxes[0].style.icon, BoxIcon::Stop);
  f.files.readOnlyFiles.clear();

  EXPECT_TRUE(f.program.SaveForSessionEnd(reason));
  EXPECT_EQ(f.files.files[kTreeFile], "Mine\r\nWork\r\n\ta.exe\r\n");
}

// A tree file keeps the form it has on disk: the one it was read in, or the one another program
// wrote it in since.
TEST(HandEdits, TheFileIsSavedInTheFormItHas) {
  ControllerFixture f;
  ICodePage& western = f.files.CodePage();
  const auto in = [&](const std::string& text, TextEncoding encoding) {
    return EncodeFileText(text, western, encoding);
  };
  const std::string cafe = "Caf\xC3\xA9\r\n\ta.exe\r\n";
  StartInteractive(f, in(cafe, TextEncoding::Utf16Le), "-m");
  ChangeInWindow(f);
  f.program.SaveChanges();
  EXPECT_EQ(f.files.files[kTreeFile], in("Mine\r\n" + cafe, TextEncoding::Utf16Le));

  // Written anew by another program in another form: followed, and saved in that form.
  f.files.files[kTreeFile] = in(cafe, TextEncoding::Utf16Be);
  f.program.FollowTreeFile();
  ChangeInWindow(f);
  f.program.SaveChanges();
  EXPECT_EQ(f.files.files[kTreeFile], in("Mine\r\n" + cafe, TextEncoding::Utf16Be));

  // The same text in another form: nothing to follow, and the next save keeps the form.
  f.files.files[kTreeFile] = in("Mine\r\n" + cafe, TextEncoding::Utf8WithMark);
  f.program.FollowTreeFile();
  ChangeInWindow(f);
  f.program.SaveChanges();
  EXPECT_EQ(f.files.files[kTreeFile], in("Mine\r\nMine\r\n" + cafe, TextEncoding::Utf8WithMark));

  // Both sides changed: the disk's version is kept as it was, and the save takes its form.
  const std::string hand = in("Hand\r\n", TextEncoding::Utf16Le);
  f.files.files[kTreeFile] = hand;
  ChangeInWindow(f);
  f.program.SaveChanges();
  EXPECT_EQ(f.files.files[kKept], hand);
  EXPECT_EQ(f.files.files[kTreeFile], in("Mine\r\nMine\r\nMine\r\n" + cafe, TextEncoding::Utf16Le));

  // A file gone is written anew in the form it had.
  f.files.files.erase(kTreeFile);
  ChangeInWindow(f);
  f.program.SaveChanges();
  EXPECT_EQ(f.files.files[kTreeFile],
            in("Mine\r\nMine\r\nMine\r\nMine\r\n" + cafe, TextEncoding::Utf16Le));
}

// A file that changed on disk and cannot be read now (another program holds it) holds what that
// program wrote: it is not replaced, and the window's changes wait for the next save, which keeps
// it beside them once it can be read. A file that is gone holds nothing, and is written anew.
TEST(HandEdits, AFileThatChangedAndCannotBeReadIsNeverReplaced) {
  ControllerFixture f;
  StartInteractive(f, kStart, "-m");
  ChangeInWindow(f);
  f.files.files[kTreeFile] = kHand;
  f.files.unreadable.insert(kTreeFile);
  const std::string refused =
      std::string(kTreeFile) +
      " changed on disk and cannot be read now: the window's changes are not saved, so that the "
      "file is not replaced unseen !";
  Exit(f);
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{refused});
  EXPECT_EQ(f.windows.boxes[0].style.icon, BoxIcon::Stop);
  EXPECT_FALSE(f.application.Terminated());
  EXPECT_TRUE(f.program.Modified());
  std::string reason;
  EXPECT_FALSE(f.program.SaveForSessionEnd(reason));
  EXPECT_EQ(reason, "Launchor could not save the changes to its groups: " + refused);
  EXPECT_EQ(f.files.files[kTreeFile], kHand);
  EXPECT_EQ(f.files.files.count(kKept), 0u);

  f.windows.boxes.clear();
  f.files.unreadable.clear();
  f.program.Exit();
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{kKeptBox});
  EXPECT_EQ(f.files.files[kKept], kHand);
  EXPECT_EQ(f.files.files[kTreeFile], "Mine\r\nWork\r\n\ta.exe\r\n");
  EXPECT_FALSE(f.program.Modified());
}

}  // namespace
}  // namespace launchor
