// The tree's context menu (its items, captions and hints, in two columns), its commands, and
// dragging in the tree.
#include "app/main_form.hpp"
#include "groups/editing.hpp"
#include "platform/text.hpp"

namespace launchor {

void TForm1::CreateContextMenu() {
  using Handler = void (TForm1::*)(TObject*);
  struct Item {
    TMenuItem* TForm1::*field;
    const char* caption;
    const char* hint;
    Handler handler;
  };
  static constexpr Item kItems[] = {
      {&TForm1::Addgroup1, "Add group", "Add or insert a new program group",
       &TForm1::Addgroup1Click},
      {&TForm1::Deletegroup1, "Remove group", "Delete current program group and all its entries",
       &TForm1::Deletegroup1Click},
      {&TForm1::Rename1, "Rename group", "Rename current program group", &TForm1::Rename1Click},
      {&TForm1::Execute1, "Execute group",
       "Execute all applications associated with the current program group",
       &TForm1::Execute1Click},
      {&TForm1::Exportgroup1, "Export group", "Create a file that contains all group entries.",
       &TForm1::Exportgroup1Click},
      {&TForm1::Createlink1, "Create link", "Create a link with which the group can be executed",
       &TForm1::Createlink1Click},
      {&TForm1::Expandall1, "Expand all", "Expand all program groups", &TForm1::Expandall1Click},
      {&TForm1::Collapseall1, "Collapse all", "Collapse all program groups",
       &TForm1::Expandall1Click},
      {&TForm1::Addentry1, "Add file(s)", "Add one or more files to the current program group",
       &TForm1::Addentry1Click},
      {&TForm1::AddSUBSTcommand1, "Add entry",
       "Add entry (url, txt ,,,) or SUBST command;  e.g. SUBST Q: C:\\...",
       &TForm1::AddSUBSTcommand1Click},
      {&TForm1::Replacefile1, "Replace entry", "Replace selected entry",
       &TForm1::Replacefile1Click},
      {&TForm1::Cutfile1, "Cut entry", "Cut selected entry", &TForm1::Cutfile1Click},
      {&TForm1::Copyfile1, "Copy entry", "Store selected entry into the internal clipboard",
       &TForm1::Copyfile1Click},
      {&TForm1::Pastefile1, "Paste entry", "Paste entry from the internal clipboard",
       &TForm1::Pastefile1Click},
      {&TForm1::Executefile1, "Execute entry", "Execute selected entry",
       &TForm1::Executefile1Click},
      {&TForm1::Addparameter1, "Add parameters", "Optional parameters: [wait], [delay seconds], +T",
       &TForm1::Addparameter1Click},
      {&TForm1::Editentry1, "Edit entry",
       "Optional parameters: [wait], [delay (-)seconds], +T, [P] \"params\"",
       &TForm1::Editentry1Click},
  };
  for (const Item& entry : kItems) {
    TMenuItem& item = PopupMenu1.Add(entry.caption);
    item.Hint = entry.hint;
    item.OnClick = [this, handler = entry.handler](TObject* sender) { (this->*handler)(sender); };
    this->*entry.field = &item;
  }
  // "Add file(s)" opens the second column.
  Addentry1->Break = TMenuBreak::mbBreak;
  PopupMenu1.OnPopup = [this](TObject* sender) { PopupMenu1Popup(sender); };
  TreeView1.OnEditing = [this](TObject* sender, TreeNode* node, bool& allowEdit) {
    TreeView1Editing(sender, node, allowEdit);
  };
  TreeView1.OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x,
                                 int y) { TreeView1MouseDown(sender, button, shift, x, y); };
  TreeView1.OnDragOver = [this](TObject* sender, TObject* source, int x, int y, TDragState state,
                                bool& accept) {
    TreeView1DragOver(sender, source, x, y, state, accept);
  };
  TreeView1.OnDragDrop = [this](TObject* sender, TObject* source, int x, int y) {
    TreeView1DragDrop(sender, source, x, y);
  };
  OpenDialog1.Filter = "All files (*.*)|*.*|Executable files|*.lnk;*.exe;*.com;*.bat";
}

