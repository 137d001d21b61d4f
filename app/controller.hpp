#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/logon_runs.hpp"
#include "app/shortcut_keys.hpp"
#include "components/messagebox/msg.hpp"
#include "groups/group_tree.hpp"
#include "groups/tree_file_watch.hpp"
#include "launch/launcher.hpp"
#include "launch/window_placer.hpp"
#include "platform/desktop.hpp"
#include "platform/files.hpp"
#include "platform/instance.hpp"
#include "platform/registry.hpp"
#include "platform/services.hpp"
#include "ui/application.hpp"
#include "ui/dialogs.hpp"
#include "ui/hotkeys.hpp"

namespace launchor {

// What the program asks of the window that shows it.
class IControllerView {
 public:
  virtual ~IControllerView() = default;
  // The window that owns the input box and the file dialog.
  virtual NativeHandle DialogOwner() = 0;
  // The window takes no input while a started program is waited for.
  virtual void SetWindowEnabled(bool enabled) = 0;
  // The window shown in front of the others, the tree as its file holds it.
  virtual void ShowWindow() = 0;
  // The tree was read again from its file: the nodes the window held are gone, and the tray menu
  // shows the groups as they are now.
  virtual void TreeReloaded() = 0;
  // The shortcut keys changed: the tray menu shows them as they are now.
  virtual void ShortcutsChanged() = 0;
  // The group menu's key was pressed: the tray group menu pops up at the mouse pointer.
  virtual void PopGroupMenu() = 0;
};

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
  std::string executablePath;
};

// What the editing menu offers when it opens.
struct EditMenuState {
  // Replace, Cut, Copy and Execute entry, Add parameters and Edit entry: an entry is selected.
  bool entryCommands = false;
  bool paste = false;
  // Run at logon and Start with Windows can be changed (never from a CD-ROM).
  bool logonChanges = false;
  // The current group runs at logon; this copy starts with Windows.
  bool runsAtLogon = false;
  bool startsWithWindows = false;
};

// The program without its window: the group tree and its file, the start-up, group runs, the
// commands of the editing menu, the tray menu's groups and the logon runs. Every box it shows
// goes through its message box component; the window that shows it is asked only for what a
// window alone has.
class Controller final : private ILaunchHost {
 public:
  Controller(ControllerServices services, IControllerView& view);

  // Start-up: scans the command line and runs a list file or a group and gives the process's
  // exit code; or loads the tree and gives nothing, so that the interactive program starts. A
  // second interactive start on the same tree file shows the running program's window and
  // gives 0.
  std::optional<int> StartUp(const std::string& commandLine);

  // The state.
  GroupTree& Tree() { return m_tree; }
  const GroupTree& Tree() const { return m_tree; }
  // The tree changed since it was last saved.
  bool Modified() const { return m_modified; }
  const std::string& TreeFileName() const { return m_treeFileName; }
  bool TreeFileExisted() const { return m_treeFileExisted; }
  // Where the file dialog of Add file(s) and Replace entry opens.
  const std::string& ProgramsDir() const { return m_programsDir; }
  // The internal clipboard of Cut entry and Copy entry.
  const std::string& Clipboard() const { return m_clipboard; }
  // Do not pop the tray group menu up at start.
  bool NoStartMenu() const { return m_noStartMenu; }
  // Set by the +T modifier and the +t switch: the commands that start a group run end the
  // program once the run is over.
  bool ExitAfterRun() const { return m_exitAfterRun; }
  MessageBoxes& Messages() { return m_messages; }

  // Group runs.
  // Parses and carries out one entry line.
  void ExecuteEntry(const std::string& line) { m_launcher.ExecuteEntry(line); }
  // Runs entry lines one by one until the program is told to end.
  void RunEntryLines(const std::vector<std::string>& lines);
  // Runs the first group of that name, entry by entry.
  void ExecuteGroupByName(const std::string& name);
  // The tray menu's groups, in the tree's order: each item runs the group of its name.
  std::vector<std::string> GroupNames() const;
  // A pick in the tray menu: the group as the file holds it now, then the end of the program
  // after a +T run.
  void RunTrayGroup(const std::string& name);

