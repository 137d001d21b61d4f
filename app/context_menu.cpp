// The tree's context menu: its items, captions and hints, in two columns.
#include "app/main_form.hpp"
#include "groups/editing.hpp"

namespace launchor {

void TForm1::CreateContextMenu() {
  using Handler = void (TForm1::*)(TObject*);
  struct Item {
    TMenuItem* TForm1::*field;
    const char* caption;
    const char* hint;
    Handler handler;  // null: comes with the commands that ask for a text or a file
  };
  static constexpr Item kItems[] = {
      {&TForm1::Addgroup1, "Add group", "Add or insert a new program group", nullptr},
      {&TForm1::Deletegroup1, "Remove group", "Delete current program group and all its entries",
       &TForm1::Deletegroup1Click},
      {&TForm1::Rename1, "Rename group", "Rename current program group", nullptr},
      {&TForm1::Execute1, "Execute group",
       "Execute all applications associated with the current program group",
       &TForm1::Execute1Click},
      {&TForm1::Exportgroup1, "Export group", "Create a file that contains all group entries.",
       nullptr},
      {&TForm1::Createlink1, "Create link", "Create a link with which the group can be executed",
       nullptr},
      {&TForm1::Expandall1, "Expand all", "Expand all program groups", &TForm1::Expandall1Click},
      {&TForm1::Collapseall1, "Collapse all", "Collapse all program groups",
       &TForm1::Expandall1Click},
      {&TForm1::Addentry1, "Add file(s)", "Add one or more files to the current program group",
       nullptr},
      {&TForm1::AddSUBSTcommand1, "Add entry",
       "Add entry (url, txt ,,,) or SUBST command;  e.g. SUBST Q: C:\\...", nullptr},
      {&TForm1::Replacefile1, "Replace entry", "Replace selected entry", nullptr},
      {&TForm1::Cutfile1, "Cut entry", "Cut selected entry", &TForm1::Cutfile1Click},
      {&TForm1::Copyfile1, "Copy entry", "Store selected entry into the internal clipboard",
       &TForm1::Copyfile1Click},
      {&TForm1::Pastefile1, "Paste entry", "Paste entry from the internal clipboard",
       &TForm1::Pastefile1Click},
      {&TForm1::Executefile1, "Execute entry", "Execute selected entry",
       &TForm1::Executefile1Click},
      {&TForm1::Addparameter1, "Add parameters", "Optional parameters: [wait], [delay seconds], +T",
       nullptr},
      {&TForm1::Editentry1, "Edit entry",
       "Optional parameters: [wait], [delay (-)seconds], +T, [P] \"params\"", nullptr},
  };
  for (const Item& entry : kItems) {
    TMenuItem& item = PopupMenu1.Add(entry.caption);
    item.Hint = entry.hint;
    if (entry.handler != nullptr) {
      item.OnClick = [this, handler = entry.handler](TObject* sender) { (this->*handler)(sender); };
    }
    this->*entry.field = &item;
  }
  // "Add file(s)" opens the second column.
  Addentry1->Break = TMenuBreak::mbBreak;
  PopupMenu1.OnPopup = [this](TObject* sender) { PopupMenu1Popup(sender); };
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
  AddEntryExpanded(TreeView1.Items, group, ClipboardEntry);
  Modified = true;
}

void TForm1::Executefile1Click(TObject*) {
  if (TreeNode* entry = CurrentNode(false, false)) ExecuteEntry(entry->Text());
}

}  // namespace launchor
