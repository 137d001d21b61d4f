// The shortcuts file as a person may leave it: whatever it holds, every line is read or named as
// unreadable, every shortcut read may be one, no combination or group is taken twice, and what is
// written back keeps every line the program does not change and reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/shortcut_keys.hpp"
#include "check.hpp"

using namespace launchor;
using launchor::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ShortcutsRead read = ReadShortcuts(text);
  const Shortcuts& shortcuts = read.shortcuts;
  if (shortcuts.menu) {
    Check(CheckShortcut(*shortcuts.menu) == ShortcutProblem::None);
    Check(shortcuts.Having(*shortcuts.menu) == nullptr);
  }
  for (const GroupShortcut& shortcut : shortcuts.groups) {
    Check(CheckShortcut(shortcut.keys) == ShortcutProblem::None);
    Check(!shortcut.group.empty());
    Check(shortcuts.Having(shortcut.keys) == &shortcut);
    Check(shortcuts.Of(shortcut.group) == &shortcut);
  }
  // Written back, every line stays as it was, and reads back the same.
  const ShortcutsRead again = ReadShortcuts(ShortcutsText(shortcuts));
  Check(again.shortcuts.SameKeys(shortcuts));
  Check(again.unreadable == read.unreadable);
  if (!shortcuts.lines.empty()) Check(again.shortcuts == shortcuts);
  // A shortcut removed takes its own line out, and no other; a line left out before may stay as
  // a note, so that it does not take the key now. The file then holds the keys the program holds.
  if (!shortcuts.groups.empty() && !shortcuts.lines.empty()) {
    Shortcuts changed = shortcuts;
    changed.Remove(shortcuts.groups.front().group);
    const ShortcutsRead after = ReadShortcuts(ShortcutsText(changed));
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < shortcuts.lines.size(); ++i) {
      if (i != shortcuts.groups.front().line) expected.push_back(shortcuts.lines[i].text);
    }
    Check(after.shortcuts.SameKeys(changed));
    Check(after.shortcuts.lines.size() == expected.size());
    for (std::size_t i = 0; i < expected.size() && i < after.shortcuts.lines.size(); ++i) {
      const std::string& line = after.shortcuts.lines[i].text;
      Check(line == expected[i] || line == "; " + expected[i]);
    }
  }
  return 0;
}
