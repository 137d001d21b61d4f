#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "ui/win32/win32_keys.hpp"
#include "win32/real_form.hpp"

namespace launchor::testing {
namespace {

TEST(Win32Keys, VirtualKeysBothWays) {
  // Each key from A to Apps needs a code that leads back to it, so two of them sharing a code
  // would fail.
  for (int i = static_cast<int>(Key::A); i <= static_cast<int>(Key::Apps); ++i) {
    const Key key = static_cast<Key>(i);
    const UINT code = win32::VirtualKeyOf(key);
    ASSERT_NE(code, 0u) << i;
    EXPECT_EQ(win32::KeyOfVirtualKey(code), key) << i;
  }
  // Fixed pairs find what the round trip cannot: two keys swapped in both directions would pass
  // the loop above.
  const struct {
    WPARAM code;
    Key key;
  } cases[] = {
      {'A', Key::A},
      {'Z', Key::Z},
      {'0', Key::Digit0},
      {'9', Key::Digit9},
      {VK_F1, Key::F1},
      {VK_F12, Key::F12},
      {VK_F24, Key::F24},
      {VK_RETURN, Key::Enter},
      {VK_DELETE, Key::Delete},
      {VK_APPS, Key::Apps},
      {VK_NEXT, Key::PageDown},
      {VK_SHIFT, Key::Other},
      {VK_LWIN, Key::Other},
      {VK_NUMPAD1, Key::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(win32::KeyOfVirtualKey(c.code), c.key) << c.code;
  EXPECT_EQ(win32::VirtualKeyOf(Key::None), 0u);
  EXPECT_EQ(win32::VirtualKeyOf(Key::Other), 0u);
}

}  // namespace
}  // namespace launchor::testing

namespace launchor::testing {
namespace {

// The character a key typed, as TranslateMessage queues it behind the key: a key the form takes
// types nothing into the tree (its search), a key it leaves types as before.
TEST(Win32Keys, AKeyTheFormTakesTypesNothingIntoTheTree) {
  for (const bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "taken" : "passed");
    RealForm real;
    GroupTree& groups = real.controller.Tree();
    groups.AddChild(nullptr, "Alpha");
    groups.AddChild(nullptr, "Beta");
    real.form.ActivateLaunchor();
    if (taken) {
      real.form.OnKeyDown = [](Object*, Key& key, ShiftState) {
        if (key == Key::B) key = Key::None;
      };
    }
    HWND tree = reinterpret_cast<HWND>(real.form.GroupTreeView.Handle());
    const auto pumped = [&] {
      MSG msg;
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
      }
    };
    const auto item = [&](WPARAM which, HTREEITEM from = nullptr) {
      return reinterpret_cast<HTREEITEM>(
          ::SendMessageW(tree, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(from)));
    };
    pumped();
    HTREEITEM alpha = item(TVGN_ROOT);
    ASSERT_NE(alpha, nullptr);
    HTREEITEM beta = item(TVGN_NEXT, alpha);
    ASSERT_NE(beta, nullptr);
    ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(alpha));
    ::SetFocus(tree);
    // TranslateMessage queues the key's "b" as it does for a key typed.
    ::PostMessageW(tree, WM_KEYDOWN, 'B', 1);
    pumped();
    EXPECT_EQ(item(TVGN_CARET), taken ? alpha : beta);
  }
}

}  // namespace
}  // namespace launchor::testing
