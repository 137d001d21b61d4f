// The commands of the tree's editing menu, and the logon runs that follow the tree.
#include <algorithm>
#include <optional>

#include "app/controller.hpp"
#include "app/messages.hpp"
#include "groups/editing.hpp"
#include "groups/tree_file.hpp"
#include "launch/window_capture.hpp"
#include "platform/text.hpp"
#include "platform/unicode.hpp"

namespace launchor {

bool Controller::AskText(const std::string& caption, const std::string& prompt, std::string& text) {
  std::string typed = text;
  // A program told to end meanwhile takes nothing more: the tree was saved already.
  if (!m_dialogs.InputQuery(m_view.DialogOwner(), caption, prompt, typed) ||
      m_application.Terminated()) {
    return false;
  }
  // A text with a lone surrogate (pasted from a file name) has no form the tree file can hold.
  if (!IsValidUtf8(typed)) {
    Tell(kMsgNoUnicodeName, {typed});
    return false;
  }
  text = NodeText(typed);
  return true;
}

bool Controller::ChooseFiles(const std::string& title, OpenOptions options,
                             std::vector<std::string>& files) {
  m_fileDialog.FileName.clear();
  m_fileDialog.InitialDir = m_programsDir;
  m_fileDialog.Title = title;
  m_fileDialog.Options = options;
  if (!m_fileDialog.Execute(m_view.DialogOwner()) || m_application.Terminated()) return false;
  files = std::move(m_fileDialog.Files);
  // Windows allows a lone surrogate in a file name, which no tree file can hold: such a file is
  // not added, and the user is told which.
  const auto unstorable =
      std::ranges::find_if(files, [](const std::string& file) { return !IsValidUtf8(file); });
  if (unstorable != files.end()) {
    Tell(kMsgNoUnicodeName, {*unstorable});
    std::erase_if(files, [](const std::string& file) { return !IsValidUtf8(file); });
    if (files.empty() || m_application.Terminated()) return false;
  }
  for (std::string& file : files) file = NodeText(file);
  return true;
}

TreeNode* Controller::CurrentNode(bool toGroup, bool fallback, bool* placeholder) {
  const CurrentNodeChoice choice = ChooseCurrentNode(m_tree, toGroup, fallback);
  if (placeholder != nullptr) *placeholder = choice.placeholder;
  if (choice.missing != NoNode::None) {
    Tell(choice.missing == NoNode::EmptyTree ? kMsgEmptyTree : kMsgNoSelection, {nullptr});
  }
  return choice.node;
}

EditMenuState Controller::MenuState() {
  EditMenuState state;
  state.entryCommands = EntryCommandsEnabled(m_tree);
  state.paste = PasteEnabled(m_tree, m_clipboard);
  // Looked up without a word: a click on the item says why when there is no group.
  const TreeNode* group = ChooseCurrentNode(m_tree, true, false).node;
  state.logonChanges = LogonChangesAllowed();
  state.runsAtLogon = group != nullptr && m_logonRuns.RunsAtLogon(group->Text());
  state.startsWithWindows = m_logonRuns.StartsWithWindows();
  return state;
}

void Controller::AddGroup() {
  const CommandUnderWay underWay(*this);
  if (underWay.Refused()) return;
  const bool hadNodes = !m_tree.Empty();
  bool placeholder = false;
  TreeNode* current = CurrentNode(true, true, &placeholder);
  if (current == nullptr && !placeholder) return;
  std::string name;
  if (!AskText("Create a new program group ...", "Enter group description please", name) ||
      name.empty()) {
    return;
  }
  launchor::AddGroup(m_tree, hadNodes ? current : nullptr, name);
  m_modified = true;
}

void Controller::RemoveGroup() {
  const CommandUnderWay underWay(*this);
  if (underWay.Refused()) return;
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  // A program told to end meanwhile takes nothing more: the tree was saved already.
  if (m_messages.Execute(MsgType::Confirmation, 0, kMsgRemoveGroup, {"GROUP : ", group->Text()}) !=
          BoxAnswer::Yes ||
      m_application.Terminated()) {
    return;
  }
  const std::string name = group->Text();
  launchor::RemoveGroup(m_tree, group);
  m_modified = true;
  DropLogonRun(name);
  DropShortcut(name);
}

void Controller::RenameGroup() {
  const CommandUnderWay underWay(*this);
  if (underWay.Refused()) return;
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  const std::string oldName = group->Text();
  std::string name = oldName;
  if (!AskText("Rename program group ...", "Enter new description please", name)) return;
  ChangeText(m_tree, group, name);
  m_modified = true;
  CarryLogonRun(oldName, group->Text());
  CarryShortcut(oldName, group->Text());
}

void Controller::ExecuteGroup() {
  std::optional<std::string> name;
  {
    const CommandUnderWay underWay(*this);
    if (underWay.Refused()) return;
    if (const TreeNode* group = CurrentNode(true, false)) name = group->Text();
  }
  // The run works on copies of its lines and holds no node: the tree may be edited while it
  // pauses, as during a run from the tray.
  if (name) ExecuteGroupByName(*name);
  ExitAfterRunIfAsked();
}

void Controller::ExportGroup() { WriteExportFile(false); }

void Controller::CreateLink() { WriteExportFile(true); }

void Controller::WriteExportFile(bool link) {
  const CommandUnderWay underWay(*this);
  if (underWay.Refused()) return;
  std::string name;
  if (TreeNode* group = CurrentNode(true, false)) name = group->Text();
  const std::string path = ExportFilePath(m_executablePath);
  const std::vector<std::string> lines = ExportLines(m_tree, name, link, m_executablePath);
  if (lines.empty()) {
    Tell(kMsgNoFiles, {nullptr});
    return;
  }
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  WriteTextFileReplacing(m_files, path, text);
  Tell(link ? kMsgLinkStored : kMsgExported, {path});
}

void Controller::ExpandAll() { ExpandGroups(true); }

void Controller::CollapseAll() { ExpandGroups(false); }

void Controller::ExpandGroups(bool expanded) {
  const CommandUnderWay underWay(*this);
  if (underWay.Refused()) return;
  if (m_tree.Empty()) {
    Tell(kMsgEmptyTree, {nullptr});
    return;
  }
  SetGroupsExpanded(m_tree, expanded);
}

void Controller::CutEntry() { CopyToClipboard(true); }

void Controller::CopyEntry() { CopyToClipboard(false); }

void Controller::CopyToClipboard(bool cut) {
  const CommandUnderWay underWay(*this);
  if (underWay.Refused()) return;
  TreeNode* entry = CurrentNode(false, false);
  if (entry == nullptr) return;
  m_clipboard = entry->Text();
  if (!cut) return;
  {
    TreeUpdate update(m_tree);
    m_tree.Delete(entry);
  }
  m_modified = true;
}

void Controller::PasteEntry() {
  const CommandUnderWay underWay(*this);
  if (underWay.Refused()) return;
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  AddEntries(m_tree, group, {m_clipboard});
  m_modified = true;
}

void Controller::ExecuteSelectedEntry() {
  std::string line;
  {
    const CommandUnderWay underWay(*this);
    if (underWay.Refused()) return;
    const TreeNode* entry = CurrentNode(false, false);
    if (entry == nullptr) return;
    line = entry->Text();
  }
  ExecuteEntry(line);
}

void Controller::AddFiles() {
  const CommandUnderWay underWay(*this);
  if (underWay.Refused()) return;
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  std::vector<std::string> files;
  if (!ChooseFiles("Add file(s) to " + group->Text(),
                   ofAllowMultiSelect | ofPathMustExist | ofFileMustExist, files)) {
    return;
  }
  AddEntries(m_tree, group, files);
  m_modified = true;
}

void Controller::AddEntry() {
  const CommandUnderWay underWay(*this);
  if (underWay.Refused()) return;
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  std::string text = "[SUBST LW: LW:\\...]";
  if (!AskText("Edit entry ...", "New entry (URL, text, picture ...", text) || text.empty()) return;
  AddEntrySelectingGroup(m_tree, group, text);
  m_modified = true;
}

void Controller::ReplaceEntry() {
  const CommandUnderWay underWay(*this);
  if (underWay.Refused()) return;
  TreeNode* entry = CurrentNode(false, false);
  if (entry == nullptr) return;
  std::vector<std::string> files;
  if (!ChooseFiles("Replace file " + entry->Text(), ofPathMustExist | ofFileMustExist, files)) {
    return;
  }
  ChangeText(m_tree, entry, files.front());
  m_modified = true;
}

void Controller::AddParameters() {
  const CommandUnderWay underWay(*this);
  if (underWay.Refused()) return;
  TreeNode* entry = CurrentNode(false, false);
  if (entry == nullptr) return;
  std::string parameters;
  if (!AskText("Add parameters ...", "Enter parameters for " + ExtractFileName(entry->Text()),
               parameters) ||
      parameters.empty()) {
    return;
  }
  ChangeText(m_tree, entry, entry->Text() + " [P] " + parameters);
  m_modified = true;
}

void Controller::EditEntry() {
  const CommandUnderWay underWay(*this);
  if (underWay.Refused()) return;
  TreeNode* entry = CurrentNode(false, false);
  if (entry == nullptr) return;
  std::string text = entry->Text();
  if (!AskText("Edit entry ...", "New entry ...", text) || text.empty()) return;
  ChangeText(m_tree, entry, text);
  m_modified = true;
}

void Controller::CaptureWindows() {
  const CommandUnderWay underWay(*this);
  if (underWay.Refused()) return;
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  const std::vector<CapturedWindow> windows = WindowsToCapture(m_desktop);
  if (windows.empty()) {
    Tell(kMsgNoWindowsToCapture, {});
    return;
  }
  std::vector<CaptureRow> rows;
  for (const CapturedWindow& window : windows) {
    rows.push_back({window.program, window.title, PlaceText(window.placement.normal),
                    ShowText(window.placement.show)});
  }
  std::vector<bool> checked(rows.size(), true);
  if (!m_dialogs.CaptureQuery(m_view.DialogOwner(), rows, checked) || m_application.Terminated()) {
    return;
  }
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < windows.size() && i < checked.size(); ++i) {
    // A program's path that is not valid Unicode has no form the tree file can hold.
    if (checked[i] && IsValidUtf8(windows[i].program)) lines.push_back(CapturedEntry(windows[i]));
  }
  if (lines.empty()) return;
  AddEntries(m_tree, group, lines);
  m_modified = true;
}

