#include "ui/win32/win32_keys.hpp"

#include <utility>

namespace launchor::win32 {

namespace {

// The keys past the letters, digits and function keys, which run in the same order in both.
constexpr std::pair<Key, UINT> kNamedKeys[] = {
    {Key::Enter, VK_RETURN},  {Key::Escape, VK_ESCAPE},  {Key::Space, VK_SPACE},
    {Key::Tab, VK_TAB},       {Key::Backspace, VK_BACK}, {Key::Insert, VK_INSERT},
    {Key::Delete, VK_DELETE}, {Key::Home, VK_HOME},      {Key::End, VK_END},
    {Key::PageUp, VK_PRIOR},  {Key::PageDown, VK_NEXT},  {Key::Left, VK_LEFT},
    {Key::Right, VK_RIGHT},   {Key::Up, VK_UP},          {Key::Down, VK_DOWN},
    {Key::Apps, VK_APPS},
};

struct Run {
  Key first;
  Key last;
  UINT firstCode;
};
constexpr Run kRuns[] = {
    {Key::A, Key::Z, 'A'},
    {Key::Digit0, Key::Digit9, '0'},
    {Key::F1, Key::F24, VK_F1},
};

}  // namespace

Key KeyOfVirtualKey(WPARAM virtualKey) {
  for (const Run& run : kRuns) {
    const UINT count = static_cast<UINT>(run.last) - static_cast<UINT>(run.first) + 1;
    if (virtualKey >= run.firstCode && virtualKey < run.firstCode + count) {
      return static_cast<Key>(static_cast<UINT>(run.first) + (virtualKey - run.firstCode));
    }
  }
  for (const auto& [key, code] : kNamedKeys) {
    if (code == virtualKey) return key;
  }
  return Key::Other;
}

UINT VirtualKeyOf(Key key) {
  for (const Run& run : kRuns) {
    if (key >= run.first && key <= run.last) {
      return run.firstCode + (static_cast<UINT>(key) - static_cast<UINT>(run.first));
    }
  }
  for (const auto& [named, code] : kNamedKeys) {
    if (named == key) return code;
  }
  return 0;
}

}  // namespace launchor::win32
