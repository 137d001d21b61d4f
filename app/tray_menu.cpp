// The tray group menu: one item per group, Close with an item per group, the title item that
// shows the main window, and Exit.
#include <cstdint>

#include "app/main_form.hpp"
#include "launch/entry_image.hpp"

namespace launchor {

namespace {
// How long a tray menu that shows for the first time, at start or on a right click, waits for its
// pictures: a look-up of a local file takes a few milliseconds, and one that takes longer comes
// into the next menu.
constexpr std::uint32_t kTrayPictureWaitMilliseconds = 300;

// A single "&" marks the access key in a menu caption: each one of a group's name is doubled so
// that the name shows as it is.
std::string GroupCaption(const std::string& name) {
  std::string caption;
  caption.reserve(name.size());
  for (const char c : name) {
    if (c == '&') caption += '&';
    caption += c;
  }
  return caption;
}

// An item's click: the controller's command on the group of that name.
NotifyEvent GroupCommand(Controller& controller, void (Controller::*command)(const std::string&),
                         const std::string& name) {
  return [&controller, command, name](Object*) { (controller.*command)(name); };
}
}  // namespace

void MainForm::BuildTrayMenu(bool accessKeys) {
  // The same menu, its items made anew: a menu that is open meanwhile keeps what it shows.
  if (m_trayMenu == nullptr) {
    m_trayMenu =
        std::make_unique<PopupMenu>(this, m_menus, m_trayIcon->NotifyWindow(), &m_application);
    m_trayMenu->Alignment = PopupAlignment::Right;
  }
  m_trayMenu->Clear();
  m_trayPictureKeys.clear();
  const std::vector<std::string> groups = m_controller.GroupNames();
  const TreeNode* group = m_controller.Tree().First();
  for (std::size_t i = 0; i < groups.size(); ++i, group = group->NextSibling()) {
    const std::string& name = groups[i];
    std::string caption = GroupCaption(name);
    if (accessKeys && i < 9) caption = "&" + std::to_string(i + 1) + "  " + caption;
    // After a TAB the menu shows the shortcut right-aligned.
    const std::string shortcut = m_controller.ShortcutShown(name);
    if (!shortcut.empty()) caption += "\t" + GroupCaption(shortcut);
    // Each item keeps its group's name: the caption is only what the menu shows.
    MenuItem& item = m_trayMenu->Add(caption);
    item.OnClick = GroupCommand(m_controller, &Controller::RunTrayGroup, name);
    // The picture of its first entry, as the taskbar shows a group's first program.
    const TreeNode* first = group->FirstChild();
    m_trayPictureKeys.push_back(
        first != nullptr ? EntryImageKey(first->Text(), m_controller.Paths()) : kGroupImageKey);
  }
  ShowTrayPictures();
  if (!groups.empty()) {
    m_trayMenu->Add("-");
    // Close: the groups again, each item closing the windows of its group.
    MenuItem& close = m_trayMenu->Add("Close");
    for (const std::string& name : groups) {
      close.Add(GroupCaption(name)).OnClick =
          GroupCommand(m_controller, &Controller::CloseTrayGroup, name);
    }
  }
  m_trayMenu->Add(m_application.Title).OnClick = [this](Object*) { ActivateLaunchor(); };
  m_trayMenu->Add("Exit").OnClick = [this](Object*) { ExitLaunchor(); };
}

void MainForm::SetUpTray() {
  BuildTrayMenu();
  m_trayIcon->SetHint(Caption());
  WireTrayMenu();
  // The groups as the file holds them now, before the menu shows them.
  m_trayIcon->OnRightBtnClick = [this](Object*) {
    m_controller.FollowTreeFile();
    PrepareTrayPictures();
  };
  if (m_application.Icon != nullptr) m_trayIcon->SetIcon(*m_application.Icon);
  m_trayIcon->SetEnabled(true);
}

void MainForm::PrepareTrayPictures() {
  if (m_trayPictures || m_images == nullptr) return;
  m_trayPictures = true;
  ShowTrayPictures();
  m_images->Wait(kTrayPictureWaitMilliseconds);
  ShowTrayPictures();
}

void MainForm::ShowTrayPictures() {
  if (!m_trayPictures || m_trayMenu == nullptr) return;
  for (std::size_t i = 0; i < m_trayPictureKeys.size(); ++i) {
    if (const std::optional<ShellImage> image = m_images->Find(m_trayPictureKeys[i])) {
      m_trayMenu->Items(i).Image = image->index;
    }
  }
}

void MainForm::WireTrayMenu() {
  m_trayIcon->ItemIndexRight = static_cast<int>(m_trayMenu->Count()) - 2;
  m_trayIcon->PopupMenuRight = m_trayMenu.get();
}

void MainForm::PopGroupMenu() {
  if (m_trayMenu == nullptr) return;
  // The groups as the file holds them now, numbered for the second key.
  m_controller.FollowTreeFile();
  PrepareTrayPictures();
  BuildTrayMenu(true);
  WireTrayMenu();
  int x = 0;
  int y = 0;
  m_tray.GetCursorPos(x, y);
  m_trayMenu->Items(m_trayMenu->Count() - 2).SetDefault(true);
  // A menu keeps the keyboard only while its owner is in front.
  m_tray.SetForegroundWindow(m_trayIcon->NotifyWindow());
  m_trayMenu->Popup(x, y);
  BuildTrayMenu();
  WireTrayMenu();
}

void MainForm::StartUpPopup() {
  // The menu every start shows opens with its pictures as a right click's does: it shows only
  // the groups, whose pictures are few, and the shell's list is made meanwhile on the
  // looking-up thread.
  PrepareTrayPictures();
  m_trayMenu->Items(m_trayMenu->Count() - 2).SetDefault(true);
  const Size screen = Host() != nullptr ? Host()->ScreenSize() : Size{};
  m_trayMenu->Popup((screen.width / 7) * 6, screen.height);
}

}  // namespace launchor
