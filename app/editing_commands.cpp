// The commands of the tree's editing menu.
#include "app/editing_commands.hpp"

#include <algorithm>
#include <optional>

#include "app/messages.hpp"
#include "groups/editing.hpp"
#include "groups/tree_file.hpp"
#include "launch/window_capture.hpp"
#include "platform/text.hpp"
#include "platform/write_rule.hpp"
#include "platform/unicode.hpp"

namespace launchor {

EditingCommands::EditingCommands(Services services, GroupTree& tree, IEditingListener& listener)
    : m_application(services.application),
      m_files(services.files),
      m_dialogs(services.dialogs),
      m_desktop(services.desktop),
      m_messages(services.messages),
      m_view(services.view),
      m_windowHold(services.windowHold),
      m_executablePath(std::move(services.executablePath)),
      m_tree(tree),
      m_listener(listener),
      m_fileDialog(nullptr, services.dialogs) {
  m_fileDialog.Filter = "All files (*.*)|*.*|Executable files|*.lnk;*.exe;*.com;*.bat";
}

bool EditingCommands::EntryCommandsEnabled() const {
  return launchor::EntryCommandsEnabled(m_tree);
}

bool EditingCommands::PasteEnabled() const { return launchor::PasteEnabled(m_tree, m_clipboard); }

bool EditingCommands::AskText(const std::string& caption, const std::string& prompt,
                              std::string& text) {
  std::string typed = text;
  // A program told to end meanwhile takes nothing more: the tree was saved already.
  if (!m_dialogs.InputQuery(m_view.DialogOwner(), caption, prompt, typed) ||
      m_application.Terminated()) {
    return false;
  }
  // A text with a lone surrogate (pasted from a file name) has no form the tree file can hold.
  if (!IsValidUtf8(typed)) {
    Tell(m_messages, kMsgNoUnicodeName, {typed});
    return false;
  }
  text = NodeText(typed);
  return true;
}

bool EditingCommands::ChooseFiles(const std::string& title, OpenOptions options,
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
    Tell(m_messages, kMsgNoUnicodeName, {*unstorable});
    std::erase_if(files, [](const std::string& file) { return !IsValidUtf8(file); });
    if (files.empty() || m_application.Terminated()) return false;
  }
  for (std::string& file : files) file = NodeText(file);
  return true;
}

TreeNode* EditingCommands::CurrentNode(bool toGroup, bool fallback, bool* placeholder) {
  const CurrentNodeChoice choice = ChooseCurrentNode(m_tree, toGroup, fallback);
  if (placeholder != nullptr) *placeholder = choice.placeholder;
  if (choice.missing != NoNode::None) {
    Tell(m_messages, choice.missing == NoNode::EmptyTree ? kMsgEmptyTree : kMsgNoSelection,
         {nullptr});
  }
  return choice.node;
}

void EditingCommands::AddGroup() {
  RunAlone([&] {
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
    m_listener.TreeChanged();
  });
}

void EditingCommands::RemoveGroup() {
  RunAlone([&] {
    TreeNode* group = CurrentNode(true, false);
    if (group == nullptr) return;
    // A program told to end meanwhile takes nothing more: the tree was saved already.
    if (m_messages.Execute(MsgType::Confirmation, 0, kMsgRemoveGroup,
                           {"GROUP : ", group->Text()}) != BoxAnswer::Yes ||
        m_application.Terminated()) {
      return;
    }
    const std::string name = group->Text();
    launchor::RemoveGroup(m_tree, group);
    m_listener.TreeChanged();
    m_listener.GroupRemoved(name);
  });
}

void EditingCommands::RenameGroup() {
  RunAlone([&] {
    TreeNode* group = CurrentNode(true, false);
    if (group == nullptr) return;
    const std::string oldName = group->Text();
    std::string name = oldName;
    if (!AskText("Rename program group ...", "Enter new description please", name)) return;
    ChangeText(m_tree, group, name);
    m_listener.TreeChanged();
    m_listener.GroupRenamed(oldName, group->Text());
  });
}

void EditingCommands::WriteExportFile(bool link) {
  RunAlone([&] {
    if (!MayWrite(m_files, m_executablePath)) return;
    std::string name;
    if (TreeNode* group = CurrentNode(true, false)) name = group->Text();
    const std::string path = ExportFilePath(m_executablePath);
    const std::vector<std::string> lines = ExportLines(m_tree, name, link, m_executablePath);
    if (lines.empty()) {
      Tell(m_messages, kMsgNoFiles, {nullptr});
      return;
    }
    std::string text;
    for (const std::string& line : lines) {
      text += line;
      text += "\r\n";
    }
    WriteTextFileReplacing(m_files, path, text);
    Tell(m_messages, link ? kMsgLinkStored : kMsgExported, {path});
  });
}

