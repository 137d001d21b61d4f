// Pictures, from outside: the tree's entries carry the pictures of what they start, a target that
// is not there a warning and a hint that says so, and the tray menu's groups their first entry's.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "launchor_version.hpp"
#include "win32/launchor_run.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"
#include "win32/window_driver.hpp"
#include "win32/xdo.hpp"

namespace launchor::testing {
namespace {

// Starts the program in the tray on a tree file, its group menu kept closed; gives its icon.
std::optional<POINT> StartInTray(Launchor& launchor, const std::string& tree) {
  launchor.Folder().Write("Launchor.LNR", tree);
  launchor.Start("-m");
  return TrayIcon();
}

bool ClickButton(const Window& window, const std::string& caption) {
  HWND button = Child(window.Form(), "Button", caption);
  return button != nullptr && ClickAt(CenterOf(button));
}

// The pixels of a square of the screen that differ from the colour at its right, the menu's or
// the tree's own background there.
int PaintedPixels(POINT corner, int size, POINT background) {
  HDC screen = ::GetDC(nullptr);
  const COLORREF plain = ::GetPixel(screen, background.x, background.y);
  int painted = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (::GetPixel(screen, corner.x + x, corner.y + y) != plain) ++painted;
    }
  }
  ::ReleaseDC(nullptr, screen);
  return painted;
}

// The painted pixels of the tray menu's first row's picture (its group) and of its last row's
// (Exit, which has none). A row's picture sits at its left end; the colour at its right end is
// the menu's own.
void ReadMenuPictures(HWND menu, int& group, int& exit) {
  RECT rect{};
  ::GetWindowRect(menu, &rect);
  const auto picture = [&](LONG row) {
    return PaintedPixels({rect.left + 2, row - 8}, 16, {rect.right - 4, row});
  };
  group = picture(rect.top + 12);
  exit = picture(rect.bottom - 12);
}

TEST(LaunchorPictures, EntriesShowWhatTheyStartAndWhatIsMissing) {
  REQUIRE_XDO();
  Launchor launchor;
  launchor.Folder().Write("notes.txt", "notes");
  // The program itself has an icon of its own, which the probe has not.
  const std::string program = launchor.Program();
  const std::string gone = launchor.Home() + "\\gone.exe";
  const std::optional<POINT> icon =
      StartInTray(launchor, "Tools\r\n\t" + program + "\r\n\t" + program +
                                " [P] again [WAIT]\r\n\t" + launchor.Home() + "\\notes.txt\r\n\t" +
                                gone + "\r\n\t" + launchor.Home() + "\\gone too.exe\r\n");
  ASSERT_TRUE(icon.has_value());
  ASSERT_TRUE(ClickAt(*icon, "1", 2));
  Window window(launchor);
  ASSERT_NE(window.Tree(), nullptr);
  HTREEITEM tools = window.Item({"Tools"});
  ASSERT_NE(tools, nullptr);
  ::SendMessageW(window.Tree(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(tools));
  // The pointer over a missing entry, there as soon as the group opens and often before its
  // picture is known: the status line says so once it is.
  const std::optional<POINT> spot = window.Spot({"Tools", gone});
  ASSERT_TRUE(spot.has_value());
  ASSERT_TRUE(MoveTo(*spot));
  // Until its picture is known, an item read from outside answers the plain document's place, as
  // it draws: the pictures are waited for until they tell the kinds apart. One program twice,
  // whatever else its lines hold; a document; two missing targets.
  std::vector<int> images;
  EXPECT_TRUE(WaitUntil([&] {
    images.clear();
    for (HTREEITEM entry : TreeItems(window.Tree(), tools)) {
      images.push_back(ItemImage(window.Tree(), entry));
    }
    return images.size() == 5 &&
           std::find(images.begin(), images.end(), I_IMAGECALLBACK) == images.end() &&
           images[0] == images[1] && images[0] != images[2] && images[3] == images[4] &&
           images[3] != images[0] && images[3] != images[2];
  })) << "program, program, document, missing, missing: "
      << ::testing::PrintToString(images);
  EXPECT_TRUE(WaitUntil([&] { return ShowsLabel(window.Form(), "Target not found: " + gone); }));

  ASSERT_TRUE(MoveTo(*window.Spot({"Tools", program})));
  EXPECT_TRUE(WaitUntil([&] { return ShowsLabel(window.Form(), "Use the right mousebutton !"); }));

  // The tray menu: the group shows its first entry's picture beside its name; Exit none.
  ASSERT_TRUE(ClickButton(window, "Hide"));
  ASSERT_TRUE(WaitHidden(launchor.Process(), kFormClass));
  int group = 0;
  int exit = -1;
  EXPECT_TRUE(WaitUntil(
      [&] {
        HWND menu = OpenTrayMenu(launchor.Process(), *icon);
        if (menu == nullptr) return false;
        MoveTo({600, 600});  // nothing highlighted
        ReadMenuPictures(menu, group, exit);
        ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        WaitHidden(launchor.Process(), kMenuClass);
        return group > 20 && exit == 0;
      },
      30000))
      << group << " pixels of the group's picture, " << exit << " beside Exit";
  EXPECT_TRUE(window.End(launchor));
}

// The menu every start pops up opens with its groups' pictures: it is read as it first shows,
// never opened again, and the pictures that come only into the next menu would never show here.
TEST(LaunchorPictures, TheMenuAtStartShowsTheGroupsPictures) {
  Launchor launchor;
  launchor.Folder().Write("Launchor.LNR", "Tools\r\n\t" + launchor.Program() + "\r\n");
  launchor.Start("");
  HWND menu = WaitVisible(launchor.Process(), kMenuClass);
  ASSERT_NE(menu, nullptr);
  int group = 0;
  int exit = -1;
  EXPECT_TRUE(WaitUntil(
      [&] {
        ReadMenuPictures(menu, group, exit);
        return group > 20 && exit == 0;
      },
      10000))
      << group << " pixels of the group's picture, " << exit << " beside Exit";
  ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(WaitHidden(launchor.Process(), kMenuClass));
  HWND form = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    return (form = FindProcessWindow(launchor.Process(), kFormClass, kProductTitle)) != nullptr;
  }));
  ::PostMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(launchor.WaitForExit(), 0u);
}

}  // namespace
}  // namespace launchor::testing