  // The editing menu: what it offers, and its commands, each on the current node.
  EditMenuState MenuState();
  // The node a command acts on; null when there is none, after saying why. With fallback on an
  // empty tree it gives null and sets placeholder.
  TreeNode* CurrentNode(bool toGroup, bool fallback, bool* placeholder = nullptr);
  void AddGroup();
  void RemoveGroup();
  void RenameGroup();
  void ExecuteGroup();
  void ExportGroup();
  // The command line that runs the current group, written to the export file.
  void CreateLink();
  void ExpandAll();
  void CollapseAll();
  void AddFiles();
  void AddEntry();
  void ReplaceEntry();
  void CutEntry();
  void CopyEntry();
  void PasteEntry();
  void ExecuteSelectedEntry();
  void AddParameters();
  void EditEntry();
  // Starting by itself: the current group run at logon, and this copy started in the tray.
  void ToggleRunAtLogon();
  void ToggleStartWithWindows();
  // The current group's shortcut key and the group menu's, through the shortcut key dialog.
  void EditShortcutKeys();

  // A shortcut on the desktop that runs the current group, named after it.
  void CreateShortcut();
  // The windows of other programs, those the user keeps in the capture dialog added to the
  // current group as entries that open them again where they are.
  void CaptureWindows();
  // A node dragged in the tree and dropped on another; the first group never moves by dragging.
  // True when it moved.
  bool MoveNode(TreeNode* dragged, TreeNode* target);

  // Keyboard shortcuts.
  const Shortcuts& ShortcutKeys() const { return m_shortcuts; }
  // The group's shortcut as the tray menu shows it: its keys, and why they do not work when they
  // do not; empty for none.
  std::string ShortcutShown(const std::string& group) const;

  // The tree file.
  // Follows what was written beside the program since it last read or wrote the file, before the
  // tree is used: read again when the tree holds no change of its own.
  void FollowTreeFile();
  // Writes a changed tree; true when it had changes, which are saved now. Raises, with the tree
  // still changed, when the tree file must not or cannot be written.
  bool SaveChanges();
  // Saves a changed tree and tells the program to end.
  void Exit();
  // The session ends: a changed tree is saved now, as Exit saves it. False, with the reason the
  // system shows, when it could not be; ShowSessionSaveFailure then shows why in the window.
  bool SaveForSessionEnd(std::string& reason);
  void ShowSessionSaveFailure();

 private:
  // A command of the editing menu holds its node across its boxes and dialogs: the tree file is
  // not read again under it, and no other command runs meanwhile. A window that takes input while
  // a box is open (a waited start that ended turned it back on, a key that reached it) would
  // otherwise let a second command remove the node the first one still holds.
  class CommandUnderWay {
   public:
    explicit CommandUnderWay(Controller& controller)
        : m_controller(controller), m_refused(controller.m_commandsRunning > 0) {
      ++m_controller.m_commandsRunning;
    }
    ~CommandUnderWay() {
      if (--m_controller.m_commandsRunning == 0) m_controller.GiveWindowBack();
    }
    CommandUnderWay(const CommandUnderWay&) = delete;
    CommandUnderWay& operator=(const CommandUnderWay&) = delete;
    // Another command is under way: this one does nothing.
    bool Refused() const { return m_refused; }

   private:
    Controller& m_controller;
    bool m_refused;
  };

  void SetExitAfterRun() override { m_exitAfterRun = true; }
  void SetMainFormEnabled(bool enabled) override;
  // The window takes input again once no waited start and no command holds it off.
  void GiveWindowBack();
  NativeHandle ApplicationHandle() override { return m_application.Handle(); }
  void ReportFailedStart(const std::string& reportName) override;
  void ReportFailedSubst(char letter, const std::string& path) override;
  bool Terminated() override { return m_application.Terminated(); }

