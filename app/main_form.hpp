#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controller.hpp"
#include "components/trayicon/tray_icon.hpp"
#include "groups/group_tree.hpp"
#include "platform/files.hpp"
#include "ui/application.hpp"
#include "ui/component.hpp"
#include "ui/controls.hpp"
#include "ui/dialogs.hpp"
#include "ui/icon.hpp"
#include "ui/menus.hpp"
#include "ui/tray.hpp"

namespace launchor {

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

// The services the main form is built on, made by the program entry or by a test: the
// platform's it shares with the program, and the window system's.
struct FormServices {
  Application& application;
  IShell& shell;
  IFileSystem& files;
  std::string executablePath;
  IControlHost& controls;
  IMenuSystem& menus;
  ITraySystem& tray;
  IIconSystem& icons;
  // The pictures of the tree's nodes and of the tray menu's groups; none: no pictures.
  IImageLookup* images = nullptr;
  // Run once by the interactive start before it makes the window: what only the window and the
  // tray icon need (the program's icon) is made there.
  std::function<void()> prepareWindow = {};
};

// The main window: the group tree, its tool buttons, status line and information panel, the
// editing menu and the tray icon with the tray group menu. It shows what the controller holds and
// hands the user's commands to it. It is made only for the interactive start, and shows the
// program for as long as it lives.
class MainForm : public Form, private IControllerView {
 public:
  MainForm(launchor::Controller& controller, FormServices services);
  ~MainForm() override;

  // The interactive start, once the controller's start-up gave no exit code: the window, hidden,
  // the tray icon, and the window or the tray menu shown.
  void InteractiveStart();
  // Makes the window, hidden, and the tray icon, once: the interactive start does it first. The
  // window's controls are made when it first shows.
  void MakeWindow();

  // The editing menu's item of that caption.
  MenuItem& EditMenuItem(const std::string& caption);
  // The tray group menu; none until the interactive start builds it.
  PopupMenu* TrayMenu() { return m_trayMenu.get(); }
  // The notification-area icon; none until the interactive start puts it up.
  TrayIcon* Tray() { return m_trayIcon.get(); }
  // The tray group menu made anew from the tree's groups, each with its shortcut; with access keys,
  // the first nine numbered 1 to 9.
  void BuildTrayMenu(bool accessKeys = false);
  // The node under the left button when it was last pressed in the tree.
  TreeNode* DragNode() const { return m_dragNode; }

  // The window's commands.
  void ActivateLaunchor();
  void ExitLaunchor() { m_controller.Exit(); }
  void ShowHelp();
  void ToggleInfoPanel();
  bool CenterInfoPanel();

 private:
  // Declared first: the tree view shows the controller's tree.
  launchor::Controller& m_controller;

 public:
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

 private:
  NativeHandle DialogOwner() override { return Handle(); }
  void SetWindowEnabled(bool enabled) override { SetEnabled(enabled); }
  void ShowWindow() override { ActivateLaunchor(); }
  void TreeReloaded() override;
  // The pictures of the tree and the tray menu, asked for only by the interactive start.
  void ShowPictures();
  // The tray menu about to show: the first time, its pictures are looked up, and it waits a
  // moment for them, so that it opens with them.
  void PrepareTrayPictures();
  // The tray menu's groups take the pictures known of their first entries.
  void ShowTrayPictures();
  void ShortcutsChanged() override;
  void PopGroupMenu() override;

  // The designed window: controls, captions, hints and events, kept in the form alone.
  void CreateWindowLayout();
  void CreateContextMenu();
  void SetUpTray();
  void StartUpPopup();
  // The new tray group menu to the tray icon, its title item as the default of right clicks.
  void WireTrayMenu();
  // The window was hidden: its changes are saved, and the tray menu shows them.
  void SaveOnHide();
  void CloseQuery(bool& canClose);
  void ShowLongHint();
  // The information panel's labels sized to their text and centred in it.
  void PlaceLabels();
  void TreePanelResize();
  void ShowEditMenuState();
  // A key pressed in the shown tree that stands for a command of the editing menu, as Explorer's
  // tree takes it: true when the key is the tree's, whether or not its command could run.
  bool TreeKey(Key key, ShiftState shift);
  void TreeMouseDown(MouseButton button, int x, int y);
  void TreeDragDrop(int x, int y);

  Application& m_application;
  IShell& m_shell;
  IFileSystem& m_files;
  IMenuSystem& m_menus;
  ITraySystem& m_tray;
  IIconSystem& m_icons;
  IImageLookup* m_images;
  std::string m_executablePath;
  std::function<void()> m_prepareWindow;
  std::unique_ptr<TrayIcon> m_trayIcon;
  std::unique_ptr<PopupMenu> m_trayMenu;
  TreeNode* m_dragNode = nullptr;
  // Set once the tray menu first shows: a program that sits in the tray looks nothing up.
  bool m_trayPictures = false;
  // The key of each group item's picture, in the tray menu's order.
  std::vector<std::string> m_trayPictureKeys;
};

}  // namespace launchor