bool Controller::MoveNode(TreeNode* dragged, TreeNode* target) {
  // A drop that comes while a command's box is open waits for nothing: the command holds a node.
  if (m_commandsRunning > 0) return false;
  // The first group never moves by dragging; others can be dropped before it.
  if (m_tree.Empty() || dragged == nullptr || target == nullptr || dragged == m_tree.First()) {
    return false;
  }
  DropNode(m_tree, dragged, target);
  m_modified = true;
  return true;
}

void Controller::ToggleRunAtLogon() {
  const CommandUnderWay underWay(*this);
  if (underWay.Refused()) return;
  if (!LogonChangesAllowed()) return;
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  const std::string name = group->Text();
  const bool run = !m_logonRuns.RunsAtLogon(name);
  if (run && !m_logonRuns.Passable(name)) {
    Tell(kMsgNoLogonName, {name});
    return;
  }
  if (!m_logonRuns.SetRunAtLogon(name, run)) Tell(kMsgLogonRunFailed, {name});
}

void Controller::ToggleStartWithWindows() {
  const CommandUnderWay underWay(*this);
  if (underWay.Refused()) return;
  if (!LogonChangesAllowed()) return;
  const bool start = !m_logonRuns.StartsWithWindows();
  if (start && !m_logonRuns.StartPassable()) {
    Tell(kMsgStartWithWindowsTooLong, {nullptr});
    return;
  }
  if (!m_logonRuns.SetStartWithWindows(start)) Tell(kMsgStartWithWindowsFailed, {nullptr});
}

