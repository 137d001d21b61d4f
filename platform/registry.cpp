/*
 * Reads registry strings in two steps, first the size and then the data, and finds the user's
 * Programs folder that way. The caller of ReadRegString opens and closes the key.
 */
#include "platform/registry.hpp"

#include <algorithm>
#include <vector>

namespace launchor {

bool ReadRegString(IRegistry& registry, RegistryKey key, const std::string& valueName,
                   std::string& value) {
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  if (!registry.QueryValue(key, valueName, type, nullptr, size)) return false;
  if (type != kRegSz && type != kRegExpandSz) return false;
  if (size < 2) {
    value.clear();
    return true;
  }
  std::vector<char> buffer(size);
  std::uint32_t read = size;
  // A value that grew since the first read fails here rather than overrunning the buffer.
  if (!registry.QueryValue(key, valueName, type, buffer.data(), read) ||
      (type != kRegSz && type != kRegExpandSz)) {
    value.clear();
    return false;
  }
  const auto end = buffer.begin() + std::min<std::size_t>(read, buffer.size());
  // The text ends at the first NUL among the bytes read, or at their end when there is none:
  // "C:\A" stored with its NUL is 5 bytes and gives 4 characters.
  value.assign(buffer.begin(), std::find(buffer.begin(), end, '\0'));
  return true;
}

std::string GetProgramsFolder(IRegistry& registry) {
  std::string result;
  if (registry.MajorVersion() < 4) return result;
  RegistryKey key = 0;
  if (!registry.OpenCurrentUserKey(
          "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", key)) {
    return result;
  }
  if (!ReadRegString(registry, key, "Programs", result)) result.clear();
  // The key is closed whether or not the value could be read.
  registry.CloseKey(key);
  return result;
}

}  // namespace launchor
