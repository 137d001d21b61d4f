#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.hpp"
#include "platform/text.hpp"

namespace launchor::fakes {

// The environment as a table whose names are found in any case, as the system finds them; it
// keeps the names it was asked for, in order.
class FakeEnvironment final : public IEnvironment {
 public:
  FakeEnvironment() = default;
  FakeEnvironment(std::initializer_list<std::pair<const std::string, std::string>> variables)
      : m_variables(variables) {}

  std::vector<std::string> asked;

  std::optional<std::string> Variable(const std::string& name) override {
    asked.push_back(name);
    for (const auto& [set, value] : m_variables) {
      if (SameText(set, name)) return value;
    }
    return std::nullopt;
  }
  void SetVariable(const std::string& name, const std::string& value) override {
    for (auto& [set, old] : m_variables) {
      if (SameText(set, name)) {
        old = value;
        return;
      }
    }
    m_variables.emplace(name, value);
  }

 private:
  std::map<std::string, std::string> m_variables;
};

}  // namespace launchor::fakes
