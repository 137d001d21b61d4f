#pragma once

#include <map>
#include <string>

namespace launchor {

// The current user's Run key: the programs Windows starts when the user logs on, each a value
// whose data is the command line.
class IRegistry {
 public:
  virtual ~IRegistry() = default;
  // Every string value by name; false when the key cannot be read (a key that does not exist is
  // empty).
  virtual bool ReadLogonStarts(std::map<std::string, std::string>& starts) = 0;
  // Makes the key when needed.
  virtual bool WriteLogonStart(const std::string& name, const std::string& commandLine) = 0;
  // True also when there was no such value.
  virtual bool RemoveLogonStart(const std::string& name) = 0;
};

}  // namespace launchor
