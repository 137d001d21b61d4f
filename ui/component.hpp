#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/services.hpp"

// The small component model the forms and components stand on: an owner knows what it owns, so
// that the application object can walk its forms. Lifetime is plain C++: whoever holds a
// component destroys it, and it leaves its owner's list then.
namespace launchor {

class Control;

class Object {
 public:
  virtual ~Object() = default;
};

// An event that tells only who sent it.
using NotifyEvent = std::function<void(Object* sender)>;

class Component : public Object {
 public:
  explicit Component(Component* owner);
  ~Component() override;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Component* Owner() const { return m_owner; }
  // A number for the component's user; the tray icon's identifier towards the shell.
  std::intptr_t Tag = 0;
  std::size_t ComponentCount() const { return m_components.size(); }
  Component* Components(std::size_t index) const { return m_components[index]; }
  // The component as a control, for those that are one: a walk over what an owner owns finds its
  // controls and forms with this.
  virtual Control* AsControl() { return nullptr; }

 private:
  Component* m_owner;
  std::vector<Component*> m_components;
};

}  // namespace launchor
