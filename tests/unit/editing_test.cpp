#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fakes/form_fixture.hpp"
#include "groups/tree_file.hpp"

namespace launchor {
namespace {

using fakes::Captions;
using fakes::ControllerFixture;
using fakes::FormFixture;
using fakes::Started;
using fakes::StartInteractive;

constexpr char kNoSelection[] = "No entry has been selected !";
constexpr char kEmptyTree[] = "The list doesn't contain any entries !";
constexpr char kNoFiles[] = "No files found !";
constexpr char kExportFile[] = "C:\\Tools\\Launchor.txt";

using Answer = std::optional<std::string>;
const Answer kCancel = std::nullopt;

// A window of another program, for the capture.
const WindowPlacement kSomeWindow{{10, 10, 410, 310}, WindowShow::Normal};

// The node at a path of sibling indexes from the top: {1, 0} is the second group's first entry.
TreeNode* At(GroupTree& tree, std::vector<int> path) {
  TreeNode* node = tree.First();
  for (std::size_t depth = 0; depth < path.size(); ++depth) {
    if (depth > 0) node = node->FirstChild();
    for (int i = 0; i < path[depth]; ++i) node = node->NextSibling();
  }
  return node;
}

// Selects the node at the path; an empty path selects nothing.
void Select(GroupTree& tree, const std::vector<int>& path) {
  if (!path.empty()) tree.SetSelected(At(tree, path));
}

TEST(Editing, PopupEnablesTheEntryCommandsAndPaste) {
  struct Case {
    const char* name;
    std::string tree;
    std::vector<int> selected;  // empty: nothing selected
    std::string clipboard;
    bool entryCommands;
    bool paste;
  } cases[] = {
      {"empty tree", "", {}, "x", false, false},
      {"nothing selected", "Work\r\n\ta\r\n", {}, "", false, false},
      {"a group", "Work\r\n\ta\r\n", {0}, "", false, false},
      {"an entry", "Work\r\n\ta\r\n", {0, 0}, "", true, false},
      {"a deeper node", "Work\r\n\ta\r\n\t\tdeep\r\n", {0, 0, 0}, "", true, false},
      {"clipboard filled", "Work\r\n\ta\r\n", {0}, "x", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    StartInteractive(f, c.tree, "-m");
    if (!c.clipboard.empty()) {
      // Copied from a group that is gone again.
      GroupTree& tree = f.Program().Tree();
      TreeNode* group = tree.AddChild(nullptr, "Gone");
      tree.SetSelected(tree.AddChild(group, c.clipboard));
      f.Program().CopyEntry();
      tree.DeleteChildren(group);
      tree.Delete(group);
    }
    Select(f.Program().Tree(), c.selected);
    f.form.MenuButton.MouseUp(MouseButton::Left, 0, 0, 0);
    ASSERT_EQ(f.menus.shown.size(), 1u);
    const std::set<std::string> entryCommands = {"Replace entry", "Cut entry",      "Copy entry",
                                                 "Execute entry", "Add parameters", "Edit entry"};
    for (const MenuItemView& item : f.menus.shown[0].items) {
      if (item.caption == "Paste entry") {
        EXPECT_EQ(item.enabled, c.paste);
      } else if (entryCommands.contains(item.caption)) {
        EXPECT_EQ(item.enabled, c.entryCommands) << item.caption;
      } else {
        EXPECT_TRUE(item.enabled) << item.caption;
      }
    }
  }
}

TEST(Editing, CurrentNode) {
  struct Case {
    const char* name;
    std::string tree;
    std::vector<int> selected;
    bool toGroup, fallback;
    std::string node;  // text of the node given; empty: none
    bool placeholder;
    std::string box;
    std::string selectedAfter;
  } cases[] = {
      {"empty tree, fallback", "", {}, true, true, "", true, "", ""},
      {"empty tree", "", {}, true, false, "", false, kEmptyTree, ""},
      {"no selection, fallback",
       "Work\r\n\ta\r\nPlay\r\n",
       {},
       true,
       true,
       "Work",
       false,
       "",
       "Work"},
      {"no selection", "Work\r\n\ta\r\n", {}, true, false, "", false, kNoSelection, ""},
      {"a group", "Work\r\nPlay\r\n", {1}, true, false, "Play", false, "", "Play"},
      {"an entry to its group", "Work\r\n\ta\r\n", {0, 0}, true, false, "Work", false, "", "a"},
      {"an entry as itself", "Work\r\n\ta\r\n", {0, 0}, false, false, "a", false, "", "a"},
      {"a deeper node to its parent",
       "W\r\n\ta\r\n\t\td\r\n",
       {0, 0, 0},
       true,
       false,
       "a",
       false,
       "",
       "d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    StartInteractive(f, c.tree, "-m");
    Select(f.Program().Tree(), c.selected);
    bool placeholder = false;
    TreeNode* node = f.program.CurrentNode(c.toGroup, c.fallback, &placeholder);
    EXPECT_EQ(node != nullptr ? node->Text() : "", c.node);
    EXPECT_EQ(placeholder, c.placeholder);
    EXPECT_EQ(f.Boxes(), c.box.empty() ? std::vector<std::string>{} : std::vector{c.box});
    const TreeNode* selected = f.program.Tree().Selected();
    EXPECT_EQ(selected != nullptr ? selected->Text() : "", c.selectedAfter);
  }
}

TEST(Editing, RemoveGroupAsksFirst) {
  for (const BoxAnswer answer : {BoxAnswer::Yes, BoxAnswer::No}) {
    ControllerFixture f;
    StartInteractive(f, "Work\r\n\ta\r\nGames\r\n\tg\r\n", "-m");
    f.program.Tree().SetSelected(At(f.program.Tree(), {1, 0}));  // an entry of Games
    f.windows.answer = answer;
    f.program.RemoveGroup();
    ASSERT_EQ(f.windows.boxes.size(), 1u);
    EXPECT_EQ(f.windows.boxes[0].text, "Remove GROUP :  Games ?");
    EXPECT_EQ(f.windows.boxes[0].style.buttons, BoxButtons::YesNo);
    EXPECT_EQ(TreeText(f.program.Tree()),
              answer == BoxAnswer::Yes ? "Work\r\n\ta\r\n" : "Work\r\n\ta\r\nGames\r\n\tg\r\n");
    EXPECT_EQ(f.program.Modified(), answer == BoxAnswer::Yes);
  }
}

TEST(Editing, CutCopyAndPasteUseTheInternalClipboard) {
  ControllerFixture f;
  StartInteractive(f, "Work\r\n\ta.exe [WAIT]\r\nPlay\r\n\tp.exe\r\n", "-m");
  GroupTree& tree = f.program.Tree();
  tree.SetSelected(At(tree, {1, 0}));
  f.program.CopyEntry();
  EXPECT_FALSE(f.program.Modified());
  f.program.PasteEntry();
  f.program.PasteEntry();  // the clipboard keeps its text
  EXPECT_EQ(TreeText(tree), "Work\r\n\ta.exe [WAIT]\r\nPlay\r\n\tp.exe\r\n\tp.exe\r\n\tp.exe\r\n");
  EXPECT_TRUE(At(tree, {1})->Expanded());
  EXPECT_EQ(tree.Selected()->Text(), "p.exe");  // the pasted entries are not selected
  EXPECT_EQ(tree.Selected(), At(tree, {1, 0}));

  // Cut of a group's only entry leaves it empty; pasted into another group, it goes last.
  f.program.SaveChanges();
  tree.SetSelected(At(tree, {0, 0}));
  f.program.CutEntry();
  EXPECT_TRUE(f.program.Modified());
  EXPECT_FALSE(At(tree, {0})->HasChildren());
  tree.SetSelected(At(tree, {1}));
  f.program.PasteEntry();
  EXPECT_EQ(TreeText(tree), "Work\r\nPlay\r\n\tp.exe\r\n\tp.exe\r\n\tp.exe\r\n\ta.exe [WAIT]\r\n");
  EXPECT_TRUE(f.windows.boxes.empty());
}

TEST(Editing, ExpandAndCollapseAllTouchOnlyTheGroups) {
  ControllerFixture f;
  StartInteractive(f, "Work\r\n\ta\r\n\t\tdeep\r\nPlay\r\n\tp\r\n", "-m");
  GroupTree& tree = f.program.Tree();
  f.program.ExpandAll();
  EXPECT_TRUE(At(tree, {0})->Expanded());
  EXPECT_TRUE(At(tree, {1})->Expanded());
  EXPECT_FALSE(At(tree, {0, 0})->Expanded());
  tree.Expand(At(tree, {0, 0}));
  f.program.CollapseAll();
  EXPECT_FALSE(At(tree, {0})->Expanded());
  EXPECT_FALSE(At(tree, {1})->Expanded());
  EXPECT_TRUE(At(tree, {0, 0})->Expanded());
  EXPECT_FALSE(f.program.Modified());

  ControllerFixture empty;
  StartInteractive(empty, "", "-m");
  empty.program.ExpandAll();
  EXPECT_EQ(empty.Boxes(), std::vector<std::string>{kEmptyTree});
}

TEST(Editing, ExecuteEntryNeverEndsTheProgramButExecuteGroupDoes) {
  ControllerFixture f;
  StartInteractive(f, "Work\r\n\ta.exe +T\r\n\tb.exe\r\n", "-m");
  GroupTree& tree = f.program.Tree();
  tree.SetSelected(At(tree, {0, 0}));
  f.program.ExecuteSelectedEntry();
  EXPECT_EQ(Started(f.log), std::vector<std::string>{"a.exe"});
  EXPECT_TRUE(f.program.ExitAfterRun());
  EXPECT_FALSE(f.application.Terminated());
  f.program.ExecuteGroup();  // the entry's group
  EXPECT_EQ(Started(f.log), (std::vector<std::string>{"a.exe", "a.exe", "b.exe"}));
  EXPECT_TRUE(f.application.Terminated());

  // With the flag set, Execute group ends the program even when it had no group to run.
  ControllerFixture g;
  StartInteractive(g, "Work\r\n\ta.exe\r\n", "-m +t");
  g.program.ExecuteGroup();
  EXPECT_EQ(g.Boxes(), std::vector<std::string>{kNoSelection});
  EXPECT_TRUE(Started(g.log).empty());
  EXPECT_TRUE(g.application.Terminated());
}

TEST(Editing, CommandsWithoutANodeSayWhy) {
  struct Case {
    std::string tree;
    std::string box;
  } cases[] = {{"", kEmptyTree}, {"Work\r\n\ta\r\n", kNoSelection}};
  for (const Case& c : cases) {
    ControllerFixture f;
    StartInteractive(f, c.tree, "-m");
    for (void (Controller::*command)() :
         {&Controller::RemoveGroup, &Controller::CutEntry, &Controller::CopyEntry,
          &Controller::PasteEntry, &Controller::ExecuteSelectedEntry}) {
      f.windows.boxes.clear();
      (f.program.*command)();
      EXPECT_EQ(f.Boxes(), std::vector<std::string>{c.box});
    }
    EXPECT_EQ(TreeText(f.program.Tree()), c.tree);
    EXPECT_FALSE(f.program.Modified());
    EXPECT_TRUE(Started(f.log).empty());
  }
}

std::string SelectedText(ControllerFixture& f) {
  const TreeNode* selected = f.program.Tree().Selected();
  return selected != nullptr ? selected->Text() : "<none>";
}

TEST(Editing, AddGroupTakesThePlaceOfTheCurrentGroup) {
  struct Case {
    const char* name;
    std::string tree;
    std::vector<int> selected;
    Answer answer;
    std::string after;
  } cases[] = {
      {"first group ever", "", {}, "Mail", "Mail\r\n"},
      {"before the selected group", "Work\r\nPlay\r\n", {1}, "Mail", "Work\r\nMail\r\nPlay\r\n"},
      {"before the selected entry's group",
       "Work\r\nPlay\r\n\tp\r\n",
       {1, 0},
       "Mail",
       "Work\r\nMail\r\nPlay\r\n\tp\r\n"},
      {"nothing selected: before the first group",
       "Work\r\nPlay\r\n",
       {},
       "Mail",
       "Mail\r\nWork\r\nPlay\r\n"},
      {"cancelled", "Work\r\n", {0}, kCancel, "Work\r\n"},
      {"an empty name", "Work\r\n", {0}, "", "Work\r\n"},
      {"a name of blanks and a line break", "Work\r\n", {0}, "  \r\nMail", "Work\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    StartInteractive(f, c.tree, "-m");
    Select(f.Program().Tree(), c.selected);
    f.dialogs.answers = {c.answer};
    f.program.AddGroup();
    ASSERT_EQ(f.dialogs.queries.size(), 1u);
    EXPECT_EQ(f.dialogs.queries[0].caption, "Create a new program group ...");
    EXPECT_EQ(f.dialogs.queries[0].prompt, "Enter group description please");
    EXPECT_EQ(f.dialogs.queries[0].value, "");
    EXPECT_EQ(f.dialogs.queries[0].owner, fakes::kMainWindow);
    EXPECT_EQ(TreeText(f.program.Tree()), c.after);
    const bool added = c.after != c.tree;
    EXPECT_EQ(f.program.Modified(), added);
    if (added) {
      EXPECT_EQ(SelectedText(f), "Mail");
    }
    EXPECT_TRUE(f.windows.boxes.empty());
  }
}

TEST(Editing, InputBoxCommands) {
  const std::string tree = "Work\r\n\tC:\\Apps\\b.exe [WAIT]\r\n\tx [P] -a\r\nPlay\r\n";
  struct Case {
    const char* name;
    void (Controller::*command)();
    std::vector<int> selected;
    Answer answer;
    std::string caption, prompt, initial;
    std::string after;  // the tree afterwards; empty: unchanged
    std::string selectedAfter;
  } cases[] = {
      {"rename",
       &Controller::RenameGroup,
       {0, 1},
       "Jobs",
       "Rename program group ...",
       "Enter new description please",
       "Work",
       "Jobs\r\n\tC:\\Apps\\b.exe [WAIT]\r\n\tx [P] -a\r\nPlay\r\n",
       "x [P] -a"},
      {"rename to an empty name",
       &Controller::RenameGroup,
       {1},
       "",
       "Rename program group ...",
       "Enter new description please",
       "Play",
       "Work\r\n\tC:\\Apps\\b.exe [WAIT]\r\n\tx [P] -a\r\n\r\n",
       ""},
      {"rename cancelled",
       &Controller::RenameGroup,
       {1},
       kCancel,
       "Rename program group ...",
       "Enter new description please",
       "Play",
       "",
       "Play"},
      {"add entry",
       &Controller::AddEntry,
       {0, 0},
       "http://x.org",
       "Edit entry ...",
       "New entry (URL, text, picture ...",
       "[SUBST LW: LW:\\...]",
       "Work\r\n\tC:\\Apps\\b.exe [WAIT]\r\n\tx [P] -a\r\n\thttp://x.org\r\nPlay\r\n",
       "Work"},
      {"add entry, empty",
       &Controller::AddEntry,
       {1},
       "",
       "Edit entry ...",
       "New entry (URL, text, picture ...",
       "[SUBST LW: LW:\\...]",
       "",
       "Play"},
      {"add entry cancelled",
       &Controller::AddEntry,
       {1},
       kCancel,
       "Edit entry ...",
       "New entry (URL, text, picture ...",
       "[SUBST LW: LW:\\...]",
       "",
       "Play"},
      {"add parameters",
       &Controller::AddParameters,
       {0, 0},
       "-v",
       "Add parameters ...",
       "Enter parameters for b.exe [WAIT]",
       "",
       "Work\r\n\tC:\\Apps\\b.exe [WAIT] [P] -v\r\n\tx [P] -a\r\nPlay\r\n",
       "C:\\Apps\\b.exe [WAIT] [P] -v"},
      {"add parameters a second time",
       &Controller::AddParameters,
       {0, 1},
       "-b",
       "Add parameters ...",
       "Enter parameters for x [P] -a",
       "",
       "Work\r\n\tC:\\Apps\\b.exe [WAIT]\r\n\tx [P] -a [P] -b\r\nPlay\r\n",
       "x [P] -a [P] -b"},
      {"add parameters, empty",
       &Controller::AddParameters,
       {0, 1},
       "",
       "Add parameters ...",
       "Enter parameters for x [P] -a",
       "",
       "",
       "x [P] -a"},
      {"edit entry",
       &Controller::EditEntry,
       {0, 1},
       "y.exe +T",
       "Edit entry ...",
       "New entry ...",
       "x [P] -a",
       "Work\r\n\tC:\\Apps\\b.exe [WAIT]\r\n\ty.exe +T\r\nPlay\r\n",
       "y.exe +T"},
      {"edit entry, empty",
       &Controller::EditEntry,
       {0, 1},
       "",
       "Edit entry ...",
       "New entry ...",
       "x [P] -a",
       "",
       "x [P] -a"},
      {"edit entry cancelled",
       &Controller::EditEntry,
       {0, 1},
       kCancel,
       "Edit entry ...",
       "New entry ...",
       "x [P] -a",
       "",
       "x [P] -a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    StartInteractive(f, tree, "-m");
    Select(f.Program().Tree(), c.selected);
    f.dialogs.answers = {c.answer};
    (f.program.*c.command)();
    ASSERT_EQ(f.dialogs.queries.size(), 1u);
    EXPECT_EQ(f.dialogs.queries[0].caption, c.caption);
    EXPECT_EQ(f.dialogs.queries[0].prompt, c.prompt);
    EXPECT_EQ(f.dialogs.queries[0].value, c.initial);
    EXPECT_EQ(TreeText(f.program.Tree()), c.after.empty() ? tree : c.after);
    EXPECT_EQ(f.program.Modified(), !c.after.empty());
    EXPECT_EQ(SelectedText(f), c.selectedAfter);
    EXPECT_FALSE(At(f.program.Tree(), {0})->Expanded());  // Add entry expands nothing
  }
}

// A text the tree file could not hold as one node at its level is made fit before it becomes a
// node, so that what is saved loads back as the same tree.
TEST(Editing, TypedChosenAndPastedTextsLoadBackAsTheSameTree) {
  struct Case {
    std::string typed;
    std::string node;  // empty: refused as empty
  } cases[] = {
      {"\t\tdeep.exe", "deep.exe"},
      {"   a.exe", "a.exe"},
      {" \t a.exe [WAIT]", "a.exe [WAIT]"},
      {"a.exe\r\nb.exe", "a.exe"},
      {"a.exe\nb.exe", "a.exe"},
      {"a.exe\rb.exe", "a.exe"},
      {"\r\nb.exe", ""},
      {" \t ", ""},
      {"a\tb.exe", "a\tb.exe"},
      {"%s %d %% & && -", "%s %d %% & && -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ControllerFixture f;
    StartInteractive(f, "Work\r\n\tx\r\n", "-m");
    GroupTree& tree = f.program.Tree();
    tree.SetSelected(At(tree, {0}));
    f.dialogs.answers = {c.typed, c.typed};
    f.program.AddEntry();  // an entry
    f.program.AddGroup();  // a group
    f.dialogs.choices = {std::vector<std::string>{c.typed}};
    tree.SetSelected(tree.FindGroup("Work"));
    f.program.AddFiles();  // a file
    const std::string text = TreeText(tree);
    const std::string expected =
        c.node.empty() ? "Work\r\n\tx\r\n\t\r\n"
                       : c.node + "\r\nWork\r\n\tx\r\n\t" + c.node + "\r\n\t" + c.node + "\r\n";
    EXPECT_EQ(text, expected);
    GroupTree loaded;
    LoadTreeText(loaded, text);
    EXPECT_EQ(TreeText(loaded), text);
    EXPECT_EQ(loaded.Count(), tree.Count());
  }
}

TEST(Editing, FileDialogCommands) {
  ControllerFixture f;
  f.shell.programsFolder = "C:\\Program Files";
  StartInteractive(f, "Work\r\n\tC:\\Old\\o.exe [WAIT] [P] -x\r\nPlay\r\n", "-m");
  GroupTree& tree = f.program.Tree();
  tree.SetSelected(At(tree, {1}));
  f.dialogs.choices = {std::nullopt,
                       std::vector<std::string>{"C:\\A\\c.exe", "C:\\A\\a.exe", "C:\\A\\b.lnk"}};
  f.program.AddFiles();  // cancelled
  EXPECT_FALSE(f.program.Modified());
  EXPECT_FALSE(At(tree, {1})->Expanded());
  std::vector<TreeChange> changes;
  tree.OnChange = [&](TreeChange change, TreeNode*) { changes.push_back(change); };
  f.program.AddFiles();
  // Three entries and the expansion reach the view as one change.
  EXPECT_EQ(changes, std::vector<TreeChange>{TreeChange::Structure});
  EXPECT_EQ(TreeText(tree),
            "Work\r\n\tC:\\Old\\o.exe [WAIT] [P] -x\r\nPlay\r\n\tC:\\A\\c.exe\r\n\tC:\\A\\a.exe\r\n"
            "\tC:\\A\\b.lnk\r\n");
  EXPECT_TRUE(At(tree, {1})->Expanded());
  EXPECT_TRUE(f.program.Modified());
  ASSERT_EQ(f.dialogs.opened.size(), 2u);
  const OpenDialogSetup& add = f.dialogs.opened[1];
  EXPECT_EQ(add.title, "Add file(s) to Play");
  EXPECT_EQ(add.options, OpenOptions{kOpenMultipleFiles | kOpenPathMustExist | kOpenFileMustExist});
  EXPECT_EQ(add.initialDir, "C:\\Program Files");
  EXPECT_EQ(add.fileName, "");
  EXPECT_EQ(add.filter, "All files (*.*)|*.*|Executable files|*.lnk;*.exe;*.com;*.bat");

  // Replace entry: the whole line goes, modifiers and parameters too.
  f.program.SaveChanges();
  tree.SetSelected(At(tree, {0, 0}));
  f.dialogs.choices = {std::nullopt, std::vector<std::string>{"C:\\New\\n.exe"}};
  f.program.ReplaceEntry();
  EXPECT_FALSE(f.program.Modified());
  f.program.ReplaceEntry();
  EXPECT_EQ(At(tree, {0, 0})->Text(), "C:\\New\\n.exe");
  EXPECT_TRUE(f.program.Modified());
  const OpenDialogSetup& replace = f.dialogs.opened[3];
  EXPECT_EQ(replace.title, "Replace file C:\\Old\\o.exe [WAIT] [P] -x");
  EXPECT_EQ(replace.options, OpenOptions{kOpenPathMustExist | kOpenFileMustExist});
  EXPECT_EQ(replace.fileName, "");
}

TEST(Editing, ANameWithALoneSurrogateIsRefusedWithAMessage) {
  // Windows allows a lone surrogate in a name; the program keeps it in its three-byte form,
  // which no tree file can hold.
  const std::string lone = "C:\\A\\bad\xED\xA0\x80.exe";
  const std::string refused = lone + " cannot be stored: its name is not valid Unicode !";
  ControllerFixture f;
  StartInteractive(f, "Work\r\n", "-m");
  GroupTree& tree = f.program.Tree();
  tree.SetSelected(tree.First());
  f.dialogs.choices = {std::vector<std::string>{"C:\\A\\ok.exe", lone},
                       std::vector<std::string>{lone}};
  f.program.AddFiles();  // the others are added
  EXPECT_EQ(TreeText(tree), "Work\r\n\tC:\\A\\ok.exe\r\n");
  f.program.SaveChanges();
  f.program.AddFiles();  // none is left
  f.dialogs.answers = {lone};
  f.program.AddEntry();  // typed or pasted into the input box
  EXPECT_EQ(TreeText(tree), "Work\r\n\tC:\\A\\ok.exe\r\n");
  EXPECT_FALSE(f.program.Modified());
  EXPECT_EQ(f.Boxes(), (std::vector<std::string>{refused, refused, refused}));
}

TEST(Editing, ADialogAnsweredAfterTheProgramWasToldToEndChangesNothing) {
  ControllerFixture f;
  StartInteractive(f, "Work\r\n", "-m");
  f.program.Tree().SetSelected(f.program.Tree().First());
  f.dialogs.whileOpen = [&] { f.program.Exit(); };  // Exit from the tray menu
  f.dialogs.answers = {"Mail"};
  f.dialogs.choices = {std::vector<std::string>{"C:\\a.exe"}};
  f.program.AddGroup();
  f.program.AddFiles();
  EXPECT_EQ(TreeText(f.program.Tree()), "Work\r\n");
  EXPECT_FALSE(f.program.Modified());
}

TEST(Editing, InPlaceLabelEditingIsRefused) {
  FormFixture f;
  StartInteractive(f, "Work\r\n\ta\r\n", "-m");
  EXPECT_FALSE(f.form.GroupTreeView.CanEdit(f.Program().Tree().First()));
  EXPECT_FALSE(f.form.GroupTreeView.CanEdit(At(f.Program().Tree(), {0, 0})));
}

TEST(Editing, SplitSelection) {
  using std::string_literals::operator""s;
  struct Case {
    std::string buffer;
    std::vector<std::string> files;
  } cases[] = {
      {"C:\\A\\one.exe\0\0"s, {"C:\\A\\one.exe"}},
      {"C:\\A\0b.exe\0a.exe\0\0"s, {"C:\\A\\b.exe", "C:\\A\\a.exe"}},
      {"C:\\\0x.txt\0y.txt\0\0"s, {"C:\\x.txt", "C:\\y.txt"}},
      {"\\\\srv\\share\0x\0D:\\other\\y\0\0"s, {"\\\\srv\\share\\x", "D:\\other\\y"}},
      {"\0"s, {}},
      {"C:\\A\0z.exe"s, {"C:\\A\\z.exe"}},  // no final NUL: the buffer's end ends the list
  };
  for (const Case& c : cases) EXPECT_EQ(SplitSelection(c.buffer), c.files);
}

TEST(Editing, ExportGroupAndCreateLink) {
  const std::string tree =
      "Work\r\n\tEditor\r\n\tBrowser\r\n\t\tdeep\r\nEmpty\r\n\r\n\tnameless.exe\r\n";
  const std::string link = "\"C:\\Tools\\Launchor.exe\" -E \"";
  struct Case {
    const char* name;
    std::string tree;
    std::vector<int> selected;
    bool createLink;
    std::vector<std::string> boxes;
    std::optional<std::string> file;  // nullopt: the old file stays
  } cases[] = {
      {"a group's entries and deeper nodes",
       tree,
       {0, 1},
       false,
       {"Group was exported to C:\\Tools\\Launchor.txt ! "},
       "Editor\r\nBrowser\r\ndeep\r\n"},
      {"a group's link",
       tree,
       {0},
       true,
       {"Created link was stored in C:\\Tools\\Launchor.txt"},
       link + "Work\"\r\n"},
      {"an empty group", tree, {1}, false, {kNoFiles}, std::nullopt},
      {"an empty group's link",
       tree,
       {1},
       true,
       {"Created link was stored in C:\\Tools\\Launchor.txt"},
       link + "Empty\"\r\n"},
      {"an empty tree", "", {}, false, {kEmptyTree, kNoFiles}, std::nullopt},
      {"an empty tree's link", "", {}, true, {kEmptyTree, kNoFiles}, std::nullopt},
      {"nothing selected: the group of the empty name",
       tree,
       {},
       false,
       {kNoSelection, "Group was exported to C:\\Tools\\Launchor.txt ! "},
       "nameless.exe\r\n"},
      {"nothing selected, no group of the empty name",
       "Work\r\n\ta\r\n",
       {},
       true,
       {kNoSelection, kNoFiles},
       std::nullopt},
      {"an earlier group of the same name",
       "WORK\r\n\tw\r\nWork\r\n\tx\r\n",
       {1},
       true,
       {"Created link was stored in C:\\Tools\\Launchor.txt"},
       link + "WORK\"\r\n"},
      {"a name in another script: the file in UTF-8",
       "Работа 😀\r\n\tC:\\Проекты\\a.exe\r\n",
       {0},
       true,
       {"Created link was stored in C:\\Tools\\Launchor.txt"},
       link + "Работа 😀\"\r\n"},
      {"a name the code page holds: the file in the code page",
       "Café\r\n\tC:\\Été\\a.exe\r\n",
       {0, 0},
       false,
       {"Group was exported to C:\\Tools\\Launchor.txt ! "},
       "C:\\\xC9t\xE9\\a.exe\r\n"},
      {"a quote in the name",
       "A \"B\"\r\n",
       {0},
       true,
       {"Created link was stored in C:\\Tools\\Launchor.txt"},
       link + "A \"B\"\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    StartInteractive(f, c.tree, "-m");
    Select(f.Program().Tree(), c.selected);
    f.files.files[kExportFile] = "old\r\n";
    (f.program.*(c.createLink ? &Controller::CreateLink : &Controller::ExportGroup))();
    EXPECT_EQ(f.Boxes(), c.boxes);
    EXPECT_EQ(f.files.files[kExportFile], c.file.value_or("old\r\n"));
    EXPECT_EQ(f.files.files.size(), c.tree.empty() ? 1u : 2u);  // no temporary file left
    EXPECT_FALSE(f.program.Modified());
  }
}

TEST(Editing, AFailedExportKeepsTheOldExportFileAndReportsTheError) {
  struct Case {
    const char* name;
    void (*fault)(fakes::FakeFileSystem& files);
    std::string error;
  } cases[] = {
      {"read-only export file",
       [](fakes::FakeFileSystem& files) { files.readOnlyFiles.insert(kExportFile); },
       "Cannot create file C:\\Tools\\Launchor.txt"},
      {"read-only folder",
       [](fakes::FakeFileSystem& files) { files.readOnlyFolders.insert("C:\\Tools\\"); },
       "Cannot create file C:\\Tools\\Launchor.txt"},
      {"full disk", [](fakes::FakeFileSystem& files) { files.freeBytes = 4; },
       "Stream write error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    StartInteractive(f, "Work\r\n\tEditor\r\n\tBrowser\r\n", "-m");
    f.program.Tree().SetSelected(f.program.Tree().First());
    f.files.files[kExportFile] = "old\r\n";
    c.fault(f.files);
    f.application.Dispatch(nullptr, [&] { f.program.ExportGroup(); });
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{c.error});
    EXPECT_EQ(f.files.files[kExportFile], "old\r\n");
    EXPECT_EQ(f.files.files.size(), 2u);  // the tree file and the old export file
  }
}

TEST(Editing, ExportAndLinkReplaceEachOther) {
  ControllerFixture f;
  StartInteractive(f, "Work\r\n\tEditor\r\n\tBrowser\r\n", "-m");
  f.program.Tree().SetSelected(At(f.program.Tree(), {0, 0}));
  f.program.ExportGroup();
  f.program.CreateLink();
  EXPECT_EQ(f.files.files[kExportFile], "\"C:\\Tools\\Launchor.exe\" -E \"Work\"\r\n");
  f.program.ExportGroup();
  EXPECT_EQ(f.files.files[kExportFile], "Editor\r\nBrowser\r\n");
}

TEST(Editing, CaptureWindowsAddsTheCheckedWindowsToTheCurrentGroupInTheirOrder) {
  ControllerFixture f;
  StartInteractive(f, "Work\r\n\ta.exe\r\nPlay\r\n", "-m");
  f.program.Tree().SetSelected(f.program.Tree().First()->FirstChild());
  f.desktop.programs = {{7, "C:\\Editor\\edit.exe"}, {8, "C:\\Tools\\term.exe"}};
  f.desktop.Show(0x1, 7, {{10, 20, 810, 620}, WindowShow::Maximized}, "Notes");
  f.desktop.Show(0x2, 8, {{0, 0, 300, 200}, WindowShow::Normal}, "Shell");
  f.desktop.Show(0x3, 8, {{5, 5, 105, 105}, WindowShow::Minimized}, "Shell 2");
  f.dialogs.captureReplies.push_back(std::vector<bool>{true, false, true});
  f.program.CaptureWindows();
  ASSERT_EQ(f.dialogs.captureDialogs.size(), 1u);
  const std::vector<CaptureRow>& rows = f.dialogs.captureDialogs[0];
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].program, "C:\\Tools\\term.exe");
  EXPECT_EQ(rows[0].title, "Shell 2");
  EXPECT_EQ(rows[0].place, "5, 5  100 x 100");
  EXPECT_EQ(rows[0].state, "Minimized");
  EXPECT_EQ(TreeText(f.program.Tree()),
            "Work\r\n\ta.exe\r\n\tC:\\Tools\\term.exe [AT 5,5,100,100] [MIN] [REUSE]\r\n"
            "\tC:\\Editor\\edit.exe [AT 10,20,800,600] [MAX] [REUSE]\r\nPlay\r\n");
  EXPECT_TRUE(f.program.Modified());
}

TEST(Editing, CaptureWindowsAddsNothingWhenCancelledOrNoneChecked) {
  for (const std::optional<std::vector<bool>>& reply :
       {std::optional<std::vector<bool>>{}, std::optional(std::vector<bool>{false})}) {
    ControllerFixture f;
    StartInteractive(f, "Work\r\n", "-m");
    f.program.Tree().SetSelected(f.program.Tree().First());
    f.desktop.programs = {{7, "C:\\Editor\\edit.exe"}};
    f.desktop.Show(0x1, 7, kSomeWindow, "Notes");
    f.dialogs.captureReplies.push_back(reply);
    f.program.CaptureWindows();
    EXPECT_EQ(f.dialogs.captureDialogs.size(), 1u);
    EXPECT_EQ(TreeText(f.program.Tree()), "Work\r\n");
    EXPECT_FALSE(f.program.Modified());
  }
}

TEST(Editing, CaptureWindowsSaysSoWhenThereIsNothingToCaptureOrNoGroup) {
  ControllerFixture f;
  StartInteractive(f, "Work\r\n", "-m");
  f.program.Tree().SetSelected(f.program.Tree().First());
  f.desktop.Show(0x3, f.desktop.ownProcess, kSomeWindow, "Launchor");
  f.program.CaptureWindows();
  EXPECT_EQ(f.Boxes(),
            std::vector<std::string>{"No window of another program is open to capture !"});
  EXPECT_TRUE(f.dialogs.captureDialogs.empty());
  ControllerFixture empty;
  StartInteractive(empty, "", "-m");
  empty.program.CaptureWindows();
  EXPECT_EQ(empty.Boxes(), std::vector<std::string>{"The list doesn't contain any entries !"});
}

TEST(Editing, EditEntryShowsAndKeepsTheStartOptions) {
  ControllerFixture f;
  const std::string line = "C:\\Editor\\edit.exe [AT -1920,0,1920,1040] [MAX] [ADMIN] [P] a.txt";
  StartInteractive(f, "Work\r\n\t" + line + "\r\n", "-m");
  f.program.Tree().SetSelected(f.program.Tree().First()->FirstChild());
  f.dialogs.answers.push_back(line + " [WAIT]");
  f.program.EditEntry();
  EXPECT_EQ(f.dialogs.queries.at(0).value, line);
  EXPECT_EQ(TreeText(f.program.Tree()), "Work\r\n\t" + line + " [WAIT]\r\n");
}

}  // namespace
}  // namespace launchor