bool TForm1::AskText(const std::string& caption, const std::string& prompt, std::string& text) {
  std::string typed = text;
  // A program told to end meanwhile takes nothing more: the tree was saved already.
  if (!m_dialogs.InputQuery(Handle(), caption, prompt, typed) || m_application.Terminated()) {
    return false;
  }
  text = NodeText(typed);
  return true;
}

bool TForm1::ChooseFiles(const std::string& title, TOpenOptions options) {
  OpenDialog1.FileName.clear();
  OpenDialog1.InitialDir = ProgramsDir;
  OpenDialog1.Title = title;
  OpenDialog1.Options = options;
  if (!OpenDialog1.Execute(Handle()) || m_application.Terminated()) return false;
  for (std::string& file : OpenDialog1.Files) file = NodeText(file);
  return true;
}

TreeNode* TForm1::CurrentNode(bool toGroup, bool fallback, bool* placeholder) {
  const CurrentNodeChoice choice = ChooseCurrentNode(TreeView1.Items, toGroup, fallback);
  if (placeholder != nullptr) *placeholder = choice.placeholder;
  if (choice.message != 0) Msg1.Execute(MsgType::mbExclamation, 0, choice.message, {nullptr});
  return choice.node;
}

void TForm1::PopupMenu1Popup(TObject*) {
  const bool entry = EntryCommandsEnabled(TreeView1.Items);
  for (TMenuItem* item :
       {Replacefile1, Cutfile1, Copyfile1, Executefile1, Addparameter1, Editentry1}) {
    item->Enabled = entry;
  }
  Pastefile1->Enabled = PasteEnabled(TreeView1.Items, ClipboardEntry);
}

void TForm1::TreeView1Editing(TObject*, TreeNode*, bool& allowEdit) { allowEdit = false; }

void TForm1::Addgroup1Click(TObject*) {
  const bool hadNodes = !TreeView1.Items.Empty();
  bool placeholder = false;
  TreeNode* current = CurrentNode(true, true, &placeholder);
  if (current == nullptr && !placeholder) return;
  std::string name;
  if (!AskText("Create a new program group ...", "Enter group description please", name) ||
      name.empty()) {
    return;
  }
  AddGroup(TreeView1.Items, hadNodes ? current : nullptr, name);
  Modified = true;
}

void TForm1::Deletegroup1Click(TObject*) {
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  if (Msg1.Execute(MsgType::mbConfirmation, 0, kMsgRemoveGroup, {"GROUP : ", group->Text()}) !=
      kIdYes) {
    return;
  }
  RemoveGroup(TreeView1.Items, group);
  Modified = true;
}

void TForm1::Rename1Click(TObject*) {
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  std::string name = group->Text();
  if (!AskText("Rename program group ...", "Enter new description please", name)) return;
  ChangeText(TreeView1.Items, group, name);
  Modified = true;
}

void TForm1::Execute1Click(TObject*) {
  if (TreeNode* group = CurrentNode(true, false)) ExecuteGroupByName(group->Text());
  if (ExitAfterRun && !m_application.Terminated()) ExitLaunchor(nullptr);
}

void TForm1::Expandall1Click(TObject* sender) {
  if (TreeView1.Items.Empty()) {
    Msg1.Execute(MsgType::mbExclamation, 0, kMsgEmptyTree, {nullptr});
    return;
  }
  SetGroupsExpanded(TreeView1.Items, sender == Expandall1);
}

void TForm1::Cutfile1Click(TObject* sender) {
  TreeNode* entry = CurrentNode(false, false);
  if (entry == nullptr) return;
  ClipboardEntry = entry->Text();
  if (sender == nullptr) return;  // Copy entry
  {
    TreeUpdate update(TreeView1.Items);
    TreeView1.Items.Delete(entry);
  }
  Modified = true;
}

void TForm1::Copyfile1Click(TObject*) { Cutfile1Click(nullptr); }

void TForm1::Pastefile1Click(TObject*) {
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  AddEntries(TreeView1.Items, group, {ClipboardEntry});
  Modified = true;
}

