// Combinations that reach the program from anywhere: RegisterHotKey on a hidden window of its own,
// made with the first combination, whose WM_HOTKEY runs the handler.
#include <windows.h>

#include <algorithm>

#include "ui/win32/win32_keys.hpp"
#include "ui/win32/win32_ui.hpp"

namespace launchor::win32 {

namespace {

UINT Modifiers(ShiftState shift) {
  // Held down, a combination is heard once.
  UINT modifiers = MOD_NOREPEAT;
  if ((shift & kSsCtrl) != 0) modifiers |= MOD_CONTROL;
  if ((shift & kSsAlt) != 0) modifiers |= MOD_ALT;
  if ((shift & kSsShift) != 0) modifiers |= MOD_SHIFT;
  return modifiers;
}

}  // namespace

HotKeySystem::~HotKeySystem() {
  if (!m_window) return;
  for (const int id : m_ids) ::UnregisterHotKey(reinterpret_cast<HWND>(m_window->Handle()), id);
}

bool HotKeySystem::Register(int id, const KeyCombination& combination) {
  const UINT key = VirtualKeyOf(combination.key);
  if (key == 0) return false;
  if (!m_window) {
    m_window.emplace("Launchor keys", true);
    m_window->SetHandler(
        [this](unsigned message, std::uintptr_t wParam, std::intptr_t, std::intptr_t& result) {
          if (message != WM_HOTKEY) return false;
          if (m_pressed) m_pressed(static_cast<int>(wParam));
          result = 0;
          return true;
        });
  }
  HWND window = reinterpret_cast<HWND>(m_window->Handle());
  if (::RegisterHotKey(window, id, Modifiers(combination.shift), key) == FALSE) return false;
  if (std::ranges::find(m_ids, id) == m_ids.end()) m_ids.push_back(id);
  return true;
}

void HotKeySystem::Unregister(int id) {
  if (!m_window) return;
  const auto found = std::ranges::find(m_ids, id);
  if (found == m_ids.end()) return;
  m_ids.erase(found);
  ::UnregisterHotKey(reinterpret_cast<HWND>(m_window->Handle()), id);
}

void HotKeySystem::SetHandler(std::function<void(int id)> pressed) {
  m_pressed = std::move(pressed);
}

}  // namespace launchor::win32
