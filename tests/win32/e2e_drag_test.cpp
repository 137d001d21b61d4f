// Reordering the tree by dragging with the real mouse: pressed on a node, moved in steps past the
// threshold, released over another node or empty space. The order is read back from the control
// and, once the window is hidden, from the tree file.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "win32/launchor_run.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"
#include "win32/window_driver.hpp"
#include "win32/xdo.hpp"

namespace launchor::testing {
namespace {

bool Move(POINT point) {
  return Xdo({"mousemove", std::to_string(point.x), std::to_string(point.y)}).has_value();
}

// Presses the left button at from and moves towards to in small steps, the button held.
bool PressAndMove(POINT from, POINT to) {
  if (!Xdo({"mousemove", std::to_string(from.x), std::to_string(from.y), "mousedown", "1"})) {
    return false;
  }
  constexpr int kSteps = 8;
  for (int step = 1; step <= kSteps; ++step) {
    if (!Move(
            {from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps})) {
      return false;
    }
  }
  return true;
}

bool Release() { return Xdo({"mouseup", "1"}).has_value(); }

bool Drag(POINT from, POINT to) { return PressAndMove(from, to) && Release(); }

// Whether the tree shows these top-level items, waiting for the last drop to be taken.
bool ShowsRoots(const Window& window, const Labels& roots) {
  return WaitUntil([&] { return RootItems(window.Tree()) == roots; }, 10000);
}
bool ShowsChildren(const Window& window, const std::string& group, const Labels& children) {
  return WaitUntil([&] { return ItemTexts(window.Tree(), window.Item({group})) == children; },
                   10000);
}

// Every kind of drop the table names, one after the other in one window.
TEST(LaunchorDrag, RealDragsReorderTheTree) {
  REQUIRE_XDO();
  Launchor launchor;
  launchor.Folder().Write(
      "Launchor.LNR",
      "Work\r\n\tEditor\r\n\tBrowser\r\n\tChess\r\nPlay\r\n\tGame\r\nMail\r\n\tm\r\n");
  launchor.Start("-m");
  ASSERT_TRUE(ClickAt(*TrayIcon(), "1", 2));
  Window window(launchor);
  ASSERT_NE(window.Tree(), nullptr);
  ASSERT_TRUE(window.Choose(kExpandAll));
  ASSERT_TRUE(WaitUntil([&] { return window.Expanded({"Work"}) && window.Expanded({"Mail"}); }));

  // An entry before another entry of its group.
  ASSERT_TRUE(Drag(*window.Spot({"Work", "Chess"}), *window.Spot({"Work", "Editor"})));
  ASSERT_TRUE(ShowsChildren(window, "Work", {"Chess", "Editor", "Browser"}));

  // An entry into another group: last there.
  ASSERT_TRUE(Drag(*window.Spot({"Work", "Editor"}), *window.Spot({"Mail", "m"})));
  ASSERT_TRUE(ShowsChildren(window, "Mail", {"m", "Editor"}));
  EXPECT_TRUE(window.Expanded({"Mail"}));

  // A group before another group, with its entries.
  ASSERT_TRUE(Drag(*window.Spot({"Mail"}), *window.Spot({"Play"})));
  ASSERT_TRUE(ShowsRoots(window, {"Work", "Mail", "Play"}));
  EXPECT_FALSE(window.Expanded({"Mail"}));  // a moved group shows collapsed

  // The first group never moves; nor does anything dropped on empty space.
  ASSERT_TRUE(Drag(*window.Spot({"Work"}), *window.Spot({"Play"})));
  RECT tree{};
  ::GetWindowRect(window.Tree(), &tree);
  ASSERT_TRUE(Drag(*window.Spot({"Play"}), {tree.left + 40, tree.bottom - 15}));
  // A plain click selects and moves nothing.
  ASSERT_TRUE(window.Select({"Play"}));

  // Cancelled drags: the other button, and Esc (sent to the tree: xdotool's keys do not reach
  // Wine's windows on this display).
  ASSERT_TRUE(PressAndMove(*window.Spot({"Play"}), *window.Spot({"Work"})));
  ASSERT_TRUE(Xdo({"click", "3"}).has_value());
  ASSERT_TRUE(Release());
  ASSERT_TRUE(PressAndMove(*window.Spot({"Play"}), *window.Spot({"Work", "Chess"})));
  ::PostMessageA(window.Tree(), WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(Answers(window.Tree()));
  ASSERT_TRUE(Release());
  EXPECT_TRUE(ShowsRoots(window, {"Work", "Mail", "Play"}));
  EXPECT_EQ(ItemTexts(window.Tree(), window.Item({"Work"})), (Labels{"Chess", "Browser"}));
  EXPECT_EQ(FindVisibleWindow(window.Process(), kMenuClass), nullptr);

  // Hidden, the program writes the order the window shows.
  ::PostMessageA(window.Form(), WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(WaitHidden(window.Process(), kFormClass));
  EXPECT_TRUE(WaitUntil([&] {
    return launchor.Folder().Read("Launchor.LNR") ==
           "Work\r\n\tChess\r\n\tBrowser\r\nMail\r\n\tm\r\n\tEditor\r\nPlay\r\n\tGame\r\n";
  }));
  EXPECT_TRUE(window.End(launchor));
}

// A tree taller than the window: held near the bottom edge, the tree scrolls until the last
// group shows, and the dragged group lands before it.
TEST(LaunchorDrag, ADragScrollsATallTree) {
  REQUIRE_XDO();
  Launchor launchor;
  std::string text;
  Labels groups;
  for (int i = 1; i <= 60; ++i) {
    groups.push_back("Group " + std::to_string(i));
    text += groups.back() + "\r\n\tentry\r\n";
  }
  launchor.Folder().Write("Launchor.LNR", text);
  launchor.Start("-m");
  ASSERT_TRUE(ClickAt(*TrayIcon(), "1", 2));
  Window window(launchor);
  ASSERT_NE(window.Tree(), nullptr);
  ASSERT_FALSE(ItemRect(window.Tree(), window.Item({"Group 60"})).has_value());  // not shown
  RECT tree{};
  ::GetWindowRect(window.Tree(), &tree);
  ASSERT_TRUE(PressAndMove(*window.Spot({"Group 2"}), {tree.left + 40, tree.bottom - 6}));
  ASSERT_TRUE(WaitUntil([&] {
    Move({tree.left + 41, tree.bottom - 6});  // held still near the edge, as a hand does
    return ItemRect(window.Tree(), window.Item({"Group 60"})).has_value();
  }));
  const std::optional<POINT> last = window.Spot({"Group 60"});
  ASSERT_TRUE(last.has_value());
  ASSERT_TRUE(Move(*last));
  ASSERT_TRUE(Release());
  Labels expected = groups;
  expected.erase(expected.begin() + 1);
  expected.insert(expected.end() - 1, "Group 2");
  EXPECT_TRUE(ShowsRoots(window, expected));
  ::PostMessageA(window.Form(), WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(WaitHidden(window.Process(), kFormClass));
  std::string saved;
  for (const std::string& group : expected) saved += group + "\r\n\tentry\r\n";
  EXPECT_TRUE(WaitUntil([&] { return launchor.Folder().Read("Launchor.LNR") == saved; }))
      << launchor.Folder().Read("Launchor.LNR");
  EXPECT_TRUE(window.End(launchor));
}

}  // namespace
}  // namespace launchor::testing
