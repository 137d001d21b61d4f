#pragma once

#include <optional>
#include <string>

namespace launchor {

// The process's environment variables: what an entry's %NAME% stands for, and what the programs
// Launchor starts inherit.
class IEnvironment {
 public:
  virtual ~IEnvironment() = default;
  // The value of the variable of that name in any case; none when it is not set.
  virtual std::optional<std::string> Variable(const std::string& name) = 0;
  // Sets the variable for this process and every program it starts from now on.
  virtual void SetVariable(const std::string& name, const std::string& value) = 0;
};

}  // namespace launchor
