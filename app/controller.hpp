#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/controller_view.hpp"
#include "app/editing_commands.hpp"
#include "app/group_closing.hpp"
#include "app/group_settings.hpp"
#include "app/group_runs.hpp"
#include "app/logon_runs.hpp"
#include "app/keyboard_shortcuts.hpp"
#include "app/tree_document.hpp"
#include "app/window_hold.hpp"
#include "launch/target_paths.hpp"
#include "platform/environment.hpp"
#include "platform/instance.hpp"
#include "platform/registry.hpp"
#include "platform/standard_streams.hpp"
#include "ui/hotkeys.hpp"

namespace launchor {

// The services the program is built on, made by the program entry or by a test.
struct ControllerServices {
  Application& application;
  IShell& shell;
  IClock& clock;
  IDosDevices& devices;
  IFileSystem& files;
  IRegistry& registry;
  IInstanceLock& instances;
  IDialogSystem& dialogs;
  IHotKeySystem& hotKeys;
  IDesktop& desktop;
  IEnvironment& environment;
  IStandardStreams& streams;
  std::string executablePath;
};

// What the editing menu offers when it opens.
struct EditMenuState {
  // Replace, Cut, Copy and Execute entry, Add parameters and Edit entry: an entry is selected.
  bool entryCommands = false;
  bool paste = false;
  // The program may write its files and settings (never from a CD-ROM): Export group, Create
  // link, Run at logon, Start with Windows, Shortcut key... and Create shortcut are on.
  bool mayWrite = false;
  // The current group runs at logon; this copy starts with Windows.
  bool runsAtLogon = false;
  bool startsWithWindows = false;
};

// The program without its window: the list of what it can do, each a command of its own, and the
// composition of the parts that do it, each owning one concern: the tree and its file, the logon
// runs, the shortcut keys, the group runs and the editing commands. The parts know nothing of
// each other; what one's work means to another is wired here. Every box goes through the one
// message box component; the window is asked only for what a window alone has.
class Controller final : private IEditingListener {
 public:
  // The window comes later, or never: a run for a script or from a list file shows none.
  explicit Controller(ControllerServices services, IControllerView* view = nullptr);

  // The window that shows the program from now on; none: the program has no window.
  void AttachView(IControllerView* view) { m_view.window = view; }

  // Start-up: scans the command line and runs a list file or a group, arranges a group's windows
  // or closes them, lists the groups or shows the help for a script, or refuses a command line it
  // cannot take, and gives the process's exit code; or loads the tree and gives nothing, so that
  // the interactive program starts. A second interactive start on the same tree file shows the
  // running program's window and gives 0.
  std::optional<int> StartUp(const std::string& commandLine);

  // The state.
  GroupTree& Tree() { return m_document.Tree(); }
  const GroupTree& Tree() const { return m_document.Tree(); }
  // The tree changed since it was last saved.
  bool Modified() const { return m_document.Modified(); }
  bool TreeFileExisted() const { return m_document.FileExisted(); }
  // Do not pop the tray group menu up at start.
  bool NoStartMenu() const { return m_noStartMenu; }
  bool ExitAfterRun() const { return m_runs.ExitAfterRun(); }
  MessageBoxes& Messages() { return m_messages; }
  // What entries' variables and relative paths stand for: pictures and hints show targets so.
  const TargetPaths& Paths() const { return m_paths; }

  // Group runs.
  void ExecuteEntry(const std::string& line) { m_runs.ExecuteEntry(line); }
  void RunEntryLines(const std::vector<std::string>& lines) { m_runs.RunEntryLines(lines); }
  void ExecuteGroupByName(const std::string& name) { m_runs.RunGroup(Tree(), name); }
  // The tray menu's groups, in the tree's order: each item runs the group of its name.
  std::vector<std::string> GroupNames() const { return m_document.GroupNames(); }
  // A pick in the tray menu: the group as the file holds it now, then the end of the program
  // after a +T run.
  void RunTrayGroup(const std::string& name);
  // A group's shortcut key pressed: run as a pick in the tray menu, or, for a key kept while its
  // group is not in the tree, a box that says the group was not found.
  void RunKeyGroup(const std::string& name);
  // The tray menu's Close: the windows of the group as the file holds it now asked to close.
  void CloseTrayGroup(const std::string& name);

