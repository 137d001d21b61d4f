// The tray group menu: one item per group, the title item that shows the main window, and Exit.
#include "app/main_form.hpp"
#include "platform/exceptions.hpp"

namespace launchor {

namespace {
// A single "&" marks the access key in a menu caption; the first one of a group's name is
// doubled so that the name shows as it is, and undone when the item is picked.
std::string GroupCaption(std::string name) {
  if (const std::size_t amp = name.find('&'); amp != std::string::npos) name.insert(amp, 1, '&');
  return name;
}

std::string GroupName(std::string caption) {
  if (const std::size_t amp = caption.find('&'); amp != std::string::npos) caption.erase(amp, 1);
  return caption;
}
}  // namespace

void MainForm::BuildTrayMenu() {
  TrayMenu.reset();
  TrayMenu = std::make_unique<PopupMenu>(this, m_menus, Tray->NotifyWindow(), &m_application);
  TrayMenu->Alignment = PopupAlignment::paRight;
  const GroupTree& tree = GroupTreeView.Items;
  if (!tree.Empty()) {
    tree.Walk([this](const TreeNode& node, std::size_t level) {
      if (level != 0) return;
      TrayMenu->Add(GroupCaption(node.Text())).OnClick = [this](Object* sender) {
        TrayGroupClick(sender);
      };
    });
    TrayMenu->Add("-");
  }
  TrayMenu->Add(m_application.Title).OnClick = [this](Object* sender) { ActivateLaunchor(sender); };
  TrayMenu->Add("Exit").OnClick = [this](Object* sender) { ExitLaunchor(sender); };
}

void MainForm::TrayGroupClick(Object* sender) {
  const auto* item = dynamic_cast<const MenuItem*>(sender);
  if (item == nullptr) throw EInvalidCast("Invalid class typecast");
  // The name is copied before the run: the menu may be rebuilt, and this item freed, meanwhile.
  const std::string name = GroupName(item->Caption);
  ExecuteGroupByName(name);
  if (ExitAfterRun && !m_application.Terminated()) ExitLaunchor(nullptr);
}

void MainForm::SetUpTray() {
  BuildTrayMenu();
  Tray->ItemIndexRight = static_cast<int>(TrayMenu->Count()) - 2;
  Tray->SetHint(Caption());
  Tray->PopupMenuRight = TrayMenu.get();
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
