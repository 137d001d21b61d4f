// The tree's editing menu (its items, captions and hints, in two columns, each the controller's
// command of that name), the tree's keys for its commands, and dragging in the tree.
#include <algorithm>
#include <iterator>

#include "app/main_form.hpp"
#include "platform/exceptions.hpp"

namespace launchor {

void MainForm::CreateContextMenu() {
  struct Item {
    const char* caption;
    const char* hint;
    void (Controller::*command)();
  };
  static constexpr Item kItems[] = {
      {"Add group", "Add or insert a new program group", &Controller::AddGroup},
      {"Remove group", "Delete current program group and all its entries",
       &Controller::RemoveGroup},
      {"Rename group", "Rename current program group", &Controller::RenameGroup},
      {"Execute group", "Execute all applications associated with the current program group",
       &Controller::ExecuteGroup},
      {"Export group", "Create a file that contains all group entries.", &Controller::ExportGroup},
      {"Create link", "Create a link with which the group can be executed",
       &Controller::CreateLink},
      {"Expand all", "Expand all program groups", &Controller::ExpandAll},
      {"Collapse all", "Collapse all program groups", &Controller::CollapseAll},
      {"Add file(s)", "Add one or more files to the current program group", &Controller::AddFiles},
      {"Add entry", "Add entry (url, txt ,,,) or SUBST command;  e.g. SUBST Q: C:\\...",
       &Controller::AddEntry},
      {"Replace entry", "Replace selected entry", &Controller::ReplaceEntry},
      {"Cut entry", "Cut selected entry", &Controller::CutEntry},
      {"Copy entry", "Store selected entry into the internal clipboard", &Controller::CopyEntry},
      {"Paste entry", "Paste entry from the internal clipboard", &Controller::PasteEntry},
      {"Execute entry", "Execute selected entry", &Controller::ExecuteSelectedEntry},
      {"Add parameters",
       "Optional parameters: [wait], [delay seconds], +T, [min], [max], [admin], [reuse], "
       "[at x,y,w,h]",
       &Controller::AddParameters},
      {"Edit entry", "Optional parameters: [wait], [delay (-)seconds], +T, [P] \"params\"",
       &Controller::EditEntry},
      {"Run at logon", "Run the current program group when you log on to Windows",
       &Controller::ToggleRunAtLogon},
      {"Start with Windows", "Start Launchor in the notification area when you log on to Windows",
       &Controller::ToggleStartWithWindows},
      {"Shortcut key...",
       "A key combination that runs the current program group from anywhere, and one for the "
       "group menu",
       &Controller::EditShortcutKeys},
      {"Create shortcut",
       "Create a shortcut on the desktop that executes the current program group",
       &Controller::CreateShortcut},
      {"Capture windows...",
       "Add the windows of other programs to the current program group as entries that open "
       "them again where they are",
       &Controller::CaptureWindows},
      {"Arrange group",
       "Put the windows of the current program group's running programs where its entries place "
       "them, starting nothing",
       &Controller::ArrangeGroup},
      {"Close group",
       "Ask the windows of the current program group's programs, documents and folders to close",
       &Controller::CloseGroup},
  };
  for (const Item& entry : kItems) {
    MenuItem& item = EditMenu.Add(entry.caption);
    item.Hint = entry.hint;
    item.OnClick = [this, command = entry.command](Object*) { (m_controller.*command)(); };
  }
  // "Add file(s)" opens the second column.
  EditMenuItem("Add file(s)").Break = MenuBreak::Break;
  EditMenu.OnPopup = [this](Object*) { ShowEditMenuState(); };
  // Nodes are renamed through the editing menu's commands, never in place.
  GroupTreeView.OnEditing = [](Object*, TreeNode*, bool& allowEdit) { allowEdit = false; };
  GroupTreeView.OnMouseDown = [this](Object*, MouseButton button, ShiftState, int x, int y) {
    TreeMouseDown(button, x, y);
  };
  GroupTreeView.OnDragOver = [this](Object*, Object* source, int, int, TDragState, bool& accept) {
    accept = source == &GroupTreeView;
  };
  GroupTreeView.OnDragDrop = [this](Object*, Object*, int x, int y) { TreeDragDrop(x, y); };
}

MenuItem& MainForm::EditMenuItem(const std::string& caption) {
  for (std::size_t i = 0; i < EditMenu.Count(); ++i) {
    if (EditMenu.Items(i).Caption == caption) return EditMenu.Items(i);
  }
  throw Exception("The editing menu has no item " + caption);
}

void MainForm::ShowEditMenuState() {
  const EditMenuState state = m_controller.MenuState();
  for (const char* entryCommand : {"Replace entry", "Cut entry", "Copy entry", "Execute entry",
                                   "Add parameters", "Edit entry"}) {
    EditMenuItem(entryCommand).Enabled = state.entryCommands;
  }
  EditMenuItem("Paste entry").Enabled = state.paste;
  MenuItem& runAtLogon = EditMenuItem("Run at logon");
  MenuItem& startWithWindows = EditMenuItem("Start with Windows");
  runAtLogon.Enabled = state.mayWrite;
  startWithWindows.Enabled = state.mayWrite;
  for (const char* writer : {"Export group", "Create link", "Shortcut key...", "Create shortcut"}) {
    EditMenuItem(writer).Enabled = state.mayWrite;
  }
  runAtLogon.Checked = state.runsAtLogon;
  startWithWindows.Checked = state.startsWithWindows;
}

bool MainForm::TreeKey(Key key, ShiftState shift) {
  using Command = void (Controller::*)();
  struct TreeKeyCommand {
    Key key;
    ShiftState shift;
    // The command on a group, and on an entry; none where the key means nothing there.
    Command onGroup;
    Command onEntry;
    // The editing menu's state that enables the command's item; none when it is always on.
    bool EditMenuState::*enabledBy;
  };
  static constexpr TreeKeyCommand kKeys[] = {
      {Key::Enter, 0, &Controller::ExecuteGroup, &Controller::ExecuteSelectedEntry, nullptr},
      // An entry stands for its group, as in the menu's Rename group.
      {Key::F2, 0, &Controller::RenameGroup, &Controller::RenameGroup, nullptr},
      // An entry leaves its group by Cut entry: Delete on it never takes the whole group.
      {Key::Delete, 0, &Controller::RemoveGroup, nullptr, nullptr},
      {Key::X, kSsCtrl, nullptr, &Controller::CutEntry, &EditMenuState::entryCommands},
      {Key::C, kSsCtrl, nullptr, &Controller::CopyEntry, &EditMenuState::entryCommands},
      {Key::V, kSsCtrl, &Controller::PasteEntry, &Controller::PasteEntry, &EditMenuState::paste},
  };
  if (!GroupTreeView.Showing()) return false;
  if (key == Key::F10 && shift == kSsShift) {
    GroupTreeView.KeyboardContextPopup();
    return true;
  }
  const auto* found = std::ranges::find_if(
      kKeys, [&](const TreeKeyCommand& k) { return k.key == key && k.shift == shift; });
  if (found == std::end(kKeys)) return false;
  // A key acts on the node it is pressed on: with none selected there is nothing to act on, and
  // a key whose menu item is off does nothing, without a word.
  const TreeNode* selected = m_controller.Tree().Selected();
  if (selected == nullptr) return true;
  const Command command = selected->Level() > 0 ? found->onEntry : found->onGroup;
  if (command == nullptr) return true;
  if (found->enabledBy != nullptr && !(m_controller.MenuState().*found->enabledBy)) return true;
  (m_controller.*command)();
  return true;
}

void MainForm::TreeMouseDown(MouseButton button, int x, int y) {
  if (button != MouseButton::Left) return;
  m_dragNode = GroupTreeView.GetNodeAt(x, y);
  // A plain click stays a click: the drag begins only once the pointer has moved.
  if (m_dragNode != nullptr) GroupTreeView.BeginDrag(false, kDragThreshold);
}

void MainForm::TreeDragDrop(int x, int y) {
  // Every drop follows its own press, which set the dragged node while the button was held; a
  // tree read again from its file in between cleared it.
  if (m_dragNode == nullptr) return;
  TreeNode* target = GroupTreeView.GetNodeAt(x, y);
  if (target == nullptr) return;
  if (m_controller.MoveNode(m_dragNode, target)) m_dragNode = nullptr;
}

}  // namespace launchor
