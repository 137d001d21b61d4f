#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "ui/hotkeys.hpp"

namespace launchor::fakes {

// Combinations registered by the program, some held by other programs, pressed by a test. As
// RegisterHotKey does, a combination is refused while anyone holds it, the program included.
class FakeHotKeySystem final : public IHotKeySystem {
 public:
  std::vector<KeyCombination> heldElsewhere;
  std::map<int, KeyCombination> registered;

  bool Register(int id, const KeyCombination& combination) override {
    for (const KeyCombination& held : heldElsewhere) {
      if (held == combination) return false;
    }
    for (const auto& [heldId, held] : registered) {
      if (held == combination) return false;
    }
    registered[id] = combination;
    return true;
  }
  void Unregister(int id) override { registered.erase(id); }
  void SetHandler(std::function<void(int id)> pressed) override { m_pressed = std::move(pressed); }

  // The user presses the combination anywhere: true when the program heard it.
  bool Press(const KeyCombination& combination) {
    for (const auto& [id, keys] : registered) {
      if (keys == combination && m_pressed) {
        m_pressed(id);
        return true;
      }
    }
    return false;
  }

 private:
  std::function<void(int id)> m_pressed;
};

}  // namespace launchor::fakes
