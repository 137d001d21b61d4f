/*
 * Checks the names of keys and the text of key combinations in both directions. KeyName and
 * KeyNamed must undo each other, and ParseCombination must accept loosely written text while
 * CombinationText gives one fixed spelling of it. The two larger tests run over tables in which an
 * empty optional stands for text that has to be refused.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/keys.hpp"

namespace launchor {
namespace {

TEST(Keys, EveryKeyHasOneNameThatGivesItBack) {
  std::set<std::string_view> names;
  // The cast walks the enumerators by number, so a value between A and Apps that has no name fails
  // here; None and Other have to lie outside that range.
  for (int i = static_cast<int>(Key::A); i <= static_cast<int>(Key::Apps); ++i) {
    const Key key = static_cast<Key>(i);
    const std::string_view name = KeyName(key);
    ASSERT_FALSE(name.empty()) << i;
    // insert reports false for a name already in the set, which catches two keys sharing one name.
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

TEST(Keys, CombinationsAsTheyAreWritten) {
  const struct {
    const char* text;
    std::optional<KeyCombination> combination;
    const char* written;  // as it is written back; empty: as given
  } cases[] = {
      {"Ctrl+Alt+W", KeyCombination{Key::W, kSsCtrl | kSsAlt}, ""},
      {"alt + ctrl + w", KeyCombination{Key::W, kSsCtrl | kSsAlt}, "Ctrl+Alt+W"},
      {"Shift+Ctrl+F5", KeyCombination{Key::F5, kSsCtrl | kSsShift}, "Ctrl+Shift+F5"},
      {"F7", KeyCombination{Key::F7, 0}, ""},
      {" Ctrl+1 ", KeyCombination{Key::Digit1, kSsCtrl}, "Ctrl+1"},
      {"Ctrl+Alt+Shift+PageDown", KeyCombination{Key::PageDown, kSsCtrl | kSsAlt | kSsShift}, ""},
      {"", std::nullopt, ""},
      {"Ctrl+", std::nullopt, ""},
      {"Ctrl+Alt", std::nullopt, ""},
      {"Ctrl+Ctrl+W", std::nullopt, ""},
      {"Ctrl+W+X", std::nullopt, ""},
      {"Win+W", std::nullopt, ""},
      {"Ctrl++", std::nullopt, ""},
      {"Ctrl W", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<KeyCombination> parsed = ParseCombination(c.text);
    EXPECT_EQ(parsed, c.combination);
    if (parsed) {
      // Modifiers come back in the order Ctrl, Alt, Shift whatever order they were typed in:
      // "Shift+Ctrl+F5" is written as "Ctrl+Shift+F5".
      EXPECT_EQ(CombinationText(*parsed), *c.written != '\0' ? c.written : c.text);
      EXPECT_EQ(ParseCombination(CombinationText(*parsed)), parsed);
    }
  }
}

}  // namespace
}  // namespace launchor
