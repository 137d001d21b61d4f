#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/keys.hpp"

namespace launchor {
namespace {

TEST(Keys, EveryKeyHasOneNameThatGivesItBack) {
  std::set<std::string_view> names;
  for (int i = static_cast<int>(Key::A); i <= static_cast<int>(Key::Apps); ++i) {
    const Key key = static_cast<Key>(i);
    const std::string_view name = KeyName(key);
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(KeyNamed(name), key) << name;
  }
  EXPECT_EQ(KeyName(Key::None), "");
  EXPECT_EQ(KeyName(Key::Other), "");
}

TEST(Keys, NamesAreReadWhateverTheirCase) {
  const struct {
    const char* name;
    std::optional<Key> key;
  } cases[] = {
      {"a", Key::A},          {"Z", Key::Z},        {"0", Key::Digit0},
      {"f12", Key::F12},      {"F24", Key::F24},    {"pageup", Key::PageUp},
      {"ESC", Key::Escape},   {"", std::nullopt},   {"F25", std::nullopt},
      {"Ctrl", std::nullopt}, {"A ", std::nullopt}, {"\xC3\xA9", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyNamed(c.name), c.key) << c.name;
}

}  // namespace
}  // namespace launchor
