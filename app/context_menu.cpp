// The tree's context menu (its items, captions and hints, in two columns), its commands, and
// dragging in the tree.
#include <algorithm>

#include "app/main_form.hpp"
#include "groups/editing.hpp"
#include "groups/tree_file.hpp"
#include "platform/text.hpp"
#include "platform/unicode.hpp"

namespace launchor {

void MainForm::CreateContextMenu() {
  using Handler = void (MainForm::*)(Object*);
  struct Item {
    MenuItem* MainForm::*field;
    const char* caption;
    const char* hint;
    Handler handler;
  };
  static constexpr Item kItems[] = {
      {&MainForm::AddGroupItem, "Add group", "Add or insert a new program group",
       &MainForm::AddGroupClick},
      {&MainForm::RemoveGroupItem, "Remove group",
       "Delete current program group and all its entries", &MainForm::RemoveGroupClick},
      {&MainForm::RenameGroupItem, "Rename group", "Rename current program group",
       &MainForm::RenameGroupClick},
      {&MainForm::ExecuteGroupItem, "Execute group",
       "Execute all applications associated with the current program group",
       &MainForm::ExecuteGroupClick},
      {&MainForm::ExportGroupItem, "Export group", "Create a file that contains all group entries.",
       &MainForm::ExportGroupClick},
      {&MainForm::CreateLinkItem, "Create link",
       "Create a link with which the group can be executed", &MainForm::CreateLinkClick},
      {&MainForm::ExpandAllItem, "Expand all", "Expand all program groups",
       &MainForm::ExpandOrCollapseAllClick},
      {&MainForm::CollapseAllItem, "Collapse all", "Collapse all program groups",
       &MainForm::ExpandOrCollapseAllClick},
      {&MainForm::AddFilesItem, "Add file(s)", "Add one or more files to the current program group",
       &MainForm::AddFilesClick},
      {&MainForm::AddEntryItem, "Add entry",
       "Add entry (url, txt ,,,) or SUBST command;  e.g. SUBST Q: C:\\...",
       &MainForm::AddEntryClick},
      {&MainForm::ReplaceEntryItem, "Replace entry", "Replace selected entry",
       &MainForm::ReplaceEntryClick},
      {&MainForm::CutEntryItem, "Cut entry", "Cut selected entry", &MainForm::CutEntryClick},
      {&MainForm::CopyEntryItem, "Copy entry", "Store selected entry into the internal clipboard",
       &MainForm::CopyEntryClick},
      {&MainForm::PasteEntryItem, "Paste entry", "Paste entry from the internal clipboard",
       &MainForm::PasteEntryClick},
      {&MainForm::ExecuteEntryItem, "Execute entry", "Execute selected entry",
       &MainForm::ExecuteEntryClick},
      {&MainForm::AddParametersItem, "Add parameters",
       "Optional parameters: [wait], [delay seconds], +T", &MainForm::AddParametersClick},
      {&MainForm::EditEntryItem, "Edit entry",
       "Optional parameters: [wait], [delay (-)seconds], +T, [P] \"params\"",
       &MainForm::EditEntryClick},
      {&MainForm::RunAtLogonItem, "Run at logon",
       "Run the current program group when you log on to Windows", &MainForm::RunAtLogonClick},
      {&MainForm::StartWithWindowsItem, "Start with Windows",
       "Start Launchor in the notification area when you log on to Windows",
       &MainForm::StartWithWindowsClick},
  };
  for (const Item& entry : kItems) {
    MenuItem& item = EditMenu.Add(entry.caption);
    item.Hint = entry.hint;
    item.OnClick = [this, handler = entry.handler](Object* sender) {
      // A command holds its node across its boxes and dialogs: the tree file is not read again
      // under it.
      ++m_commandsRunning;
      struct Done {
        int& running;
        ~Done() { --running; }
      } done{m_commandsRunning};
      (this->*handler)(sender);
    };
    this->*entry.field = &item;
  }
  // "Add file(s)" opens the second column.
  AddFilesItem->Break = MenuBreak::Break;
  EditMenu.OnPopup = [this](Object* sender) { EditMenuPopup(sender); };
  GroupTreeView.OnEditing = [this](Object* sender, TreeNode* node, bool& allowEdit) {
    TreeEditing(sender, node, allowEdit);
  };
  GroupTreeView.OnMouseDown = [this](Object* sender, MouseButton button, ShiftState shift, int x,
                                     int y) { TreeMouseDown(sender, button, shift, x, y); };
  GroupTreeView.OnDragOver = [this](Object* sender, Object* source, int x, int y, TDragState state,
                                    bool& accept) {
    TreeDragOver(sender, source, x, y, state, accept);
  };
  GroupTreeView.OnDragDrop = [this](Object* sender, Object* source, int x, int y) {
    TreeDragDrop(sender, source, x, y);
  };
  FileDialog.Filter = "All files (*.*)|*.*|Executable files|*.lnk;*.exe;*.com;*.bat";
}

bool MainForm::AskText(const std::string& caption, const std::string& prompt, std::string& text) {
  std::string typed = text;
  // A program told to end meanwhile takes nothing more: the tree was saved already.
  if (!m_dialogs.InputQuery(Handle(), caption, prompt, typed) || m_application.Terminated()) {
    return false;
  }
  // A text with a lone surrogate (pasted from a file name) has no form the tree file can hold.
  if (!IsValidUtf8(typed)) {
    Messages.Execute(MsgType::Exclamation, 0, kMsgNoUnicodeName, {typed});
    return false;
  }
  text = NodeText(typed);
  return true;
}

bool MainForm::ChooseFiles(const std::string& title, OpenOptions options) {
  FileDialog.FileName.clear();
  FileDialog.InitialDir = ProgramsDir;
  FileDialog.Title = title;
  FileDialog.Options = options;
  if (!FileDialog.Execute(Handle()) || m_application.Terminated()) return false;
  // Windows allows a lone surrogate in a file name, which no tree file can hold: such a file is
  // not added, and the user is told which.
  const auto unstorable = std::ranges::find_if(
      FileDialog.Files, [](const std::string& file) { return !IsValidUtf8(file); });
  if (unstorable != FileDialog.Files.end()) {
    Messages.Execute(MsgType::Exclamation, 0, kMsgNoUnicodeName, {*unstorable});
    std::erase_if(FileDialog.Files, [](const std::string& file) { return !IsValidUtf8(file); });
    if (FileDialog.Files.empty() || m_application.Terminated()) return false;
  }
  for (std::string& file : FileDialog.Files) file = NodeText(file);
  return true;
}

TreeNode* MainForm::CurrentNode(bool toGroup, bool fallback, bool* placeholder) {
  const CurrentNodeChoice choice = ChooseCurrentNode(GroupTreeView.Items, toGroup, fallback);
  if (placeholder != nullptr) *placeholder = choice.placeholder;
  if (choice.missing != NoNode::None) {
    Messages.Execute(MsgType::Exclamation, 0,
                     choice.missing == NoNode::EmptyTree ? kMsgEmptyTree : kMsgNoSelection,
                     {nullptr});
  }
  return choice.node;
}

void MainForm::EditMenuPopup(Object*) {
  const bool entry = EntryCommandsEnabled(GroupTreeView.Items);
  for (MenuItem* item : {ReplaceEntryItem, CutEntryItem, CopyEntryItem, ExecuteEntryItem,
                         AddParametersItem, EditEntryItem}) {
    item->Enabled = entry;
  }
  PasteEntryItem->Enabled = PasteEnabled(GroupTreeView.Items, ClipboardEntry);
  // Looked up without a word: a click on the item says why when there is no group.
  const TreeNode* group = ChooseCurrentNode(GroupTreeView.Items, true, false).node;
  const bool allowed = LogonChangesAllowed();
  RunAtLogonItem->Enabled = allowed;
  StartWithWindowsItem->Enabled = allowed;
  RunAtLogonItem->Checked = group != nullptr && m_logonRuns.RunsAtLogon(group->Text());
  StartWithWindowsItem->Checked = m_logonRuns.StartsWithWindows();
}

void MainForm::TreeEditing(Object*, TreeNode*, bool& allowEdit) { allowEdit = false; }

void MainForm::AddGroupClick(Object*) {
  const bool hadNodes = !GroupTreeView.Items.Empty();
  bool placeholder = false;
  TreeNode* current = CurrentNode(true, true, &placeholder);
  if (current == nullptr && !placeholder) return;
  std::string name;
  if (!AskText("Create a new program group ...", "Enter group description please", name) ||
      name.empty()) {
    return;
  }
  AddGroup(GroupTreeView.Items, hadNodes ? current : nullptr, name);
  Modified = true;
}

void MainForm::RemoveGroupClick(Object*) {
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  if (Messages.Execute(MsgType::Confirmation, 0, kMsgRemoveGroup, {"GROUP : ", group->Text()}) !=
      BoxAnswer::Yes) {
    return;
  }
  const std::string name = group->Text();
  RemoveGroup(GroupTreeView.Items, group);
  Modified = true;
  DropLogonRun(name);
}

void MainForm::RenameGroupClick(Object*) {
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  const std::string oldName = group->Text();
  std::string name = oldName;
  if (!AskText("Rename program group ...", "Enter new description please", name)) return;
  ChangeText(GroupTreeView.Items, group, name);
  Modified = true;
  CarryLogonRun(oldName, group->Text());
}

void MainForm::ExecuteGroupClick(Object*) {
  if (TreeNode* group = CurrentNode(true, false)) ExecuteGroupByName(group->Text());
  if (ExitAfterRun && !m_application.Terminated()) ExitLaunchor(nullptr);
}

void MainForm::ExpandOrCollapseAllClick(Object* sender) {
  if (GroupTreeView.Items.Empty()) {
    Messages.Execute(MsgType::Exclamation, 0, kMsgEmptyTree, {nullptr});
    return;
  }
  SetGroupsExpanded(GroupTreeView.Items, sender == ExpandAllItem);
}

void MainForm::CutEntryClick(Object* sender) {
  TreeNode* entry = CurrentNode(false, false);
  if (entry == nullptr) return;
  ClipboardEntry = entry->Text();
  if (sender == nullptr) return;  // Copy entry
  {
    TreeUpdate update(GroupTreeView.Items);
    GroupTreeView.Items.Delete(entry);
  }
  Modified = true;
}

void MainForm::CopyEntryClick(Object*) { CutEntryClick(nullptr); }

void MainForm::PasteEntryClick(Object*) {
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  AddEntries(GroupTreeView.Items, group, {ClipboardEntry});
  Modified = true;
}

void MainForm::ExecuteEntryClick(Object*) {
  if (TreeNode* entry = CurrentNode(false, false)) ExecuteEntry(entry->Text());
}

void MainForm::ExportGroupClick(Object* sender) {
  const bool link = sender == nullptr;
  std::string name;
  if (TreeNode* group = CurrentNode(true, false)) name = group->Text();
  const std::string path = ExportFilePath(m_executablePath);
  const std::vector<std::string> lines =
      ExportLines(GroupTreeView.Items, name, link, m_executablePath);
  if (lines.empty()) {
    Messages.Execute(MsgType::Exclamation, 0, kMsgNoFiles, {nullptr});
    return;
  }
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  WriteTextFileReplacing(m_files, path, text);
  Messages.Execute(MsgType::Exclamation, 0, link ? kMsgLinkStored : kMsgExported, {path});
}

void MainForm::CreateLinkClick(Object*) { ExportGroupClick(nullptr); }

void MainForm::AddFilesClick(Object*) {
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  if (!ChooseFiles("Add file(s) to " + group->Text(),
                   ofAllowMultiSelect | ofPathMustExist | ofFileMustExist)) {
    return;
  }
  AddEntries(GroupTreeView.Items, group, FileDialog.Files);
  Modified = true;
}

void MainForm::AddEntryClick(Object*) {
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  std::string text = "[SUBST LW: LW:\\...]";
  if (!AskText("Edit entry ...", "New entry (URL, text, picture ...", text) || text.empty()) return;
  AddEntrySelectingGroup(GroupTreeView.Items, group, text);
  Modified = true;
}

void MainForm::ReplaceEntryClick(Object*) {
  TreeNode* entry = CurrentNode(false, false);
  if (entry == nullptr) return;
  if (!ChooseFiles("Replace file " + entry->Text(), ofPathMustExist | ofFileMustExist)) return;
  ChangeText(GroupTreeView.Items, entry, FileDialog.Files.front());
  Modified = true;
}

void MainForm::AddParametersClick(Object*) {
  TreeNode* entry = CurrentNode(false, false);
  if (entry == nullptr) return;
  std::string parameters;
  if (!AskText("Add parameters ...", "Enter parameters for " + ExtractFileName(entry->Text()),
               parameters) ||
      parameters.empty()) {
    return;
  }
  ChangeText(GroupTreeView.Items, entry, entry->Text() + " [P] " + parameters);
  Modified = true;
}

void MainForm::EditEntryClick(Object*) {
  TreeNode* entry = CurrentNode(false, false);
  if (entry == nullptr) return;
  std::string text = entry->Text();
  if (!AskText("Edit entry ...", "New entry ...", text) || text.empty()) return;
  ChangeText(GroupTreeView.Items, entry, text);
  Modified = true;
}

void MainForm::TreeMouseDown(Object*, MouseButton button, ShiftState, int x, int y) {
  if (button != MouseButton::Left) return;
  DragNode = GroupTreeView.GetNodeAt(x, y);
  // A plain click stays a click: the drag begins only once the pointer has moved.
  if (DragNode != nullptr) GroupTreeView.BeginDrag(false, kDragThreshold);
}

void MainForm::TreeDragOver(Object*, Object* source, int, int, TDragState, bool& accept) {
  accept = source == &GroupTreeView;
}

void MainForm::TreeDragDrop(Object*, Object*, int x, int y) {
  GroupTree& tree = GroupTreeView.Items;
  // Every drop follows its own press, which set DragNode while the button was held; a tree read
  // again from its file in between cleared it.
  if (tree.Empty() || DragNode == nullptr) return;
  // The first group never moves by dragging; others can be dropped before it.
  if (DragNode == tree.First()) return;
  TreeNode* target = GroupTreeView.GetNodeAt(x, y);
  if (target == nullptr) return;
  DropNode(tree, DragNode, target);
  Modified = true;
  DragNode = nullptr;
}

void MainForm::RunAtLogonClick(Object*) {
  if (!LogonChangesAllowed()) return;
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  const std::string name = group->Text();
  const bool run = !m_logonRuns.RunsAtLogon(name);
  if (run && !m_logonRuns.Passable(name)) {
    Messages.Execute(MsgType::Exclamation, 0, kMsgNoLogonName, {name});
    return;
  }
  if (!m_logonRuns.SetRunAtLogon(name, run)) {
    Messages.Execute(MsgType::Exclamation, 0, kMsgLogonRunFailed, {name});
  }
}

void MainForm::StartWithWindowsClick(Object*) {
  if (!LogonChangesAllowed()) return;
  const bool start = !m_logonRuns.StartsWithWindows();
  if (start && !m_logonRuns.StartPassable()) {
    Messages.Execute(MsgType::Exclamation, 0, kMsgStartWithWindowsTooLong, {nullptr});
    return;
  }
  if (!m_logonRuns.SetStartWithWindows(start)) {
    Messages.Execute(MsgType::Exclamation, 0, kMsgStartWithWindowsFailed, {nullptr});
  }
}

bool MainForm::LogonChangesAllowed() { return !OnCdrom(m_files, m_executablePath); }

void MainForm::CarryLogonRun(const std::string& oldName, const std::string& newName) {
  if (!LogonChangesAllowed() || !m_logonRuns.RunsAtLogon(oldName)) return;
  const GroupTree& tree = GroupTreeView.Items;
  // The renamed group takes its run along; a name it cannot pass on gets none, and says so.
  if (tree.FindGroup(newName) != nullptr && !m_logonRuns.RunsAtLogon(newName)) {
    if (!m_logonRuns.Passable(newName)) {
      Messages.Execute(MsgType::Exclamation, 0, kMsgNoLogonName, {newName});
    } else if (!m_logonRuns.SetRunAtLogon(newName, true)) {
      Messages.Execute(MsgType::Exclamation, 0, kMsgLogonRunFailed, {newName});
    }
  }
  DropLogonRun(oldName);
}

void MainForm::DropLogonRun(const std::string& name) {
  if (!LogonChangesAllowed() || !m_logonRuns.RunsAtLogon(name)) return;
  // The run stays while another group of that name is left to run.
  if (GroupTreeView.Items.FindGroup(name) == nullptr && !m_logonRuns.SetRunAtLogon(name, false)) {
    Messages.Execute(MsgType::Exclamation, 0, kMsgLogonRunFailed, {name});
  }
}

void MainForm::RemoveStrayLogonRuns() {
  if (!LogonChangesAllowed()) return;
  for (const std::string& group : m_logonRuns.Groups()) {
    if (GroupTreeView.Items.FindGroup(group) == nullptr &&
        !m_logonRuns.SetRunAtLogon(group, false)) {
      Messages.Execute(MsgType::Exclamation, 0, kMsgLogonRunFailed, {group});
    }
  }
}

}  // namespace launchor