void EditingCommands::ExpandGroups(bool expanded) {
  RunAlone([&] {
    if (m_tree.Empty()) {
      Tell(m_messages, kMsgEmptyTree, {nullptr});
      return;
    }
    SetGroupsExpanded(m_tree, expanded);
  });
}

void EditingCommands::CopyToClipboard(bool cut) {
  RunAlone([&] {
    TreeNode* entry = CurrentNode(false, false);
    if (entry == nullptr) return;
    m_clipboard = entry->Text();
    if (!cut) return;
    {
      TreeUpdate update(m_tree);
      m_tree.Delete(entry);
    }
    m_listener.TreeChanged();
  });
}

void EditingCommands::PasteEntry() {
  RunAlone([&] {
    TreeNode* group = CurrentNode(true, false);
    if (group == nullptr) return;
    AddEntries(m_tree, group, {m_clipboard});
    m_listener.TreeChanged();
  });
}

void EditingCommands::AddFiles() {
  RunAlone([&] {
    TreeNode* group = CurrentNode(true, false);
    if (group == nullptr) return;
    std::vector<std::string> files;
    if (!ChooseFiles("Add file(s) to " + group->Text(),
                     kOpenMultipleFiles | kOpenPathMustExist | kOpenFileMustExist, files)) {
      return;
    }
    AddEntries(m_tree, group, files);
    m_listener.TreeChanged();
  });
}

void EditingCommands::AddEntry() {
  RunAlone([&] {
    TreeNode* group = CurrentNode(true, false);
    if (group == nullptr) return;
    std::string text = "[SUBST LW: LW:\\...]";
    if (!AskText("Edit entry ...", "New entry (URL, text, picture ...", text) || text.empty())
      return;
    AddEntrySelectingGroup(m_tree, group, text);
    m_listener.TreeChanged();
  });
}

void EditingCommands::ReplaceEntry() {
  RunAlone([&] {
    TreeNode* entry = CurrentNode(false, false);
    if (entry == nullptr) return;
    std::vector<std::string> files;
    if (!ChooseFiles("Replace file " + entry->Text(), kOpenPathMustExist | kOpenFileMustExist,
                     files)) {
      return;
    }
    ChangeText(m_tree, entry, files.front());
    m_listener.TreeChanged();
  });
}

void EditingCommands::AddParameters() {
  RunAlone([&] {
    TreeNode* entry = CurrentNode(false, false);
    if (entry == nullptr) return;
    std::string parameters;
    if (!AskText("Add parameters ...", "Enter parameters for " + ExtractFileName(entry->Text()),
                 parameters) ||
        parameters.empty()) {
      return;
    }
    ChangeText(m_tree, entry, entry->Text() + " [P] " + parameters);
    m_listener.TreeChanged();
  });
}

void EditingCommands::EditEntry() {
  RunAlone([&] {
    TreeNode* entry = CurrentNode(false, false);
    if (entry == nullptr) return;
    std::string text = entry->Text();
    if (!AskText("Edit entry ...", "New entry ...", text) || text.empty()) return;
    ChangeText(m_tree, entry, text);
    m_listener.TreeChanged();
  });
}

void EditingCommands::CaptureWindows() {
  RunAlone([&] {
    TreeNode* group = CurrentNode(true, false);
    if (group == nullptr) return;
    const std::vector<CapturedWindow> windows = WindowsToCapture(m_desktop);
    if (windows.empty()) {
      Tell(m_messages, kMsgNoWindowsToCapture, {});
      return;
    }
    std::vector<CaptureRow> rows;
    for (const CapturedWindow& window : windows) {
      rows.push_back({window.program, window.title, PlaceText(window.placement.normal),
                      ShowText(window.placement.show)});
    }
    std::vector<bool> checked(rows.size(), true);
    if (!m_dialogs.CaptureQuery(m_view.DialogOwner(), rows, checked) ||
        m_application.Terminated()) {
      return;
    }
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < windows.size() && i < checked.size(); ++i) {
      // A program's path that is not valid Unicode has no form the tree file can hold.
      if (checked[i] && IsValidUtf8(windows[i].program)) lines.push_back(CapturedEntry(windows[i]));
    }
    if (lines.empty()) return;
    AddEntries(m_tree, group, lines);
    m_listener.TreeChanged();
  });
}

bool EditingCommands::MoveNode(TreeNode* dragged, TreeNode* target) {
  // A drop that comes while a command's box is open waits for nothing: the command holds a node.
  if (m_commandsRunning > 0) return false;
  // The first group never moves by dragging; others can be dropped before it.
  if (m_tree.Empty() || dragged == nullptr || target == nullptr || dragged == m_tree.First()) {
    return false;
  }
  DropNode(m_tree, dragged, target);
  m_listener.TreeChanged();
  return true;
}

}  // namespace launchor
