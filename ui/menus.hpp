#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services.hpp"
#include "ui/component.hpp"

namespace launchor {

enum class MenuBreak { None, Break, BarBreak };
enum class PopupAlignment { Left, Right, Center };

class PopupMenu;
class Application;

class MenuItem : public Object {
 public:
  std::string Caption;  // "-" is a separator line
  std::string Hint;
  bool Enabled = true;
  bool Checked = false;  // shown with a check mark
  MenuBreak Break = MenuBreak::None;
  // A picture of the system's small image list beside the caption; -1: none.
  int Image = -1;
  NotifyEvent OnClick;

  bool Default() const { return m_default; }
  // Marks the item as its menu's default item and clears the mark on its siblings.
  void SetDefault(bool value);
  // Runs the click handler, as a choice of the item would, when the item is enabled.
  void Click();

  // An item with items of its own opens them as a submenu: it is never chosen itself, a choice of
  // one of them runs that one's click. The submenu's items hold no submenu.
  std::size_t Count() const { return m_items.size(); }
  MenuItem& Items(std::size_t index) { return *m_items[index]; }
  const MenuItem& Items(std::size_t index) const { return *m_items[index]; }
  MenuItem& Add(const std::string& caption);

 private:
  friend class PopupMenu;
  class Application;
  explicit MenuItem(PopupMenu& menu) : m_menu(menu) {}
  // A new item of the menu at the end of the items.
  static MenuItem& AddTo(std::vector<std::shared_ptr<MenuItem>>& items, PopupMenu& menu,
                         const std::string& caption);
  PopupMenu& m_menu;
  bool m_default = false;
  std::vector<std::shared_ptr<MenuItem>> m_items;
};

// What the window system shows of one item.
struct MenuItemView {
  std::string caption;
  bool enabled;
  bool isDefault;
  MenuBreak menuBreak;
  bool checked = false;
  int image = -1;
  // The items of its submenu; none: the item is chosen itself.
  std::vector<MenuItemView> items = {};
};

class IMenuSystem {
 public:
  virtual ~IMenuSystem() = default;
  // Shows the items as a popup menu at the screen point and returns when it closes: the index of
  // the chosen item, or -1. While it is open, each item the user highlights is told by its index
  // (-1 when none is). The menu's items are numbered first, from 0, then the items of each
  // submenu in turn.
  virtual int TrackPopupMenu(const std::vector<MenuItemView>& items, int x, int y,
                             PopupAlignment alignment, NativeHandle owner,
                             const std::function<void(int index)>& highlighted) = 0;
};

class PopupMenu : public Component {
 public:
  // The application, when given, shows the highlighted item's hint as its hint.
  PopupMenu(Component* owner, IMenuSystem& menus, NativeHandle window,
            Application* application = nullptr);

  PopupAlignment Alignment = PopupAlignment::Left;
  // The window that owns the menu while it is open.
  void SetWindow(NativeHandle window) { m_window = window; }
  NotifyEvent OnPopup;

  std::size_t Count() const { return m_items.size(); }
  MenuItem& Items(std::size_t index) { return *m_items[index]; }
  const MenuItem& Items(std::size_t index) const { return *m_items[index]; }
  MenuItem& Add(const std::string& caption);
  void Clear() { m_items.clear(); }

  // Fires OnPopup, shows the menu at the screen point and returns when it closes; the chosen
  // item's click runs then. The items may be rebuilt meanwhile: the click is the chosen item's,
  // the one that was shown.
  void Popup(int x, int y);

 private:
  friend class MenuItem;
  IMenuSystem& m_menus;
  NativeHandle m_window;
  Application* m_application;
  // Shared with an open menu: a menu rebuilt while it is open keeps the items it shows alive
  // until it closes.
  std::vector<std::shared_ptr<MenuItem>> m_items;
};

}  // namespace launchor