  // The editing menu: what it offers, and its commands, each on the current node.
  EditMenuState MenuState();
  TreeNode* CurrentNode(bool toGroup, bool fallback, bool* placeholder = nullptr) {
    return m_editing.CurrentNode(toGroup, fallback, placeholder);
  }
  void AddGroup() { m_editing.AddGroup(); }
  void RemoveGroup() { m_editing.RemoveGroup(); }
  void RenameGroup() { m_editing.RenameGroup(); }
  void ExecuteGroup();
  void ExportGroup() { m_editing.WriteExportFile(false); }
  void CreateLink() { m_editing.WriteExportFile(true); }
  void ExpandAll() { m_editing.ExpandGroups(true); }
  void CollapseAll() { m_editing.ExpandGroups(false); }
  void AddFiles() { m_editing.AddFiles(); }
  void AddEntry() { m_editing.AddEntry(); }
  void ReplaceEntry() { m_editing.ReplaceEntry(); }
  void CutEntry() { m_editing.CopyToClipboard(true); }
  void CopyEntry() { m_editing.CopyToClipboard(false); }
  void PasteEntry() { m_editing.PasteEntry(); }
  void ExecuteSelectedEntry();
  void AddParameters() { m_editing.AddParameters(); }
  void EditEntry() { m_editing.EditEntry(); }
  void ToggleRunAtLogon();
  void ToggleStartWithWindows();
  void EditShortcutKeys();
  void CreateShortcut();
  void CaptureWindows() { m_editing.CaptureWindows(); }
  // Puts the current group's running windows where its entries place them, starting nothing.
  void ArrangeGroup();
  void CloseGroup();
  bool MoveNode(TreeNode* dragged, TreeNode* target) { return m_editing.MoveNode(dragged, target); }

  // Keyboard shortcuts.
  const Shortcuts& ShortcutKeys() const { return m_keys.Keys(); }
  std::string ShortcutShown(const std::string& group) const { return m_keys.Shown(group); }

  // The tree file.
  void FollowTreeFile();
  bool SaveChanges() { return m_document.SaveChanges(); }
  // Saves a changed tree and tells the program to end.
  void Exit();
  bool SaveForSessionEnd(std::string& reason) { return m_document.SaveForSessionEnd(reason); }
  void ShowSessionSaveFailure();

 private:
  void TreeChanged() override { m_document.Changed(); }
  void GroupRenamed(const std::string& oldName, const std::string& newName) override;
  void GroupRemoved(const std::string& name) override;
  // The tree was read again from its file.
  void TreeReloaded();
  void LoadAtStart();
  // A group run that ends the program after a +T.
  void ExitAfterRunIfAsked();

  // The window as the parts see it: while there is none, what they ask of it is asked of nothing.
  class AttachedView final : public IControllerView {
   public:
    IControllerView* window = nullptr;

    NativeHandle DialogOwner() override { return window != nullptr ? window->DialogOwner() : 0; }
    void SetWindowEnabled(bool enabled) override {
      if (window != nullptr) window->SetWindowEnabled(enabled);
    }
    void ShowWindow() override {
      if (window != nullptr) window->ShowWindow();
    }
    void TreeReloaded() override {
      if (window != nullptr) window->TreeReloaded();
    }
    void ShortcutsChanged() override {
      if (window != nullptr) window->ShortcutsChanged();
    }
    void PopGroupMenu() override {
      if (window != nullptr) window->PopGroupMenu();
    }
  };

  Application& m_application;
  IShell& m_shell;
  IFileSystem& m_files;
  IInstanceLock& m_instances;
  IStandardStreams& m_streams;
  AttachedView m_view;
  std::string m_executablePath;
  IEnvironment& m_environment;
  TargetPaths m_paths;
  MessageBoxes m_messages;
  TreeDocument m_document;
  TreeLogonRuns m_logonRuns;
  KeyboardShortcuts m_keys;
  // The shortcut keys and the logon runs, as settings of their groups.
  GroupSettings m_settings;
  // Off while started programs are waited for, kept off by an editing command under way.
  WindowHold m_windowHold;
  GroupRuns m_runs;
  GroupClosing m_closing;
  EditingCommands m_editing;
  bool m_noStartMenu = false;
};

}  // namespace launchor
