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

void TForm1::BuildTrayMenu() {
  TrayMenu.reset();
  const NativeHandle owner = TrayIcon1 != nullptr ? TrayIcon1->NotifyWindow() : 0;
  TrayMenu = std::make_unique<TPopupMenu>(this, m_menus, owner, &m_application);
  TrayMenu->Alignment = TPopupAlignment::paRight;
  const GroupTree& tree = TreeView1.Items;
  if (!tree.Empty()) {
    tree.Walk([this](const TreeNode& node, std::size_t level) {
      if (level != 0) return;
      TrayMenu->Add(GroupCaption(node.Text())).OnClick = [this](TObject* sender) {
        ExecGroup(sender);
      };
    });
    TrayMenu->Add("-");
  }
  TrayMenu->Add(m_application.Title).OnClick = [this](TObject* sender) {
    ActivateLaunchor(sender);
  };
  TrayMenu->Add("Exit").OnClick = [this](TObject* sender) { ExitLaunchor(sender); };
}

void TForm1::ExecGroup(TObject* sender) {
  const auto* item = dynamic_cast<const TMenuItem*>(sender);
  if (item == nullptr) throw EInvalidCast("Invalid class typecast");
  // The name is copied before the run: the menu may be rebuilt, and this item freed, meanwhile.
  const std::string name = GroupName(item->Caption);
  ExecuteGroupByName(name);
  if (ExitAfterRun && !m_application.Terminated()) ExitLaunchor(nullptr);
}

void TForm1::SetUpTray() {
  BuildTrayMenu();
  TrayIcon1->ItemIndexRight = static_cast<int>(TrayMenu->Count()) - 2;
  TrayIcon1->SetHint(Caption());
  TrayIcon1->PopupMenuRight = TrayMenu.get();
  if (m_application.Icon != nullptr) TrayIcon1->SetIcon(*m_application.Icon);
  TrayIcon1->SetEnabled(true);
}

void TForm1::WireTrayMenu() {
  if (TrayIcon1 == nullptr) return;
  TrayIcon1->ItemIndexRight = static_cast<int>(TrayMenu->Count()) - 2;
  TrayIcon1->PopupMenuRight = TrayMenu.get();
}

void TForm1::StartUpPopup() {
  TrayMenu->Items(TrayMenu->Count() - 2).SetDefault(true);
  const TSize screen = Host() != nullptr ? Host()->ScreenSize() : TSize{};
  TrayMenu->Popup((screen.width / 7) * 6, screen.height);
}

}  // namespace launchor
