// The tray group menu: one item per group, the title item that shows the main window, and Exit.
#include "app/main_form.hpp"

namespace launchor {

namespace {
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
}  // namespace

void MainForm::BuildTrayMenu() {
  // The same menu, its items made anew: a menu that is open meanwhile keeps what it shows.
  if (TrayMenu == nullptr) {
    TrayMenu = std::make_unique<PopupMenu>(this, m_menus, Tray->NotifyWindow(), &m_application);
    TrayMenu->Alignment = PopupAlignment::paRight;
  }
  TrayMenu->Clear();
  const GroupTree& tree = GroupTreeView.Items;
  if (!tree.Empty()) {
    tree.Walk([this](const TreeNode& node, std::size_t level) {
      if (level != 0) return;
      // Each item keeps its group's name: the caption is only what the menu shows.
      TrayMenu->Add(GroupCaption(node.Text())).OnClick = [this, name = node.Text()](Object*) {
        TrayGroupClick(name);
      };
    });
    TrayMenu->Add("-");
  }
  TrayMenu->Add(m_application.Title).OnClick = [this](Object* sender) { ActivateLaunchor(sender); };
  TrayMenu->Add("Exit").OnClick = [this](Object* sender) { ExitLaunchor(sender); };
}

void MainForm::TrayGroupClick(const std::string& name) {
  // The name is the item's own copy: the menu may be rebuilt, and the item freed, meanwhile.
  const std::string group = name;
  FollowTreeFile();
  ExecuteGroupByName(group);
  if (ExitAfterRun && !m_application.Terminated()) ExitLaunchor(nullptr);
}

void MainForm::SetUpTray() {
  BuildTrayMenu();
  Tray->ItemIndexRight = static_cast<int>(TrayMenu->Count()) - 2;
  Tray->SetHint(Caption());
  Tray->PopupMenuRight = TrayMenu.get();
  // The groups as the file holds them now, before the menu shows them.
  Tray->OnRightBtnClick = [this](Object*) { FollowTreeFile(); };
  if (m_application.Icon != nullptr) Tray->SetIcon(*m_application.Icon);
  Tray->SetEnabled(true);
}

void MainForm::WireTrayMenu() {
  Tray->ItemIndexRight = static_cast<int>(TrayMenu->Count()) - 2;
  Tray->PopupMenuRight = TrayMenu.get();
}

void MainForm::StartUpPopup() {
  TrayMenu->Items(TrayMenu->Count() - 2).SetDefault(true);
  const Size screen = Host() != nullptr ? Host()->ScreenSize() : Size{};
  TrayMenu->Popup((screen.width / 7) * 6, screen.height);
}

}  // namespace launchor
