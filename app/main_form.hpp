#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/logon_runs.hpp"
#include "components/messagebox/msg.hpp"
#include "components/trayicon/tray_icon.hpp"
#include "groups/group_tree.hpp"
#include "groups/tree_file_watch.hpp"
#include "launch/launcher.hpp"
#include "platform/files.hpp"
#include "platform/instance.hpp"
#include "platform/registry.hpp"
#include "ui/application.hpp"
#include "ui/component.hpp"
#include "ui/controls.hpp"
#include "ui/dialogs.hpp"
#include "ui/icon.hpp"
#include "ui/menus.hpp"
#include "ui/tray.hpp"

namespace launchor {

// The program's message catalogue, numbered from 1.
const std::vector<std::string>& MessageCatalogue();
inline constexpr int kMsgRemoveGroup = 1;
inline constexpr int kMsgEmptyTree = 4;
inline constexpr int kMsgCouldNotExecute = 5;
inline constexpr int kMsgExported = 6;
inline constexpr int kMsgNoFiles = 7;
inline constexpr int kMsgLinkStored = 8;
inline constexpr int kMsgNotFound = 9;
inline constexpr int kMsgNoUnicodeName = 10;
inline constexpr int kMsgNoLogonName = 11;
inline constexpr int kMsgLogonRunFailed = 12;
inline constexpr int kMsgStartWithWindowsFailed = 13;
inline constexpr int kMsgStartWithWindowsTooLong = 14;
inline constexpr int kMsgReloadFailed = 15;
inline constexpr int kMsgKeptDiskVersion = 16;
inline constexpr int kMsgDiskVersionNotKept = 17;
inline constexpr int kMsgNoSafetyCopy = 18;
inline constexpr int kMsgSubstFailed = 19;
inline constexpr int kMsgListFileUnreadable = 20;

// Pictures of the resource file: the program's icon and the tool buttons' glyphs.
enum GlyphId : int {
  kIconProgram = 1,
  kGlyphMenu = 101,
  kGlyphMenuDisabled,
  kGlyphHelp,
  kGlyphInfo,
  kGlyphInfoDisabled,
  kGlyphHide,
  kGlyphHideDisabled,
  kGlyphExit,
  kGlyphExitDisabled,
};

// The services the main form is built on, made by the program entry or by a test.
struct FormServices {
  Application& application;
  IShell& shell;
  IClock& clock;
  IDosDevices& devices;
  IFileSystem& files;
  IRegistry& registry;
  IControlHost& controls;
  IMenuSystem& menus;
  ITraySystem& tray;
  IIconSystem& icons;
  IInstanceLock& instances;
  IDialogSystem& dialogs;
  std::string executablePath;
  // Run once by the interactive start before it makes the window: what only the window and the
  // tray icon need (the program's icon) is made there, never by a list-file or group run.
  std::function<void()> prepareWindow = {};
};

// The main form: the window with the group tree, its tool buttons, status line and information
// panel; the tray icon with the tray group menu; the start-up and the launch operations.
class MainForm : public Form, private ILaunchHost {
 public:
  explicit MainForm(FormServices services);
  ~MainForm() override;

  MessageBoxes Messages;
  Panel ToolBar;
  SpeedButton MenuButton;
  SpeedButton HelpButton;
  SpeedButton InfoButton;
  SpeedButton HideButton;
  SpeedButton ExitButton;
  Panel TreePanel;
  TreeView GroupTreeView;
  Panel InfoPanel;
  Image InfoIcon;
  Label ProductLabel;
  Label CopyrightLabel;
  Panel StatusPanel;
  Label StatusText;
  PopupMenu EditMenu;
  // The context menu's items, as the handlers tell them apart.
  MenuItem* AddGroupItem = nullptr;
  MenuItem* RemoveGroupItem = nullptr;
  MenuItem* RenameGroupItem = nullptr;
  MenuItem* ExecuteGroupItem = nullptr;
  MenuItem* ExportGroupItem = nullptr;
  MenuItem* CreateLinkItem = nullptr;
  MenuItem* ExpandAllItem = nullptr;
  MenuItem* CollapseAllItem = nullptr;
  MenuItem* AddFilesItem = nullptr;
  MenuItem* AddEntryItem = nullptr;
  MenuItem* ReplaceEntryItem = nullptr;
  MenuItem* CutEntryItem = nullptr;
  MenuItem* CopyEntryItem = nullptr;
  MenuItem* PasteEntryItem = nullptr;
  MenuItem* ExecuteEntryItem = nullptr;
  MenuItem* AddParametersItem = nullptr;
  MenuItem* EditEntryItem = nullptr;
  MenuItem* RunAtLogonItem = nullptr;
  MenuItem* StartWithWindowsItem = nullptr;
  OpenDialog FileDialog;
  // The notification-area icon; none until the interactive start puts it up.
  std::unique_ptr<TrayIcon> Tray;