void TForm1::Executefile1Click(TObject*) {
  if (TreeNode* entry = CurrentNode(false, false)) ExecuteEntry(entry->Text());
}

void TForm1::Exportgroup1Click(TObject* sender) {
  const bool link = sender == nullptr;
  std::string name;
  if (TreeNode* group = CurrentNode(true, false)) name = group->Text();
  const std::string path = ExportFilePath(m_executablePath);
  const std::vector<std::string> lines = ExportLines(TreeView1.Items, name, link, m_executablePath);
  if (lines.empty()) {
    Msg1.Execute(MsgType::mbExclamation, 0, kMsgNoFiles, {nullptr});
    return;
  }
  WriteFileReplacing(m_files, path, [&](const FileWriter& write) {
    for (const std::string& line : lines) {
      write(line);
      write("\r\n");
    }
  });
  Msg1.Execute(MsgType::mbExclamation, 0, link ? kMsgLinkStored : kMsgExported, {path});
}

void TForm1::Createlink1Click(TObject*) { Exportgroup1Click(nullptr); }

void TForm1::Addentry1Click(TObject*) {
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  if (!ChooseFiles("Add file(s) to " + group->Text(),
                   ofAllowMultiSelect | ofPathMustExist | ofFileMustExist)) {
    return;
  }
  AddEntries(TreeView1.Items, group, OpenDialog1.Files);
  Modified = true;
}

void TForm1::AddSUBSTcommand1Click(TObject*) {
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  std::string text = "[SUBST LW: LW:\\...]";
  if (!AskText("Edit entry ...", "New entry (URL, text, picture ...", text) || text.empty()) return;
  AddEntrySelectingGroup(TreeView1.Items, group, text);
  Modified = true;
}

void TForm1::Replacefile1Click(TObject*) {
  TreeNode* entry = CurrentNode(false, false);
  if (entry == nullptr) return;
  if (!ChooseFiles("Replace file " + entry->Text(), ofPathMustExist | ofFileMustExist)) return;
  ChangeText(TreeView1.Items, entry, OpenDialog1.Files.front());
  Modified = true;
}

void TForm1::Addparameter1Click(TObject*) {
  TreeNode* entry = CurrentNode(false, false);
  if (entry == nullptr) return;
  std::string parameters;
  if (!AskText("Add parameters ...", "Enter parameters for " + ExtractFileName(entry->Text()),
               parameters) ||
      parameters.empty()) {
    return;
  }
  ChangeText(TreeView1.Items, entry, entry->Text() + " [P] " + parameters);
  Modified = true;
}

void TForm1::Editentry1Click(TObject*) {
  TreeNode* entry = CurrentNode(false, false);
  if (entry == nullptr) return;
  std::string text = entry->Text();
  if (!AskText("Edit entry ...", "New entry ...", text) || text.empty()) return;
  ChangeText(TreeView1.Items, entry, text);
  Modified = true;
}

void TForm1::TreeView1MouseDown(TObject*, TMouseButton button, TShiftState, int x, int y) {
  if (button != TMouseButton::mbLeft) return;
  DragNode = TreeView1.GetNodeAt(x, y);
  // A plain click stays a click: the drag begins only once the pointer has moved.
  if (DragNode != nullptr) TreeView1.BeginDrag(false, kDragThreshold);
}

void TForm1::TreeView1DragOver(TObject*, TObject* source, int, int, TDragState, bool& accept) {
  accept = source == &TreeView1;
}

void TForm1::TreeView1DragDrop(TObject*, TObject*, int x, int y) {
  GroupTree& tree = TreeView1.Items;
  // Every drop follows its own press, which set DragNode while the button was held: nothing can
  // remove that node in between.
  if (tree.Empty() || DragNode == nullptr) return;
  // The first group never moves by dragging; others can be dropped before it.
  if (DragNode == tree.First()) return;
  TreeNode* target = TreeView1.GetNodeAt(x, y);
  if (target == nullptr) return;
  DropNode(tree, DragNode, target);
  Modified = true;
  DragNode = nullptr;
}

}  // namespace launchor
