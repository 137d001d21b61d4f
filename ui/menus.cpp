#include "ui/menus.hpp"

#include "ui/application.hpp"
#include "ui/hints.hpp"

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

MenuItem& MenuItem::AddTo(std::vector<std::shared_ptr<MenuItem>>& items, PopupMenu& menu,
                          const std::string& caption) {
  items.push_back(std::shared_ptr<MenuItem>(new MenuItem(menu)));
  items.back()->Caption = caption;
  return *items.back();
}

MenuItem& MenuItem::Add(const std::string& caption) { return AddTo(m_items, m_menu, caption); }

MenuItem& PopupMenu::Add(const std::string& caption) {
  return MenuItem::AddTo(m_items, *this, caption);
}

void PopupMenu::Popup(int x, int y) {
  if (OnPopup) OnPopup(this);
  // What the menu shows while it is open, whatever handler runs in its loop meanwhile.
  // In the menu system's numbering: the menu's items, then each submenu's.
  std::vector<std::shared_ptr<MenuItem>> shown = m_items;
  const auto view = [](const MenuItem& item) {
    return MenuItemView{item.Caption, item.Enabled, item.m_default,
                        item.Break,   item.Checked, item.Image};
  };
  std::vector<MenuItemView> views;
  views.reserve(m_items.size());
  for (const auto& item : m_items) {
    views.push_back(view(*item));
    for (const auto& child : item->m_items) {
      views.back().items.push_back(view(*child));
      shown.push_back(child);
    }
  }
  Application* application = m_application;
  const auto highlighted = [application, &shown](int index) {
    if (application == nullptr) return;
    const bool item = index >= 0 && static_cast<std::size_t>(index) < shown.size();
    application->SetHint(item ? GetLongHint(shown[index]->Hint) : std::string());
  };
  const int chosen = m_menus.TrackPopupMenu(views, x, y, Alignment, m_window, highlighted);
  // A submenu's own item only opens it.
  if (chosen >= 0 && static_cast<std::size_t>(chosen) < shown.size() &&
      shown[chosen]->m_items.empty()) {
    shown[chosen]->Click();
  }
}

}  // namespace launchor
