#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace launchor {

using RegistryKey = std::uintptr_t;

inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;

// The current user's registry: values read, the logon starts read and changed, and the system
// version that tells whether the keys read exist at all.
class IRegistry {
 public:
  virtual ~IRegistry() = default;
  // The major version of Windows: the low byte of GetVersion.
  virtual unsigned MajorVersion() = 0;
  // Opens a key under the current user for querying values.
  virtual bool OpenCurrentUserKey(const std::string& subKey, RegistryKey& key) = 0;
  // Asks for a value's type and size (data null) or its data; size is the buffer's size on the
  // way in and the data's size on the way out. False when the registry refuses.
  virtual bool QueryValue(RegistryKey key, const std::string& name, std::uint32_t& type, char* data,
                          std::uint32_t& size) = 0;
  virtual void CloseKey(RegistryKey key) = 0;

  // The current user's Run key: the programs Windows starts when the user logs on, each a value
  // whose data is the command line. Reading gives every string value by name (false when the key
  // cannot be read; a key that does not exist is empty); writing makes the key when needed.
  virtual bool ReadLogonStarts(std::map<std::string, std::string>& starts) = 0;
  virtual bool WriteLogonStart(const std::string& name, const std::string& commandLine) = 0;
  // True also when there was no such value.
  virtual bool RemoveLogonStart(const std::string& name) = 0;
};

// A REG_SZ or REG_EXPAND_SZ value as stored (unexpanded). False, Value unchanged, when the value
// cannot be read or has another type; a second read that fails gives an empty Value and false.
// The text never goes past the buffer that was read into, nor past its first NUL.
bool ReadRegString(IRegistry& registry, RegistryKey key, const std::string& valueName,
                   std::string& value);

// The user's Programs start-menu folder, or empty.
std::string GetProgramsFolder(IRegistry& registry);

}  // namespace launchor
