// The shortcuts file as a person may leave it: whatever it holds, every line is read or named as
// unreadable, every shortcut read may be one, no combination or group is taken twice, and what is
// written back reads back the same with nothing left out.
#include <cstddef>
#include <cstdint>
#include <string>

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
  const ShortcutsRead again = ReadShortcuts(ShortcutsText(shortcuts));
  Check(again.shortcuts == shortcuts);
  Check(again.unreadable.empty());
  return 0;
}