  // The tree changed since it was last saved.
  bool Modified = false;
  std::string TreeFileName;
  std::string ProgramsDir;
  // The internal clipboard of Cut entry and Copy entry.
  std::string ClipboardEntry;
  // The node under the left button when it was last pressed in the tree.
  TreeNode* DragNode = nullptr;
  // The tray group menu; none until the interactive start builds it.
  std::unique_ptr<PopupMenu> TrayMenu;
  // Do not pop the tray group menu up at start.
  bool NoStartMenu = false;
  // Set by the +T modifier and the +t switch: the commands that start a group run end the
  // program once the run is over.
  bool ExitAfterRun = false;

  // Start-up: scans the command line and runs a list file or a group and gives the process's
  // exit code; or loads the tree, makes the interactive start and gives nothing, so that the
  // message loop runs. A second interactive start on the same tree file shows the running
  // program's window and gives 0.
  std::optional<int> StartUp(const std::string& commandLine);
  bool TreeFileExisted() const { return m_treeFileExisted; }
  // Makes the window, its controls and the tray icon, once: the interactive start does it first,
  // a list-file or group run never does.
  void MakeWindow();

  void ExecuteEntry(const std::string& line) { m_launcher.ExecuteEntry(line); }
  // Runs the first group of that name, entry by entry; the run stops once the program was told
  // to end.
  void ExecuteGroupByName(const std::string& name);
  // Runs entry lines one by one until the program is told to end.
  void RunEntryLines(const std::vector<std::string>& lines);

  // The main window.
  void FormCloseQuery(Object* sender, bool& canClose);
  // Writes a changed tree; with a sender (the window is being hidden) also rebuilds the tray
  // group menu.
  void SaveTree(Object* sender);
  // The tree file follows what was written beside the program since it last read or wrote it,
  // before the tree is used: read again when the window holds no change of its own.
  void FollowTreeFile();
  // The session ends: a changed tree is saved now, as Exit saves it. False, with the reason the
  // system shows, when it could not be; ShowSessionSaveFailure then shows why in the window.
  bool SaveForSessionEnd(std::string& reason);
  void ShowSessionSaveFailure();
  void FormDestroy(Object* sender);
  void FormKeyDown(Object* sender, std::uint16_t& key, ShiftState shift);
  void OpenWinHelp(Object* sender);
  void HelpClick(Object* sender);
  void ShowLongHint(Object* sender);
  void TreePanelResize(Object* sender);
  bool CenterInfoPanel();
  void InfoClick(Object* sender);
  void HideClick(Object* sender);
  void MenuButtonMouseUp(Object* sender, MouseButton button, ShiftState shift, int x, int y);
  void ActivateLaunchor(Object* sender);
  void ExitLaunchor(Object* sender);

  // The tree's context menu.
  // The node a command acts on; null when there is none, after saying why. With fallback on an
  // empty tree it gives null and sets placeholder.
  TreeNode* CurrentNode(bool toGroup, bool fallback, bool* placeholder = nullptr);
  void EditMenuPopup(Object* sender);
  void TreeEditing(Object* sender, TreeNode* node, bool& allowEdit);
  void AddGroupClick(Object* sender);
  void RemoveGroupClick(Object* sender);
  void RenameGroupClick(Object* sender);
  void ExecuteGroupClick(Object* sender);
  // With a sender Export group, without one Create link.
  void ExportGroupClick(Object* sender);
  void CreateLinkClick(Object* sender);
  void ExpandOrCollapseAllClick(Object* sender);
  void CutEntryClick(Object* sender);
  void CopyEntryClick(Object* sender);
  void PasteEntryClick(Object* sender);
  void ExecuteEntryClick(Object* sender);
  void AddFilesClick(Object* sender);
  void AddEntryClick(Object* sender);
  void ReplaceEntryClick(Object* sender);
  void AddParametersClick(Object* sender);
  void EditEntryClick(Object* sender);
  // Starting by itself: the current group run at logon, and this copy started in the tray.
  void RunAtLogonClick(Object* sender);
  void StartWithWindowsClick(Object* sender);