bool Controller::LogonChangesAllowed() const { return !OnCdrom(m_files, m_executablePath); }

void Controller::CarryLogonRun(const std::string& oldName, const std::string& newName) {
  if (!LogonChangesAllowed() || !m_logonRuns.RunsAtLogon(oldName)) return;
  // The renamed group takes its run along; a name it cannot pass on gets none, and says so.
  if (m_tree.FindGroup(newName) != nullptr && !m_logonRuns.RunsAtLogon(newName)) {
    if (!m_logonRuns.Passable(newName)) {
      Tell(kMsgNoLogonName, {newName});
    } else if (!m_logonRuns.SetRunAtLogon(newName, true)) {
      Tell(kMsgLogonRunFailed, {newName});
    }
  }
  DropLogonRun(oldName);
}

void Controller::DropLogonRun(const std::string& name) {
  if (!LogonChangesAllowed() || !m_logonRuns.RunsAtLogon(name)) return;
  // The run stays while another group of that name is left to run.
  if (m_tree.FindGroup(name) == nullptr && !m_logonRuns.SetRunAtLogon(name, false)) {
    Tell(kMsgLogonRunFailed, {name});
  }
}

void Controller::RemoveStrayLogonRuns() {
  if (!LogonChangesAllowed()) return;
  for (const std::string& group : m_logonRuns.Groups()) {
    if (m_tree.FindGroup(group) == nullptr && !m_logonRuns.SetRunAtLogon(group, false)) {
      Tell(kMsgLogonRunFailed, {group});
    }
  }
}

}  // namespace launchor
