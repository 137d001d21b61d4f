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
  m_items.push_back(std::unique_ptr<MenuItem>(new MenuItem(*this)));
  m_items.back()->Caption = caption;
  return *m_items.back();
}

void PopupMenu::Popup(int x, int y) {
  if (OnPopup) OnPopup(this);
  std::vector<MenuItemView> views;
  views.reserve(m_items.size());
  for (const auto& item : m_items) {
    views.push_back({item->Caption, item->Enabled, item->m_default, item->Break, item->Checked});
  }
  const auto highlighted = [this](int index) {
    if (m_application == nullptr) return;
    const bool item = index >= 0 && static_cast<std::size_t>(index) < m_items.size();
    m_application->SetHint(item ? GetLongHint(m_items[index]->Hint) : std::string());
  };
  const int chosen = m_menus.TrackPopupMenu(views, x, y, Alignment, m_window, highlighted);
  // The click may rebuild this menu: the item is looked up only now, and only if still there.
  if (chosen >= 0 && static_cast<std::size_t>(chosen) < m_items.size()) m_items[chosen]->Click();
}

}  // namespace launchor