  // Dragging in the tree.
  void TreeMouseDown(Object* sender, MouseButton button, ShiftState shift, int x, int y);
  void TreeDragOver(Object* sender, Object* source, int x, int y, TDragState state, bool& accept);
  void TreeDragDrop(Object* sender, Object* source, int x, int y);

  // The tray group menu.
  void BuildTrayMenu();
  void TrayGroupClick(const std::string& name);

  static std::int32_t ParseDelaySeconds(const std::string& text);
  void WaitMilliseconds(std::int32_t milliseconds) { m_launcher.WaitMilliseconds(milliseconds); }
  bool ShellRunAndWait(const std::string& target, const std::string& parameters,
                       const std::string& directory, int showCommand, bool wait) {
    return m_launcher.ShellRunAndWait(target, parameters, directory, showCommand, wait);
  }
  bool SubstDrive(char letter, const std::string& path);

 private:
  void SetExitAfterRun() override { ExitAfterRun = true; }
  void SetMainFormEnabled(bool enabled) override { SetEnabled(enabled); }
  NativeHandle ApplicationHandle() override { return m_application.Handle(); }
  void ReportFailedStart(const std::string& reportName) override;
  bool Terminated() override { return m_application.Terminated(); }

  // The designed window: controls, captions, hints and events, kept in the form alone.
  void CreateWindowLayout();
  void CreateContextMenu();
  void InteractiveStart();
  void SetUpTray();
  void StartUpPopup();
  // The new tray group menu to the tray icon, its title item as the default of right clicks.
  void WireTrayMenu();
  // The process's exit code: 1 when the list file cannot be read.
  int RunListFile(const std::string& path);
  void ReportFailedSubst(char letter, const std::string& path) override;
  // Writes the changed tree by the save rule; a file that changed on disk meanwhile is first kept
  // beside it, under the name given back. Raises, with the tree still changed, when the tree file
  // must not or cannot be written.
  void WriteTree(std::string& keptAs);
  void ReloadTree(const std::string& text);
  // The input box over this window; true with the typed text made fit for a node on OK.
  bool AskText(const std::string& caption, const std::string& prompt, std::string& text);
  // The file-open dialog set up for a command; true with its files made fit for nodes on OK.
  bool ChooseFiles(const std::string& title, OpenOptions options);
  // The logon runs follow the tree: a renamed group's run goes with it, a run whose group is
  // gone is removed. Nothing is written from a CD-ROM.
  bool LogonChangesAllowed();
  void CarryLogonRun(const std::string& oldName, const std::string& newName);
  void RemoveStrayLogonRuns();
  // Reports an error of a start-up step through the application's exception handler.
  void Report(const std::exception& error) { m_application.HandleException(this, error); }

  Application& m_application;
  IShell& m_shell;
  IClock& m_clock;
  IDosDevices& m_devices;
  IFileSystem& m_files;
  IRegistry& m_registry;
  IMenuSystem& m_menus;
  ITraySystem& m_tray;
  IInstanceLock& m_instances;
  IDialogSystem& m_dialogs;
  IIconSystem& m_icons;
  std::string m_executablePath;
  std::function<void()> m_prepareWindow;
  Launcher m_launcher;
  LogonRuns m_logonRuns;
  bool m_treeFileExisted = false;
  TreeFileWatch m_watch;
  // A load failed part way and its safety copy could not be made: the file holds the only copy
  // of the lines that did not load, and no save may replace it.
  bool m_noSafetyCopy = false;
  // The last problem with the file on disk that a box told, so that it is told once; 0 for none.
  std::size_t m_toldProblem = 0;
  // Commands of the editing menu under way, which hold nodes of the tree.
  int m_commandsRunning = 0;
  // Why the save at the end of the session failed.
  std::string m_sessionSaveError;
};

}  // namespace launchor
