#include "ui/menus.hpp"

#include "ui/application.hpp"
#include "ui/controls.hpp"

namespace launchor {

void MenuItem::SetDefault(bool value) {
  if (value) {
    for (const auto& sibling : m_menu.m_items) sibling->m_default = false;
  }
  m_default = value;
}

void MenuItem::Click() {
  if (!Enabled || !OnClick) return;
  // A copy: the handler may free this item's menu (a rebuild of the tray group menu).
  const NotifyEvent handler = OnClick;
  handler(this);
}

PopupMenu::PopupMenu(Component* owner, IMenuSystem& menus, NativeHandle window,
                     Application* application)
    : Component(owner), m_menus(menus), m_window(window), m_application(application) {}

MenuItem& PopupMenu::Add(const std::string& caption) {
  m_items.push_back(std::shared_ptr<MenuItem>(new MenuItem(*this)));
  m_items.back()->Caption = caption;
  return *m_items.back();
}

void PopupMenu::Popup(int x, int y) {
  if (OnPopup) OnPopup(this);
  // What the menu shows while it is open, whatever handler runs in its loop meanwhile.
  const std::vector<std::shared_ptr<MenuItem>> shown = m_items;
  std::vector<MenuItemView> views;
  views.reserve(shown.size());
  for (const auto& item : shown) {
    views.push_back(
        {item->Caption, item->Enabled, item->m_default, item->Break, item->Checked, item->Image});
  }
  Application* application = m_application;
  const auto highlighted = [application, &shown](int index) {
    if (application == nullptr) return;
    const bool item = index >= 0 && static_cast<std::size_t>(index) < shown.size();
    application->SetHint(item ? GetLongHint(shown[index]->Hint) : std::string());
  };
  const int chosen = m_menus.TrackPopupMenu(views, x, y, Alignment, m_window, highlighted);
  if (chosen >= 0 && static_cast<std::size_t>(chosen) < shown.size()) shown[chosen]->Click();
}

}  // namespace launchor
