// Keyboard shortcuts: which combinations may be one, the file beside the program, and the
// program's use of them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/logon_runs.hpp"
#include "app/shortcut_keys.hpp"
#include "fakes/controller_fixture.hpp"
#include "fakes/form_fixture.hpp"
#include "platform/text.hpp"

namespace launchor {
namespace {

using fakes::ControllerFixture;
using fakes::FormFixture;
using fakes::Started;
using fakes::StartInteractive;
using Reply = fakes::FakeDialogSystem::ShortcutReply;

// Every test that gives the program a shortcuts file puts it under this path, and the boxes that
// complain about the file name it in full.
constexpr char kKeysFile[] = "C:\\Tools\\Launchor.keys";
constexpr char kHeader[] =
    "; Launchor's keyboard shortcuts, one a line: the keys, \"=\", the group's name.\r\n"
    "; \"menu = keys\" pops the tray group menu up.\r\n";

// A text that is no combination has no value, and value() then throws: a slip in a table stops the
// test instead of passing as an empty combination.
KeyCombination Keys(const char* text) { return ParseCombination(text).value(); }

// F12 is refused with any modifiers and has its own reason, even alone, where it is a function
// key. The system's combinations are matched with their modifiers: Alt+Tab and Alt+Shift+Tab are
// refused, while Ctrl+Alt+Tab may be used.
TEST(Shortcuts, WhichCombinationsMayBeOne) {
  const struct {
    const char* keys;
    ShortcutProblem problem;
  } cases[] = {
      {"Ctrl+Alt+W", ShortcutProblem::None},
      {"Ctrl+1", ShortcutProblem::None},
      {"Alt+Shift+PageUp", ShortcutProblem::None},
      {"F7", ShortcutProblem::None},
      {"Shift+F24", ShortcutProblem::None},
      {"W", ShortcutProblem::NeedsCtrlOrAlt},
      {"Shift+W", ShortcutProblem::NeedsCtrlOrAlt},
      {"Enter", ShortcutProblem::NeedsCtrlOrAlt},
      {"F12", ShortcutProblem::F12},
      {"Ctrl+Alt+F12", ShortcutProblem::F12},
      {"Alt+Tab", ShortcutProblem::TheSystems},
      {"Alt+Shift+Tab", ShortcutProblem::TheSystems},
      {"Alt+F4", ShortcutProblem::TheSystems},
      {"Alt+Esc", ShortcutProblem::TheSystems},
      {"Alt+Space", ShortcutProblem::TheSystems},
      {"Ctrl+Esc", ShortcutProblem::TheSystems},
      {"Ctrl+Alt+Delete", ShortcutProblem::TheSystems},
      {"Ctrl+Alt+Tab", ShortcutProblem::None},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckShortcut(Keys(c.keys)), c.problem) << c.keys;
}

// Reading is lenient on case, blanks, the order of modifiers and line ends: "  alt+ctrl+w=Work  "
// gives Ctrl+Alt+W for Work. The first "=" ends the keys, so "F7 = Mail = Post" names the group
// "Mail = Post".
TEST(Shortcuts, TheFileAsAPersonWritesIt) {
  const struct {
    const char* name;
    std::string text;
    std::optional<std::string> menu;
    std::vector<std::pair<std::string, std::string>> groups;  // keys, group
    // In the order of the file. The first valid line wins: "Ctrl+Alt+W = Games" fails as Work has
    // that key, and "Ctrl+Alt+X = work" as Work, whatever its case, has one already. "menu =
    // Ctrl+Alt+W" fails too and does not count as the menu's line, so Ctrl+Alt+M is taken and
    // Ctrl+Alt+N is the one too many.
    std::vector<std::string> unreadable;
  } cases[] = {
      {"as written",
       std::string(kHeader) + "menu = Ctrl+Alt+L\r\nCtrl+Alt+W = Work\r\n",
       "Ctrl+Alt+L",
       {{"Ctrl+Alt+W", "Work"}},
       {}},
      {"by hand",
       "  alt+ctrl+w=Work  \n\n;note\nF7 = Mail = Post\nMENU=ctrl+shift+m\n",
       "Ctrl+Shift+M",
       {{"Ctrl+Alt+W", "Work"}, {"F7", "Mail = Post"}},
       {}},
      {"a name in any script", "Ctrl+2 = Работа 😀\r\n", std::nullopt, {{"Ctrl+2", "Работа 😀"}}, {}},
      {"broken lines are left out, the others read",
       "Ctrl+Alt+W = Work\nW = Play\nCtrl+Q\nCtrl+Alt+W = Games\nCtrl+Alt+X = work\n"
       "Ctrl+Alt+Y =\nF12 = Debug\nmenu = Ctrl+Alt+W\nmenu = Ctrl+Alt+M\nmenu = Ctrl+Alt+N\n"
       "Alt+Tab = Switch\n= Nothing\n\xFF\xFE = Bytes\n",
       "Ctrl+Alt+M",
       {{"Ctrl+Alt+W", "Work"}},
       {"W = Play", "Ctrl+Q", "Ctrl+Alt+W = Games", "Ctrl+Alt+X = work",
        "Ctrl+Alt+Y =", "F12 = Debug", "menu = Ctrl+Alt+W", "menu = Ctrl+Alt+N", "Alt+Tab = Switch",
        "= Nothing", "\xFF\xFE = Bytes"}},
      {"empty", "", std::nullopt, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ShortcutsRead read = ReadShortcuts(c.text);
    // No menu key and an empty text compare equal here, so a row with nullopt expects none.
    EXPECT_EQ(read.shortcuts.menu ? CombinationText(*read.shortcuts.menu) : "",
              c.menu.value_or(""));
    std::vector<std::pair<std::string, std::string>> groups;
    for (const GroupShortcut& shortcut : read.shortcuts.groups) {
      groups.emplace_back(CombinationText(shortcut.keys), shortcut.group);
    }
    EXPECT_EQ(groups, c.groups);
    EXPECT_EQ(read.unreadable, c.unreadable);
    // What is written reads back the same, every line of the file kept as it was.
    const std::string written = ShortcutsText(read.shortcuts);
    const ShortcutsRead again = ReadShortcuts(written);
    EXPECT_TRUE(again.shortcuts.SameKeys(read.shortcuts));
    // Lines that could not be read are written back as well, so a second reading reports the same
    // ones.
    EXPECT_EQ(again.unreadable, read.unreadable);
    // The empty row is left out, as a file that had no line may get the header when written.
    if (!c.text.empty()) {
      // Compared line by line, since writing turns a bare "\n" into "\r\n" and the rows use both.
      EXPECT_EQ(SplitLines(written), SplitLines(c.text));
    }
  }
}

TEST(Shortcuts, AWriteChangesOnlyTheLinesOfShortcutsThatChanged) {
  // The file is untidy on purpose: odd blanks and case, an empty line, the unreadable "Ctrl+Q",
  // one bare "\n" and a last line without an end. A write may put the line ends right but must
  // keep the rest.
  const std::string file =
      "; my keys\r\n  alt+ctrl+w=Work  \r\n\r\nCtrl+Q\r\nmenu = ctrl+alt+l\n"
      "Ctrl+Alt+P = Play\r\n; the end";
  const std::string work = "  alt+ctrl+w=Work  \r\n";
  const std::string menu = "menu = ctrl+alt+l\r\n";
  const std::string play = "Ctrl+Alt+P = Play\r\n";
  // The file as written, with the three shortcuts' lines as given.
  const auto around = [](const std::string& workLine, const std::string& menuLine,
                         const std::string& playLine, const std::string& added = {}) {
    // The unreadable line and the notes stand fixed here, so every row also checks that they
    // survive. A removed shortcut is passed as an empty text, and its line goes without leaving a
    // blank one.
    return "; my keys\r\n" + workLine + "\r\nCtrl+Q\r\n" + menuLine + playLine + "; the end\r\n" +
           added;
  };
  const struct {
    const char* name;
    std::function<void(Shortcuts&)> change;
    // A changed line keeps its place but is written anew in the standard form. Set("work", ...)
    // finds Work whatever the case and keeps the name as the file has it, giving "Ctrl+Alt+X =
    // Work"; the new name " Office " loses its outer blanks.
    std::string after;
  } cases[] = {
      {"nothing", [](Shortcuts&) {}, around(work, menu, play)},
      {"a group's key", [](Shortcuts& s) { s.Set("work", Keys("Ctrl+Alt+X")); },
       around("Ctrl+Alt+X = Work\r\n", menu, play)},
      {"a group's key removed", [](Shortcuts& s) { s.Remove("Work"); }, around("", menu, play)},
      {"a group renamed", [](Shortcuts& s) { s.Rename("Work", " Office "); },
       around("Ctrl+Alt+W = Office\r\n", menu, play)},
      // The file cannot name a group of blanks alone: such a name holds no shortcut.
      {"a group renamed to blanks", [](Shortcuts& s) { s.Rename("Work", " "); },
       around("", menu, play)},
      {"a group of blanks alone", [](Shortcuts& s) { s.Set(" ", Keys("Ctrl+Alt+B")); },
       around(work, menu, play)},
      {"the menu's key", [](Shortcuts& s) { s.menu = Keys("Ctrl+Alt+M"); },
       around(work, "menu = Ctrl+Alt+M\r\n", play)},
      {"the menu's key removed", [](Shortcuts& s) { s.menu.reset(); }, around(work, "", play)},
      {"a new one comes last", [](Shortcuts& s) { s.Set("Mail", Keys("Ctrl+Alt+N")); },
       around(work, menu, play, "Ctrl+Alt+N = Mail\r\n")},
      {"one removed and set again comes last",
       [](Shortcuts& s) {
         // Remove gives up the line and its place, so the same key set again is added after "; the
         // end" and does not return to where it was.
         s.Remove("Play");
         s.Set("Play", Keys("Ctrl+Alt+P"));
       },
       around(work, menu, "", play)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew for each row, so that no change carries over into the next.
    Shortcuts shortcuts = ReadShortcuts(file).shortcuts;
    c.change(shortcuts);
    EXPECT_EQ(ShortcutsText(shortcuts), c.after);
  }
  // A line left out as a second key of a group, or a key taken twice, would come to life when
  // the first goes: it stays, as a note.
  Shortcuts twice =
      ReadShortcuts("Ctrl+Alt+W = Play\r\nCtrl+Alt+P = Play\r\nCtrl+Alt+P = Mail\r\n").shortcuts;
  // Play holds Ctrl+Alt+W, so its second line was left out and Ctrl+Alt+P went to Mail. With the
  // first line gone, the second would be valid at the next reading and take Ctrl+Alt+P from Mail;
  // the "; " in front prevents that.
  twice.Remove("Play");
  EXPECT_EQ(ShortcutsText(twice), "; Ctrl+Alt+P = Play\r\nCtrl+Alt+P = Mail\r\n");
  twice = ReadShortcuts("Ctrl+Alt+W = Play\r\nCtrl+Alt+W = Mail\r\n").shortcuts;
  twice.Remove("Play");
  // Mail's line was left out because Play had the key. It became a note when Play went, so Work
  // can take Ctrl+Alt+W without a clash at the next reading.
  twice.Set("Work", Keys("Ctrl+Alt+W"));
  EXPECT_EQ(ShortcutsText(twice), "; Ctrl+Alt+W = Mail\r\nCtrl+Alt+W = Work\r\n");

  // A file that had no line starts with a note on its form.
  Shortcuts none = ReadShortcuts("").shortcuts;
  none.Set("Work", Keys("Ctrl+Alt+W"));
  EXPECT_EQ(ShortcutsText(none), std::string(kHeader) + "Ctrl+Alt+W = Work\r\n");
}

// The interactive program on a tree, with a shortcuts file beside it (none when empty).
void Start(ControllerFixture& f, const std::string& tree, const std::string& keys,
           const std::string& arguments = "-m") {
  // Must come before the start, which reads the file and registers its keys.
  if (!keys.empty()) f.files.files[kKeysFile] = keys;
  StartInteractive(f, tree, arguments);
}

// An answer is checked as a whole before anything changes: a refused one gives one box and leaves
// the file and the registered keys as they were. The group's key is compared with the menu key of
// the same answer, not the old one, so Work may take Ctrl+Alt+L when the menu moves to Ctrl+Alt+M.
TEST(Shortcuts, SetThroughTheDialog) {
  const std::string tree = "Work\r\n\tw.exe\r\nPlay\r\n\tp.exe\r\n";
  const std::string keys = "Ctrl+Alt+P = Play\r\nmenu = Ctrl+Alt+L\r\n";
  const struct {
    const char* name;
    std::optional<Reply> reply;  // none: Cancel
    std::vector<KeyCombination> heldElsewhere;
    // An empty text also stands for "nothing was changed", so the view must not be told of new
    // shortcuts in such a row.
    std::string fileAfter;  // empty: unchanged
    std::vector<std::string> boxes;
  } cases[] = {
      {"a new shortcut",
       Reply{ShortcutAnswer::Ok, Keys("Ctrl+Alt+W"), Keys("Ctrl+Alt+L")},
       {},
       "Ctrl+Alt+P = Play\r\nmenu = Ctrl+Alt+L\r\nCtrl+Alt+W = Work\r\n",
       {}},
      {"a function key alone",
       Reply{ShortcutAnswer::Ok, Keys("F7"), Keys("Ctrl+Alt+L")},
       {},
       "Ctrl+Alt+P = Play\r\nmenu = Ctrl+Alt+L\r\nF7 = Work\r\n",
       {}},
      {"the menu's key changed and the group's set",
       Reply{ShortcutAnswer::Ok, Keys("Ctrl+Alt+W"), Keys("Ctrl+Shift+M")},
       {},
       "Ctrl+Alt+P = Play\r\nmenu = Ctrl+Shift+M\r\nCtrl+Alt+W = Work\r\n",
       {}},
      {"the menu's key removed",
       Reply{ShortcutAnswer::Ok, {}, {}},
       {},
       "Ctrl+Alt+P = Play\r\n",
       {}},
      {"cancelled", std::nullopt, {}, "", {}},
      {"another group's",
       Reply{ShortcutAnswer::Ok, Keys("Ctrl+Alt+P"), Keys("Ctrl+Alt+L")},
       {},
       "",
       {"Ctrl+Alt+P is already the shortcut key of Play !"}},
      {"the menu's",
       Reply{ShortcutAnswer::Ok, Keys("Ctrl+Alt+L"), Keys("Ctrl+Alt+L")},
       {},
       "",
       {"Ctrl+Alt+L is already the shortcut key of the group menu !"}},
      {"one new combination for the group and the menu",
       Reply{ShortcutAnswer::Ok, Keys("Ctrl+Alt+Q"), Keys("Ctrl+Alt+Q")},
       {},
       "",
       {"Ctrl+Alt+Q is already the shortcut key of the group menu !"}},
      {"the group takes the key the menu lets go",
       Reply{ShortcutAnswer::Ok, Keys("Ctrl+Alt+L"), Keys("Ctrl+Alt+M")},
       {},
       "Ctrl+Alt+P = Play\r\nmenu = Ctrl+Alt+M\r\nCtrl+Alt+L = Work\r\n",
       {}},
      {"no Ctrl or Alt",
       Reply{ShortcutAnswer::Ok, Keys("Shift+W"), Keys("Ctrl+Alt+L")},
       {},
       "",
       {"Shift+W cannot be a shortcut key: it needs Ctrl or Alt, or is a function key other "
        "than F12 !"}},
      {"F12",
       Reply{ShortcutAnswer::Ok, Keys("Ctrl+F12"), Keys("Ctrl+Alt+L")},
       {},
       "",
       {"Ctrl+F12 cannot be a shortcut key: F12 belongs to debuggers !"}},
      {"the system's",
       Reply{ShortcutAnswer::Ok, Keys("Alt+F4"), Keys("Ctrl+Alt+L")},
       {},
       "",
       {"Alt+F4 cannot be a shortcut key: Windows keeps it for itself !"}},
      {"held by another program",
       Reply{ShortcutAnswer::Ok, Keys("Ctrl+Alt+W"), Keys("Ctrl+Alt+L")},
       {Keys("Ctrl+Alt+W")},
       "",
       {"Ctrl+Alt+W cannot be a shortcut key: another program holds it !"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    Start(f, tree, keys);
    // Set after the start, so that only the registration tried for the dialog's answer can fail.
    f.hotKeys.heldElsewhere = c.heldElsewhere;
    // The dialog must be for the group that holds the selected entry, so "Work" is expected below
    // and not the entry.
    f.program.Tree().SetSelected(f.program.Tree().First()->FirstChild());  // an entry of Work
    f.dialogs.shortcutReplies = {c.reply};
    f.program.EditShortcutKeys();
    // Stops the row here if no dialog was opened, since the next lines read element 0. A refused
    // answer does not open the dialog a second time.
    ASSERT_EQ(f.dialogs.shortcutDialogs.size(), 1u);
    EXPECT_EQ(f.dialogs.shortcutDialogs[0].group, "Work");
    EXPECT_EQ(f.dialogs.shortcutDialogs[0].keys, KeyCombination{});
    EXPECT_EQ(f.dialogs.shortcutDialogs[0].menuKeys, Keys("Ctrl+Alt+L"));
    EXPECT_EQ(f.files.files[kKeysFile], c.fileAfter.empty() ? keys : c.fileAfter);
    EXPECT_EQ(f.Boxes(), c.boxes);
    // The view is told once for an accepted answer, even when both the group's key and the menu's
    // changed.
    EXPECT_EQ(f.view.shortcutsShown, c.fileAfter.empty() ? 0 : 1);
    // What is registered is what the file holds.
    std::vector<KeyCombination> registered;
    for (const auto& [id, combination] : f.hotKeys.registered) registered.push_back(combination);
    std::vector<KeyCombination> held;
    // The menu's key goes first, then the groups in the order of the list: the comparison below
    // depends on order, so registration has to follow the same one.
    if (f.program.ShortcutKeys().menu) held.push_back(*f.program.ShortcutKeys().menu);
    for (const GroupShortcut& shortcut : f.program.ShortcutKeys().groups) {
      held.push_back(shortcut.keys);
    }
    // Holds for refused answers too: when another program has Ctrl+Alt+W, the keys registered
    // before must still be there, and no others.
    EXPECT_EQ(registered, held);
  }
}

TEST(Shortcuts, RemovedThroughTheDialog) {
  ControllerFixture f;
  Start(f, "Work\r\nPlay\r\n", "Ctrl+Alt+W = Work\r\nCtrl+Alt+P = Play\r\n");
  f.program.Tree().SetSelected(f.program.Tree().First());
  f.dialogs.shortcutReplies = {Reply{ShortcutAnswer::Remove, {}, {}}};
  f.program.EditShortcutKeys();
  EXPECT_EQ(f.dialogs.shortcutDialogs[0].keys, Keys("Ctrl+Alt+W"));
  // The whole line goes, and the other group's line is untouched.
  EXPECT_EQ(f.files.files[kKeysFile], "Ctrl+Alt+P = Play\r\n");
  // The key must be given up to the system as well as taken out of the file.
  EXPECT_FALSE(f.hotKeys.Press(Keys("Ctrl+Alt+W")));
  EXPECT_TRUE(f.hotKeys.Press(Keys("Ctrl+Alt+P")));
}

TEST(Shortcuts, APressRunsTheGroupAsATrayPickDoes) {
  ControllerFixture f;
  // The shortcut says "work" and the tree "Work": a group is found whatever the case.
  Start(f, "Work\r\n\ta.exe\r\n\tb.exe +T\r\n", "Ctrl+Alt+W = work\r\nmenu = Ctrl+Alt+L\r\n");
  // A hand edit meanwhile is followed first.
  f.files.files[fakes::kTreeFile] = "Work\r\n\tc.exe +T\r\n";
  EXPECT_TRUE(f.hotKeys.Press(Keys("Ctrl+Alt+W")));
  // Only c.exe was started, so the press read the changed tree before it ran the group; a.exe and
  // b.exe were in the tree of the start.
  EXPECT_EQ(Started(f.log), std::vector<std::string>{"c.exe"});
  EXPECT_TRUE(f.application.Terminated());
  EXPECT_TRUE(f.hotKeys.Press(Keys("Ctrl+Alt+L")));
  // Exactly one menu, from the second press: the group's own key runs the group and pops nothing
  // up.
  EXPECT_EQ(f.view.groupMenus, 1);
}

TEST(Shortcuts, ShortcutsFollowTheirGroups) {
  const std::string keys = "Ctrl+Alt+W = Work\r\nCtrl+Alt+P = Play\r\n";
  ControllerFixture f;
  // Two groups share the name Play, and a shortcut knows its group by name only.
  Start(f, "Work\r\nPlay\r\nPlay\r\n", keys);
  GroupTree& tree = f.program.Tree();
  // Yes to the question that each of the two removals asks.
  f.windows.answer = BoxAnswer::Yes;
  tree.SetSelected(tree.First()->NextSibling());
  f.program.RemoveGroup();  // another Play is left
  // Ctrl+Alt+P still has a Play to run, so the file stays as it is. Only the removal of the last
  // group of that name takes the line out.
  EXPECT_EQ(f.files.files[kKeysFile], keys);
  tree.SetSelected(tree.First());
  f.dialogs.answers = {"Office"};
  f.program.RenameGroup();
  EXPECT_EQ(f.files.files[kKeysFile], "Ctrl+Alt+W = Office\r\nCtrl+Alt+P = Play\r\n");
  tree.SetSelected(tree.First()->NextSibling());
  f.program.RemoveGroup();
  EXPECT_EQ(f.files.files[kKeysFile], "Ctrl+Alt+W = Office\r\n");
  EXPECT_FALSE(f.hotKeys.Press(Keys("Ctrl+Alt+P")));
  // Two questions for two removals; changing the shortcuts along with their groups shows no box of
  // its own.
  EXPECT_EQ(f.Boxes(), std::vector<std::string>(2, "Remove GROUP :  Play ?"));
}

// The keys and logon runs of groups that are not in the tree are kept, and listed in the dialog,
// where the user removes those they no longer want, with OK.
TEST(Shortcuts, StraysAreListedInTheDialogAndRemovedThere) {
  const std::string keys = "Ctrl+Alt+W = Work\r\nCtrl+Alt+G = Gone\r\nCtrl+Alt+H = Hidden\r\n";
  // Logon runs come first, then the keys in the order of the file. The checks in a reply go by
  // this order: {true, true, false} removes the logon run and the key of Gone and keeps that of
  // Hidden.
  const std::vector<std::string> listed = {"Logon run of Gone", "Shortcut key Ctrl+Alt+G of Gone",
                                           "Shortcut key Ctrl+Alt+H of Hidden"};
  const struct {
    const char* name;
    std::optional<Reply> reply;
    // Without the menu's line, which is added at the start and in the check. The Remove row leaves
    // the menu key of its reply empty, and that line must stay all the same: Remove reads neither
    // the menu key nor the checks.
    std::string keysAfter;
    std::vector<std::string> logonAfter;
  } cases[] = {
      {"OK removes the checked",
       Reply{ShortcutAnswer::Ok, Keys("Ctrl+Alt+W"), Keys("Ctrl+Alt+L"), {true, true, false}},
       "Ctrl+Alt+W = Work\r\nCtrl+Alt+H = Hidden\r\n",
       {"Work"}},
      {"OK with none checked",
       Reply{ShortcutAnswer::Ok, Keys("Ctrl+Alt+W"), Keys("Ctrl+Alt+L")},
       keys,
       {"Gone", "Work"}},
      {"Remove takes the group's key alone",
       Reply{ShortcutAnswer::Remove, {}, {}, {true, true, true}},
       "Ctrl+Alt+G = Gone\r\nCtrl+Alt+H = Hidden\r\n",
       {"Gone", "Work"}},
      {"cancelled", std::nullopt, keys, {"Gone", "Work"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    // Both runs are in the registry before the program starts, so the rows also show that the
    // start does not drop the one of Gone, which has no group.
    LogonRuns(f.registry, fakes::kExecutable).SetRunAtLogon("Work", true);
    LogonRuns(f.registry, fakes::kExecutable).SetRunAtLogon("Gone", true);
    Start(f, "Work\r\n\tw.exe\r\n", keys + "menu = Ctrl+Alt+L\r\n");
    f.program.Tree().SetSelected(f.program.Tree().First());
    f.dialogs.shortcutReplies = {c.reply};
    f.program.EditShortcutKeys();
    ASSERT_EQ(f.dialogs.shortcutDialogs.size(), 1u);
    EXPECT_EQ(f.dialogs.shortcutDialogs[0].strays, listed);
    EXPECT_EQ(f.files.files[kKeysFile], c.keysAfter + "menu = Ctrl+Alt+L\r\n");
    // Read back through a new LogonRuns, so the result comes from the registry and not from an
    // object's memory.
    EXPECT_EQ(LogonRuns(f.registry, fakes::kExecutable).Groups(), c.logonAfter);
    EXPECT_TRUE(f.Boxes().empty());
  }
  // A group renamed to a name whose key is kept takes that key; its own stays with its old name.
  ControllerFixture f;
  Start(f, "Work\r\n", keys);
  f.program.Tree().SetSelected(f.program.Tree().First());
  f.dialogs.answers = {"Hidden"};
  f.program.RenameGroup();
  // Work becomes Hidden, which already has Ctrl+Alt+H. Carrying Ctrl+Alt+W over would give one
  // group two keys, so the file does not change at all.
  EXPECT_EQ(f.files.files[kKeysFile], keys);
  EXPECT_EQ(f.program.ShortcutShown("Hidden"), "Ctrl+Alt+H");
}

TEST(Shortcuts, TheStartReadsRegistersAndTellsWhatFails) {
  ControllerFixture f;
  // Held before the start, so that the program's first registration of Play's key is the one that
  // fails.
  f.hotKeys.heldElsewhere = {Keys("Ctrl+Alt+P")};
  Start(f, "Work\r\nPlay\r\n",
        "Ctrl+Alt+W = Work\r\nCtrl+Alt+P = Play\r\nCtrl+Alt+G = Gone\r\nnonsense\r\n");
  // The unreadable line is named once, and kept; the shortcut of a group not in the tree is kept
  // too.
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{"These lines of C:\\Tools\\Launchor.keys could not "
                                                "be read and are left out: nonsense"});
  EXPECT_EQ(f.files.files[kKeysFile],
            "Ctrl+Alt+W = Work\r\nCtrl+Alt+P = Play\r\nCtrl+Alt+G = Gone\r\nnonsense\r\n");
  EXPECT_EQ(f.program.ShortcutShown("Work"), "Ctrl+Alt+W");
  // A key that could not be registered is still shown, with the reason in brackets. It gets no
  // box: the only one at the start is for the unreadable line.
  EXPECT_EQ(f.program.ShortcutShown("Play"), "Ctrl+Alt+P (not working: another program holds it)");
  EXPECT_EQ(f.program.ShortcutShown("Gone"), "Ctrl+Alt+G");
  f.program.Tree().SetSelected(f.program.Tree().First()->NextSibling());
  f.program.EditShortcutKeys();
  // The dialog gets the bare reason, without the brackets and "not working" of the text above.
  EXPECT_EQ(f.dialogs.shortcutDialogs[0].keysProblem, "another program holds it");
}

TEST(Shortcuts, AFailedLoadDropsNothing) {
  ControllerFixture f;
  // The bad line stands before Gone, so a load that ends there never sees that group. Its absence
  // must not count as a removal, or its key would be lost.
  Start(f, "Work\r\n\t\t\tbad\r\nGone\r\n", "Ctrl+Alt+G = Gone\r\nCtrl+Alt+X = Elsewhere\r\n");
  EXPECT_EQ(f.files.files[kKeysFile], "Ctrl+Alt+G = Gone\r\nCtrl+Alt+X = Elsewhere\r\n");
  // Both keys are registered, also that of Elsewhere, which the tree file does not name at all.
  EXPECT_EQ(f.hotKeys.registered.size(), 2u);
}

// Launchor.keys changed beside the running program, by hand or by a sync tool, is read again
// before a shortcut is used or written: nothing the user wrote there is lost.
TEST(Shortcuts, TheFileIsFollowed) {
  const std::string tree = "Work\r\n\tw.exe\r\nPlay\r\n\tp.exe\r\n";
  const std::string keys = "; mine\r\nCtrl+Alt+W = Work\r\n";
  const std::string withPlay = keys + "Ctrl+Alt+P = Play\r\n";
  const struct {
    const char* name;
    std::optional<std::string> handEdit;  // none: the file removed
    // What the user does after the hand edit. Nothing tells the program of the edit, so each of
    // these actions has to notice it.
    std::function<void(ControllerFixture&)> then;
    std::vector<std::string> started;
    std::optional<std::string> fileAfter;  // none: no file
    std::vector<std::string> shown;        // the tray menu's keys of the first group and Play
  } cases[] = {
      {"a key added works once the tray menu was opened",
       withPlay,
       [](ControllerFixture& f) {
         // Follows the shortcuts file along with the tree. Ctrl+Alt+P is not registered until this
         // has run, so the press must come after it.
         f.program.FollowTreeFile();
         EXPECT_EQ(f.view.shortcutsShown, 1);
         f.hotKeys.Press(Keys("Ctrl+Alt+P"));
       },
       {"p.exe"},
       withPlay,
       {"Ctrl+Alt+W", "Ctrl+Alt+P"}},
      {"a rename carries its key into the file as it is now",
       withPlay,
       [](ControllerFixture& f) {
         f.program.Tree().SetSelected(f.program.Tree().First());
         f.dialogs.answers = {"Office"};
         // The file is read again first and the new name goes into what was read, so both the note
         // and the line for Play added by hand are kept.
         f.program.RenameGroup();
       },
       {},
       "; mine\r\nCtrl+Alt+W = Office\r\nCtrl+Alt+P = Play\r\n",
       {"Ctrl+Alt+W", "Ctrl+Alt+P"}},
      {"a key given to another group runs that group",
       "Ctrl+Alt+W = Play\r\n",
       [](ControllerFixture& f) { f.hotKeys.Press(Keys("Ctrl+Alt+W")); },
       {"p.exe"},
       "Ctrl+Alt+W = Play\r\n",
       {"", "Ctrl+Alt+W"}},
      {"a key taken out runs nothing",
       "; mine\r\n",
       [](ControllerFixture& f) {
         // The key is still registered from the start, so the press arrives. The file is read
         // before anything runs, Work no longer has the key, and the registration is dropped.
         f.hotKeys.Press(Keys("Ctrl+Alt+W"));
         EXPECT_TRUE(f.hotKeys.registered.empty());
       },
       {},
       "; mine\r\n",
       {"", ""}},
      {"the file removed",
       std::nullopt,
       [](ControllerFixture& f) {
         f.program.FollowTreeFile();
         EXPECT_TRUE(f.hotKeys.registered.empty());
       },
       {},
       std::nullopt,
       {"", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    Start(f, tree, keys);
    if (c.handEdit) {
      f.files.files[kKeysFile] = *c.handEdit;
    } else {
      f.files.files.erase(kKeysFile);
    }
    c.then(f);
    EXPECT_EQ(Started(f.log), c.started);
    if (c.fileAfter) {
      EXPECT_EQ(f.files.files[kKeysFile], *c.fileAfter);
    } else {
      // Asked with count, as operator[] would create the entry that must not be there.
      EXPECT_EQ(f.files.files.count(kKeysFile), 0u);
    }
    // By the first group's present name, since one row renames Work to Office.
    EXPECT_EQ(f.program.ShortcutShown(f.program.Tree().First()->Text()), c.shown[0]);
    EXPECT_EQ(f.program.ShortcutShown("Play"), c.shown[1]);
    // A file that was removed means no shortcuts; it is no error and gives no box.
    EXPECT_TRUE(f.Boxes().empty());
  }
}

TEST(Shortcuts, AHandEditWhileTheDialogIsOpenIsKept) {
  ControllerFixture f;
  Start(f, "Work\r\nPlay\r\n", "Ctrl+Alt+W = Work\r\n");
  f.program.Tree().SetSelected(f.program.Tree().First());
  // Runs while the dialog is up, after the program has read the file to fill it. Writing back what
  // was read then would lose the note and the line for Play.
  f.dialogs.whileOpen = [&] {
    f.files.files[kKeysFile] = "; mine\r\nCtrl+Alt+W = Work\r\nCtrl+Alt+P = Play\r\n";
  };
  f.dialogs.shortcutReplies = {Reply{ShortcutAnswer::Ok, Keys("Ctrl+Alt+X"), {}}};
  f.program.EditShortcutKeys();
  // Only the line of Work changes, in its place, in the file as the hand edit left it.
  EXPECT_EQ(f.files.files[kKeysFile], "; mine\r\nCtrl+Alt+X = Work\r\nCtrl+Alt+P = Play\r\n");
  // The key from the hand edit is registered too, not only the one set in the dialog.
  EXPECT_TRUE(f.hotKeys.Press(Keys("Ctrl+Alt+P")));
}

// A file that is there and cannot be read holds shortcuts the program does not know: it is
// never written over, and is read as soon as it can be.
TEST(Shortcuts, AnUnreadableFileIsNeverWritten) {
  const std::string notWritten =
      "C:\\Tools\\Launchor.keys could not be read: the shortcut keys are not changed !";
  const std::string keys = "; mine\r\nCtrl+Alt+P = Play\r\n";
  {
    SCOPED_TRACE("at the start");
    ControllerFixture f;
    // Marked before the start puts the text in place, so that the very first reading fails.
    f.files.unreadable.insert(kKeysFile);
    Start(f, "Work\r\nPlay\r\n", keys);
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{"C:\\Tools\\Launchor.keys could not be read !"});
    EXPECT_TRUE(f.hotKeys.registered.empty());
    f.program.Tree().SetSelected(f.program.Tree().First());
    // No dialog opens on the first try, so this reply stays queued and serves the second one.
    f.dialogs.shortcutReplies = {Reply{ShortcutAnswer::Ok, Keys("Ctrl+Alt+W"), {}}};
    f.program.EditShortcutKeys();
    // The refusal comes before the dialog, so the user does not fill in an answer that could not
    // be saved.
    EXPECT_EQ(f.Boxes().back(), notWritten);
    EXPECT_TRUE(f.dialogs.shortcutDialogs.empty());
    EXPECT_EQ(f.files.files[kKeysFile], keys);
    // Readable again: the next use reads it, and the change goes into it.
    f.files.unreadable.clear();
    f.program.EditShortcutKeys();
    EXPECT_EQ(f.files.files[kKeysFile], keys + "Ctrl+Alt+W = Work\r\n");
    EXPECT_TRUE(f.hotKeys.Press(Keys("Ctrl+Alt+P")));
    // The failed start and the refused edit gave one box each; the edit that worked adds none.
    EXPECT_EQ(f.Boxes().size(), 2u);
  }
  {
    SCOPED_TRACE("changed on disk, then unreadable");
    ControllerFixture f;
    Start(f, "Work\r\nPlay\r\n", "Ctrl+Alt+W = Work\r\n");
    // The text has to differ from what was read, so that there is a change on disk which the
    // program cannot read.
    f.files.files[kKeysFile] = keys;
    f.files.unreadable.insert(kKeysFile);
    f.program.Tree().SetSelected(f.program.Tree().First());
    f.dialogs.answers = {"Office"};
    f.program.RenameGroup();
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{notWritten});
    // The rename would have written the shortcuts it remembers, with Ctrl+Alt+W for Office, and
    // lost the note and the line for Play.
    EXPECT_EQ(f.files.files[kKeysFile], keys);
    // What was read last is still taken meanwhile.
    EXPECT_EQ(f.hotKeys.registered.size(), 1u);
    f.files.unreadable.clear();
    f.program.FollowTreeFile();
    // The change on disk is picked up although an earlier attempt to read it failed.
    EXPECT_EQ(f.program.ShortcutShown("Play"), "Ctrl+Alt+P");
  }
}

TEST(Shortcuts, OnlyTheInteractiveProgramRegisters) {
  for (const char* commandLine : {"L.exe list.txt", "L.exe -e Work", "L.exe"}) {
    SCOPED_TRACE(commandLine);
    ControllerFixture f;
    f.files.files["list.txt"] = "a.exe\r\n";
    f.files.files[fakes::kTreeFile] = "Work\r\n\ta.exe\r\n";
    // The file holds a good shortcut for a group of the tree, so nothing but the kind of start can
    // keep it from being registered.
    f.files.files[kKeysFile] = "Ctrl+Alt+W = Work\r\n";
    // "L.exe" alone is a second start: it hands over to the program that runs.
    f.instances.heldElsewhere["C:\\TOOLS\\LAUNCHOR.LNR"] = true;
    f.program.StartUp(commandLine);
    EXPECT_TRUE(f.hotKeys.registered.empty());
  }
}

// A group typed in the window as "Work " is saved so; the shortcuts file names it "Work", and a
// logon run made for "Work" passes that on: each finds the group, and the start keeps them.
TEST(Shortcuts, AGroupEndingInABlankIsTheGroupOfItsKeyAndItsLogonRun) {
  FormFixture f;
  const LogonRuns runs(f.registry, fakes::kExecutable);
  // Made for "Work" before the start and with the tree's name being "Work ", so a start that
  // compared names to the letter would take the entry for a stray.
  f.registry.logonStarts[runs.GroupEntryName("Work")] = runs.GroupCommandLine("Work");
  f.files.files[kKeysFile] = "Ctrl+Alt+W = work\r\n";
  StartInteractive(f, "Work \r\n\tw.exe\r\n", "-m");
  // Still one entry: the start neither dropped it nor added another for the name with the blank.
  EXPECT_EQ(f.registry.logonStarts.size(), 1u);
  EXPECT_EQ(f.files.files[kKeysFile], "Ctrl+Alt+W = work\r\n");
  // The caption shows the name as the tree has it, blank included; the tab sets the keys apart
  // from it.
  EXPECT_EQ(fakes::Captions(*f.form.TrayMenu())[0], "Work \tCtrl+Alt+W");
  f.form.GroupTreeView.Items.SetSelected(f.form.GroupTreeView.Items.First());
  EXPECT_TRUE(f.Program().MenuState().runsAtLogon);
  EXPECT_TRUE(f.hotKeys.Press(Keys("Ctrl+Alt+W")));
  EXPECT_EQ(Started(f.log), std::vector<std::string>{"w.exe"});
  // The logon run's own command line finds it too.
  ControllerFixture atLogon;
  atLogon.files.files[fakes::kTreeFile] = "Work \r\n\tw.exe\r\n";
  // The command line names "Work" and this tree has only "Work ", so the search by name at a start
  // has to pass over the blank as well.
  EXPECT_EQ(atLogon.StartUp(runs.GroupCommandLine("Work")), 0);
  EXPECT_EQ(Started(atLogon.log), std::vector<std::string>{"w.exe"});
}

TEST(Shortcuts, TheTrayMenuShowsThemAndTheMenuKeyNumbersTheGroups) {
  FormFixture f;
  f.files.files[kKeysFile] = "Ctrl+Alt+P = Play & Fun\r\nmenu = Ctrl+Alt+L\r\n";
  StartInteractive(f, "Work\r\nPlay & Fun\r\n", "-m");
  // In a menu caption a single "&" marks the access key of the next letter, so the one in the name
  // is doubled to be shown. The shortcuts file has the name with its single "&".
  EXPECT_EQ(fakes::Captions(*f.form.TrayMenu()),
            (std::vector<std::string>{"Work", "Play && Fun\tCtrl+Alt+P", "-", "Close",
                                      kProductTitle, "Exit"}));
  // Counted from 0, so 1 picks "Play & Fun", the second group.
  f.menus.choice = 1;
  // p.exe is added after the start: it can run only if the menu key has the tree read again before
  // the menu pops up.
  f.files.files[fakes::kTreeFile] = "Work\r\nPlay & Fun\r\n\tp.exe\r\n";
  EXPECT_TRUE(f.hotKeys.Press(Keys("Ctrl+Alt+L")));
  ASSERT_EQ(f.menus.shown.size(), 1u);
  std::vector<std::string> shown;
  for (const MenuItemView& item : f.menus.shown[0].items) shown.push_back(item.caption);
  // The "&" before the number makes the digit the access key, so after the shortcut one more key
  // picks a group. Only groups are numbered, not the line or the commands below it.
  EXPECT_EQ(shown, (std::vector<std::string>{"&1  Work", "&2  Play && Fun\tCtrl+Alt+P", "-",
                                             "Close", kProductTitle, "Exit"}));
  EXPECT_EQ(Started(f.log), std::vector<std::string>{"p.exe"});
  // The tray icon's own menu has no numbers.
  EXPECT_EQ(fakes::Captions(*f.form.TrayMenu())[0], "Work");
}

}  // namespace
}  // namespace launchor