  std::string ShortcutsFileName() const;
  // The shortcuts file read, and every shortcut registered: the interactive start alone. Only a
  // whole tree tells which groups are gone.
  void StartShortcuts(bool wholeTree);
  // The shortcuts file followed as the tree file is: read again, and its shortcuts taken, when it
  // changed on disk since it was last read or written. Before a shortcut is used or written.
  void FollowShortcutsFile();
  // The shortcuts of the file's text, its unreadable lines told; true when a key changed.
  bool TakeShortcuts(std::string_view text);
  void RegisterShortcuts();
  // Why a combination does not work now; empty when it does.
  std::string ShortcutFailure(const KeyCombination& keys) const;
  void ShortcutPressed(int id);
  // A new combination from the dialog for a group or (group empty) for the menu, with the
  // shortcuts as they would be after it: true when it may be set, after a box that says why not.
  bool AcceptShortcut(const Shortcuts& after, const KeyCombination& keys, const std::string& group);
  // The combination is registered by this program now.
  bool HeldHere(const KeyCombination& keys) const;
  // The shortcuts written to their file, then taken: false, after a box that says why, when the
  // file could not be read or written, and nothing changed.
  bool SaveShortcuts(const Shortcuts& changed);
  // The shortcuts follow the tree as the logon runs do.
  void CarryShortcut(const std::string& oldName, const std::string& newName);
  void DropShortcut(const std::string& name);
  void RemoveStrayShortcuts();
  // Reports an error through the application's exception handler: the one being handled, in a
  // catch block, or the one given.
  void Report() { m_application.HandleException(nullptr); }
  void Report(const Exception& error) { m_application.HandleException(nullptr, error); }
  // The process's exit code: 1 when the list file cannot be read.
  int RunListFile(const std::string& path);
  void LoadAtStart();
  // A group run that ends the program after a +T.
  void ExitAfterRunIfAsked();
  // Before a run ends the program: the started programs' windows placed, or waited for long
  // enough, while events are serviced.
  void WaitForPlacements();
  // Writes the group's entries, or the link line that runs it, to the export file.
  void WriteExportFile(bool link);
  void ExpandGroups(bool expanded);
  void CopyToClipboard(bool cut);
  // Writes the changed tree by the save rule, in the encoding the file was last read or written
  // in; a file that changed on disk meanwhile is first kept beside it, under the name given back,
  // and one that changed and cannot be read now is not replaced: the save raises.
  void WriteTree(std::string& keptAs);
  void ReloadTree(const std::string& text, TextEncoding encoding);
  // Whether a tree file's text holds any line: one that does not (no bytes, or only blanks and
  // line ends) tells nothing of which groups are gone.
  static bool HoldsLines(std::string_view treeText);
  // The input box over the window; true with the typed text made fit for a node on OK.
  bool AskText(const std::string& caption, const std::string& prompt, std::string& text);
  // The file-open dialog; true with its files made fit for nodes on OK.
  bool ChooseFiles(const std::string& title, OpenOptions options, std::vector<std::string>& files);
  // A box with the catalogue's message and the warning icon.
  void Tell(int messageNo, std::initializer_list<FormatArg> args);
  // The logon runs follow the tree: a renamed group's run goes with it, a run whose group is
  // gone is removed. Nothing is written from a CD-ROM.
  bool LogonChangesAllowed() const;
  void CarryLogonRun(const std::string& oldName, const std::string& newName);
  void DropLogonRun(const std::string& name);
  void RemoveStrayLogonRuns();

  Application& m_application;
  IShell& m_shell;
  IClock& m_clock;
  IFileSystem& m_files;
  IInstanceLock& m_instances;
  IDialogSystem& m_dialogs;
  IControllerView& m_view;
  std::string m_executablePath;
  MessageBoxes m_messages;
  OpenDialog m_fileDialog;
  GroupTree m_tree;
  IDesktop& m_desktop;
  WindowPlacer m_placer;
  Launcher m_launcher;
  LogonRuns m_logonRuns;
  TreeFileWatch m_watch;
  bool m_modified = false;
  std::string m_treeFileName;
  bool m_treeFileExisted = false;
  std::string m_programsDir;
  std::string m_clipboard;
  bool m_noStartMenu = false;
  bool m_exitAfterRun = false;
  // A load failed part way and its safety copy could not be made: the file holds the only copy
  // of the lines that did not load, and no save may replace it.
  bool m_noSafetyCopy = false;
  // The last problem with the file on disk that a box told, so that it is told once; 0 for none.
  std::size_t m_toldProblem = 0;
  // Commands of the editing menu under way, which hold nodes of the tree.
  int m_commandsRunning = 0;
  // Waited starts under way, each of which keeps the window from taking input, and whether the
  // last one's end left it off for a command's box.
  int m_waitedStarts = 0;
  bool m_windowHeldOff = false;
  // Why the save at the end of the session failed.
  std::string m_sessionSaveError;
  IHotKeySystem& m_hotKeys;
  Shortcuts m_shortcuts;
  // Registered only by the interactive program.
  bool m_shortcutsStarted = false;
  // The combinations another program held when they were registered.
  std::vector<KeyCombination> m_heldElsewhere;
  std::size_t m_registeredGroups = 0;
  // The version of the shortcuts file last read or written.
  TreeFileWatch m_keysWatch;
  // The file is there and could not be read: its shortcuts are not known, and it is not written.
  bool m_keysUnreadable = false;
  // The lines of the file that could not be read when it was last read, which a box told.
  std::vector<std::string> m_toldUnreadable;
};

}  // namespace launchor
