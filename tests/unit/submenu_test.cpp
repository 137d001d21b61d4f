#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_tray.hpp"
#include "ui/menus.hpp"

namespace launchor {
namespace {

// A menu with a submenu between two items: the menu system shows the submenu's items inside
// their item and numbers them after the menu's own, and a choice of one runs its click alone.
TEST(Submenu, AChosenItemOfASubmenuRunsItsClick) {
  struct Case {
    int choice;
    std::vector<std::string> clicked;
  } cases[] = {
      {0, {"first"}},   {1, {}},                    // the submenu's own item is never chosen
      {2, {"last"}},    {3, {"child a"}}, {4, {}},  // a disabled item does nothing
      {5, {"child c"}}, {6, {}},          {-1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    fakes::FakeMenuSystem menus;
    PopupMenu menu(nullptr, menus, 0x10);
    std::vector<std::string> clicked;
    const auto click = [&clicked](const char* name) {
      return [&clicked, name](Object*) { clicked.push_back(name); };
    };
    menu.Add("First").OnClick = click("first");
    MenuItem& submenu = menu.Add("Close");
    submenu.OnClick = click("submenu");
    submenu.Add("A").OnClick = click("child a");
    MenuItem& disabled = submenu.Add("B");
    disabled.OnClick = click("child b");
    disabled.Enabled = false;
    submenu.Add("C").OnClick = click("child c");
    menu.Add("Last").OnClick = click("last");
    menus.choice = c.choice;
    menu.Popup(1, 2);
    EXPECT_EQ(clicked, c.clicked);
    ASSERT_EQ(menus.shown.size(), 1u);
    const std::vector<MenuItemView>& shown = menus.shown[0].items;
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[0].items.empty());
    ASSERT_EQ(shown[1].items.size(), 3u);
    EXPECT_EQ(shown[1].caption, "Close");
    EXPECT_EQ(shown[1].items[2].caption, "C");
    EXPECT_FALSE(shown[1].items[1].enabled);
  }
}

}  // namespace
}  // namespace launchor
