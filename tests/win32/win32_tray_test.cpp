#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "components/trayicon/tray_icon.hpp"
#include "ui/win32/win32_tray.hpp"
#include "ui/win32/win32_ui.hpp"
#include "win32/real_form.hpp"
#include "win32/watcher.hpp"

namespace launchor::testing {
namespace {

// The tray icon over the real platform, with the program's icon.
struct RealTray : RealForm {
  win32::TraySystem tray;
  win32::IconSystem icons;
  win32::MenuSystem menus;
  OwnedIcon programIcon{icons, win32::LoadProgramIcon()};
  std::unique_ptr<TrayIcon> icon;
  std::vector<std::string> events;

  RealTray() {
    application.Icon = &programIcon;
    icon = std::make_unique<TrayIcon>(nullptr, application, tray, icons);
    // The tests use this same 5 as the icon's identifier, in their requests to the shell and in
    // the notifications they post.
    icon->Tag = 5;
    icon->OnMouseMove = [this](Object*) { events.push_back("move"); };
    icon->OnLeftBtnClick = [this](Object*) { events.push_back("left"); };
    icon->OnLeftBtnDblClick = [this](Object*) { events.push_back("double"); };
    icon->OnRightBtnClick = [this](Object*) { events.push_back("right"); };
  }
  HWND NotifyWindow() const { return reinterpret_cast<HWND>(icon->NotifyWindow()); }
  // Pumps this thread's messages until the condition holds or the deadline passes.
  bool PumpUntil(const std::function<bool()>& condition, DWORD deadline = 30000) {
    const DWORD start = ::GetTickCount();
    while (!condition()) {
      // The wait below ends on input or after 50 ms, so a condition that changes without a message
      // is noticed too. MWMO_INPUTAVAILABLE makes it return also for input that was already seen
      // but is still in the queue.
      if (::GetTickCount() - start > deadline) return false;
      ::MsgWaitForMultipleObjectsEx(0, nullptr, 50, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      pump.ProcessMessages();
    }
    return true;
  }
  // A direct request to the shell for the component's icon, as the test's own check.
  bool Shell(DWORD message) {
    // No flags are set, so NIM_MODIFY changes nothing and its result only tells whether the shell
    // has the icon.
    NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = NotifyWindow();
    data.uID = 5;
    return ::Shell_NotifyIconA(message, &data) != FALSE;
  }
};

TEST(Win32Tray, HiddenWindowTurnsTheShellsNotificationsIntoEvents) {
  RealTray real;
  EXPECT_FALSE(::IsWindowVisible(real.NotifyWindow()));
  struct Case {
    LPARAM mouse;
    const char* event;  // nullptr: the icon does not react
  } cases[] = {
      {WM_MOUSEMOVE, "move"},       {WM_LBUTTONDOWN, "left"},  {WM_LBUTTONUP, nullptr},
      {WM_LBUTTONDBLCLK, "double"}, {WM_RBUTTONDOWN, "right"}, {WM_RBUTTONUP, nullptr},
      {WM_RBUTTONDBLCLK, nullptr},  {WM_MBUTTONDOWN, nullptr}, {WM_MBUTTONUP, nullptr},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    ::PostMessageA(real.NotifyWindow(), win32::kTrayCallbackMessage, 5, c.mouse);
    if (c.event != nullptr) expected.push_back(c.event);
  }
  // Posted messages arrive in order: once this one is in, every one before it was handled.
  ::PostMessageA(real.NotifyWindow(), win32::kTrayCallbackMessage, 5, WM_MOUSEMOVE);
  expected.push_back("move");
  // An unwanted event would stand in the list before the closing "move", so the comparison would
  // fail even though enough events have arrived.
  EXPECT_TRUE(real.PumpUntil([&] { return real.events.size() >= expected.size(); }));
  EXPECT_EQ(real.events, expected);
}

TEST(Win32Tray, OtherMessagesGoToTheDefaultProcedure) {
  RealTray real;
  ::SendMessageW(real.NotifyWindow(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"tray"));
  wchar_t text[8] = {};
  // The default procedure stores the text sent by WM_SETTEXT; reading back its 4 characters shows
  // that the message got there.
  EXPECT_EQ(::GetWindowTextW(real.NotifyWindow(), text, 8), 4);
  EXPECT_STREQ(text, L"tray");
  EXPECT_TRUE(real.events.empty());
}

TEST(Win32Tray, ShellAddsModifiesAndDeletesTheIcon) {
  RealTray real;
  EXPECT_NE(real.icon->Icon().Handle(), 0u);
  EXPECT_FALSE(real.Shell(NIM_MODIFY));  // not there yet
  // Far longer than the tip field of the shell's structure; adding the icon must succeed all the
  // same.
  real.icon->SetHint(std::string(1000, 'h'));
  real.icon->SetEnabled(true);
  EXPECT_TRUE(real.Shell(NIM_MODIFY));  // the shell knows it now
  real.icon->SetHint("Launchor");
  EXPECT_TRUE(real.Shell(NIM_MODIFY));
  real.icon->SetEnabled(false);
  EXPECT_FALSE(real.Shell(NIM_MODIFY));  // gone
}

TEST(Win32Tray, IconComesBackWhenTheTaskbarIsCreated) {
  RealTray real;
  real.icon->SetEnabled(true);
  ASSERT_TRUE(real.Shell(NIM_DELETE));  // as a restarted Explorer has forgotten it
  EXPECT_FALSE(real.Shell(NIM_MODIFY));
  ::PostMessageA(real.NotifyWindow(), ::RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  // The message is registered by name, so its number is the same in every process that registers
  // it. The test polls the shell until the icon is known again.
  EXPECT_TRUE(real.PumpUntil([&] { return real.Shell(NIM_MODIFY); }));
}

TEST(Win32Tray, DestructionRemovesTheIcon) {
  RealTray real;
  real.icon->SetEnabled(true);
  // The handle is kept because the icon cannot be asked for it after the reset. For the same
  // reason the request below is built by hand instead of through Shell().
  const HWND window = real.NotifyWindow();
  real.icon.reset();
  NOTIFYICONDATAA data{};
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = window;
  data.uID = 5;
  EXPECT_FALSE(::Shell_NotifyIconA(NIM_MODIFY, &data));
  EXPECT_FALSE(::IsWindow(window));
}

HWND FindMenuWindow() {
  HWND found = nullptr;
  ::EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        char name[16] = {};
        ::GetClassNameA(window, name, sizeof(name));
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        // "#32768" is the system's window class for menus. The process is compared too, so that a
        // menu open in another program is not taken for ours.
        if (std::string(name) == "#32768" && ::IsWindowVisible(window) &&
            process == ::GetCurrentProcessId()) {
          *reinterpret_cast<HWND*>(param) = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

TEST(Win32Tray, RightButtonOpensTheMenuAtTheCursorWithItsDefaultItem) {
  RealTray real;
  PopupMenu menu(nullptr, real.menus, real.icon->NotifyWindow());
  for (int i = 0; i < 3; ++i) {
    // The index is captured by value, so each item reports its own number after the loop has
    // ended.
    menu.Add("Group " + std::to_string(i)).OnClick = [&real, i](Object*) {
      real.events.push_back("click " + std::to_string(i));
    };
  }
  real.icon->PopupMenuRight = &menu;
  // Counted from 0: the second item, "Group 1".
  real.icon->ItemIndexRight = 1;
  // The handler set by RealTray would add "right" to the events, where only the menu's click is
  // expected.
  real.icon->OnRightBtnClick = nullptr;
  ::SetCursorPos(300, 200);

  // GetMenuDefaultItem gives -1 for a menu without a default item, so -2 remains only if the
  // watcher never read the menu.
  int defaultItem = -2;
  RECT where{};
  // The thread starts before the notification is posted, since the menu, once open, runs its own
  // message loop on the test's thread until an item is chosen.
  std::thread watcher([&] {
    HWND menuWindow = nullptr;
    if (!WaitUntil([&] { return (menuWindow = FindMenuWindow()) != nullptr; }, 30000)) return;
    HMENU shown = reinterpret_cast<HMENU>(::SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    // TRUE asks for the position of the item and not its identifier.
    defaultItem = static_cast<int>(::GetMenuDefaultItem(shown, TRUE, 0));
    ::GetWindowRect(menuWindow, &where);
    // Choose the third item with the keyboard, as a user would.
    for (int key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) {
      ::PostMessageA(menuWindow, WM_KEYDOWN, key, 0);
    }
  });
  ::PostMessageA(real.NotifyWindow(), win32::kTrayCallbackMessage, 5, WM_RBUTTONDOWN);
  const bool clicked = real.PumpUntil([&] { return !real.events.empty(); });
  // Joining comes before the checks because the thread writes defaultItem and where. It is also
  // needed when no click came: destroying a thread that is still joinable ends the program.
  watcher.join();
  EXPECT_TRUE(clicked);
  EXPECT_EQ(defaultItem, 1);
  EXPECT_TRUE(menu.Items(1).Default());
  EXPECT_EQ(where.left, 300);
  EXPECT_EQ(where.top, 200);
  // From no selection, three steps down highlight items 0, 1 and 2, and Return chooses the last.
  EXPECT_EQ(real.events, (std::vector<std::string>{"click 2"}));
}

// The items highlighted while the menu is open are told, by index, to the one who opened it, and
// its closing by -1; a menu opened after it tells its own.
TEST(Win32Tray, AnOpenMenuTellsWhichItemIsHighlighted) {
  RealTray real;
  const std::vector<MenuItemView> items = {{"One", true, false, MenuBreak::None},
                                           {"-", true, false, MenuBreak::None},
                                           {"Two", true, false, MenuBreak::None}};
  for (const char* run : {"first", "second"}) {
    SCOPED_TRACE(run);
    std::vector<int> told;
    std::thread watcher([] {
      HWND menuWindow = nullptr;
      if (!WaitUntil([&] { return (menuWindow = FindMenuWindow()) != nullptr; }, 30000)) return;
      for (int key : {VK_DOWN, VK_DOWN, VK_ESCAPE}) ::PostMessageA(menuWindow, WM_KEYDOWN, key, 0);
    });
    const int chosen =
        real.menus.TrackPopupMenu(items, 300, 200, PopupAlignment::Left, real.icon->NotifyWindow(),
                                  [&told](int index) { told.push_back(index); });
    watcher.join();
    EXPECT_EQ(chosen, -1);
    told.erase(std::unique(told.begin(), told.end()), told.end());
    // The separator is passed over.
    EXPECT_EQ(told, (std::vector<int>{0, 2, -1}));
  }
}

// An item with items of its own opens them as a submenu: the user opens it and chooses one of
// them with the keyboard, and the choice is told by the number it has after the menu's own items.
TEST(Win32Tray, AnItemOfASubmenuIsChosen) {
  RealTray real;
  std::vector<MenuItemView> items = {{"Work", true, false, MenuBreak::None},
                                     {"Close", true, false, MenuBreak::None},
                                     {"Exit", true, false, MenuBreak::None}};
  items[1].items = {{"A", true, false, MenuBreak::None}, {"B", true, false, MenuBreak::None}};
  int submenuItems = -1;
  std::thread watcher([&submenuItems] {
    HWND menuWindow = nullptr;
    if (!WaitUntil([&] { return (menuWindow = FindMenuWindow()) != nullptr; }, 30000)) return;
    HMENU shown = reinterpret_cast<HMENU>(::SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    submenuItems = ::GetMenuItemCount(::GetSubMenu(shown, 1));
    for (int key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}) {
      ::PostMessageA(menuWindow, WM_KEYDOWN, key, 0);
    }
  });
  const int chosen = real.menus.TrackPopupMenu(items, 300, 200, PopupAlignment::Left,
                                               real.icon->NotifyWindow(), [](int) {});
  watcher.join();
  EXPECT_EQ(submenuItems, 2);
  EXPECT_EQ(chosen, 4);
}

// An icon of no alpha of its own, as old programs have: its mask says which pixels a tray menu
// shows, black ones among them, whatever their colour.
TEST(Win32Tray, AMenuPictureIsOpaqueWhereItsIconsMaskIs) {
  constexpr int kSize = 16;
  // The top half opaque, the bottom half not; the left half black, the right half red.
  std::vector<std::uint16_t> maskRows(kSize);
  for (int y = 0; y < kSize; ++y) maskRows[y] = y < kSize / 2 ? 0x0000 : 0xFFFF;
  std::vector<std::uint32_t> colours(kSize * kSize);
  for (int i = 0; i < kSize * kSize; ++i) colours[i] = i % kSize < kSize / 2 ? 0 : 0x00FF0000u;
  HBITMAP mask = ::CreateBitmap(kSize, kSize, 1, 1, maskRows.data());
  HBITMAP colour = ::CreateBitmap(kSize, kSize, 1, 32, colours.data());
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = ::CreateIconIndirect(&info);
  ::DeleteObject(mask);
  ::DeleteObject(colour);
  ASSERT_NE(icon, nullptr);
  HBITMAP picture = win32::MenuPicture(icon, kSize);
  ::DestroyIcon(icon);
  ASSERT_NE(picture, nullptr);
  DIBSECTION section{};
  ASSERT_EQ(::GetObjectW(picture, sizeof(section), &section), static_cast<int>(sizeof(section)));
  const auto* pixels = static_cast<const std::uint32_t*>(section.dsBm.bmBits);
  const struct {
    const char* what;
    int x, y;
    std::uint32_t pixel;
  } cases[] = {
      {"opaque black", 2, 2, 0xFF000000u},
      {"opaque red", 12, 2, 0xFFFF0000u},
      {"transparent under black", 2, 12, 0},
      {"transparent under red", 12, 12, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pixels[c.y * kSize + c.x], c.pixel) << c.what;
  }
  ::DeleteObject(picture);
}

}  // namespace
}  // namespace launchor::testing
