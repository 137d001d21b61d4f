/*
 * Links components and owners both ways; the destructor undoes both links, so either side may go
 * first.
 */
#include "ui/component.hpp"

#include <algorithm>

namespace launchor {

Component::Component(Component* owner) : m_owner(owner) {
  if (m_owner != nullptr) m_owner->m_components.push_back(this);
}

Component::~Component() {
  for (Component* owned : m_components) owned->m_owner = nullptr;
  if (m_owner != nullptr) std::erase(m_owner->m_components, this);
}

}  // namespace launchor
