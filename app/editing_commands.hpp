#pragma once

#include <string>
#include <vector>

#include "app/controller_view.hpp"
#include "app/window_hold.hpp"
#include "components/messagebox/msg.hpp"
#include "groups/group_tree.hpp"
#include "platform/desktop.hpp"
#include "platform/files.hpp"
#include "ui/application.hpp"
#include "ui/dialogs.hpp"

namespace launchor {

// What the editing commands tell the rest of the program, wired by the controller.
class IEditingListener {
 public:
  virtual ~IEditingListener() = default;
  // A command changed the tree: it is saved with the next save.
  virtual void TreeChanged() = 0;
  // A group's name changed, or the group went; its logon run and shortcut key follow it.
  virtual void GroupRenamed(const std::string& oldName, const std::string& newName) = 0;
  virtual void GroupRemoved(const std::string& name) = 0;
};

// The commands of the editing menu over the group tree, with their input box and file dialogs,
// one at a time.
class EditingCommands {
 public:
  struct Services {
    Application& application;
    IFileSystem& files;
    IDialogSystem& dialogs;
    IDesktop& desktop;
    MessageBoxes& messages;
    IControllerView& view;
    // Kept by a command under way, so that its boxes are not left to a window that takes input.
    WindowHold& windowHold;
    std::string executablePath;
  };

  // A command of the editing menu holds its node across its boxes and dialogs: the tree file is
  // not read again under it, and no other command runs meanwhile. A window that takes input while
  // a box is open (a waited start that ended turned it back on, a key that reached it) would
  // otherwise let a second command remove the node the first one still holds.
  class UnderWay {
   public:
    explicit UnderWay(EditingCommands& commands)
        : m_commands(commands), m_refused(commands.m_commandsRunning > 0) {
      ++m_commands.m_commandsRunning;
      m_commands.m_windowHold.CommandBegun();
    }
    ~UnderWay() {
      --m_commands.m_commandsRunning;
      m_commands.m_windowHold.CommandEnded();
    }
    UnderWay(const UnderWay&) = delete;
    UnderWay& operator=(const UnderWay&) = delete;
    // Another command is under way: this one does nothing.
    bool Refused() const { return m_refused; }

   private:
    EditingCommands& m_commands;
    bool m_refused;
  };

  EditingCommands(Services services, GroupTree& tree, IEditingListener& listener);

  // Runs a command unless another is under way, holding the tree's nodes while it runs; false
  // when it was refused.
  template <typename Command>
  bool RunAlone(Command command) {
    const UnderWay underWay(*this);
    if (underWay.Refused()) return false;
    command();
    return true;
  }

  // A command under way holds nodes of the tree.
  bool HoldsNodes() const { return m_commandsRunning > 0; }

  // Where the file dialog of Add file(s) and Replace entry opens.
  void SetProgramsDir(std::string dir) { m_programsDir = std::move(dir); }
  // Replace, Cut, Copy and Execute entry, Add parameters and Edit entry: an entry is selected.
  bool EntryCommandsEnabled() const;
  bool PasteEnabled() const;

  // The node a command acts on; null when there is none, after saying why. With fallback on an
  // empty tree it gives null and sets placeholder.
  TreeNode* CurrentNode(bool toGroup, bool fallback, bool* placeholder = nullptr);
  void AddGroup();
  void RemoveGroup();
  void RenameGroup();
  // The group's entries, or (link) the command line that runs it, written to the export file.
  void WriteExportFile(bool link);
  void ExpandGroups(bool expanded);
  void AddFiles();
  void AddEntry();
  void ReplaceEntry();
  void CopyToClipboard(bool cut);
  void PasteEntry();
  void AddParameters();
  void EditEntry();
  void CaptureWindows();
  bool MoveNode(TreeNode* dragged, TreeNode* target);

 private:
  // The input box over the window; true with the typed text made fit for a node on OK.
  bool AskText(const std::string& caption, const std::string& prompt, std::string& text);
  // The file-open dialog; true with its files made fit for nodes on OK.
  bool ChooseFiles(const std::string& title, OpenOptions options, std::vector<std::string>& files);

  Application& m_application;
  IFileSystem& m_files;
  IDialogSystem& m_dialogs;
  IDesktop& m_desktop;
  MessageBoxes& m_messages;
  IControllerView& m_view;
  WindowHold& m_windowHold;
  std::string m_executablePath;
  GroupTree& m_tree;
  IEditingListener& m_listener;
  OpenDialog m_fileDialog;
  std::string m_programsDir;
  std::string m_clipboard;
  // Commands under way, which hold nodes of the tree.
  int m_commandsRunning = 0;
};

}  // namespace launchor
