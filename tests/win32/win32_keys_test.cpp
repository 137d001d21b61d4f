#include <windows.h>

#include <gtest/gtest.h>

#include "ui/win32/win32_keys.hpp"

namespace launchor::testing {
namespace {

TEST(Win32Keys, VirtualKeysBothWays) {
  for (int i = static_cast<int>(Key::A); i <= static_cast<int>(Key::Apps); ++i) {
    const Key key = static_cast<Key>(i);
    const UINT code = win32::VirtualKeyOf(key);
    ASSERT_NE(code, 0u) << i;
    EXPECT_EQ(win32::KeyOfVirtualKey(code), key) << i;
  }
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
