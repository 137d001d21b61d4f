#pragma once

#include <functional>

#include "ui/keys.hpp"

namespace launchor {

// Combinations that reach the program whichever window has the keyboard focus. Every call is on
// the user-interface thread, and a pressed combination is heard there.
class IHotKeySystem {
 public:
  virtual ~IHotKeySystem() = default;
  // Registers the combination under the number; false when another program holds it. Held down,
  // it is heard once.
  virtual bool Register(int id, const KeyCombination& combination) = 0;
  virtual void Unregister(int id) = 0;
  // What runs when a registered combination is pressed, with its number.
  virtual void SetHandler(std::function<void(int id)> pressed) = 0;
};

}  // namespace launchor
