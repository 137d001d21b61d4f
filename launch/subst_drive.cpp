#include "launch/subst_drive.hpp"

#include <array>
#include <cstring>

#include "platform/text.hpp"
#include "platform/unicode.hpp"

namespace launchor {

std::string OlderFamilyDirectory(std::string_view path) {
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  const std::size_t delimiter = LastPathDelimiter(path);
  return delimiter == std::string_view::npos ? std::string()
                                             : std::string(path.substr(0, delimiter + 1));
}

std::uint8_t OlderFamilyDriveNumber(char letter) {
  return static_cast<std::uint8_t>(static_cast<unsigned char>(UpperAscii(letter)) - 64u);
}

bool SubstDrive(IDosDevices& devices, char letter, const std::string& path) {
  if (devices.PlatformId() == kPlatformWin32Nt) {
    return devices.DefineDosDevice(std::string{letter, ':'}, path);
  }
  const std::string directory = OlderFamilyDirectory(path);
  if (directory.empty()) return false;
  const std::uint32_t attributes = devices.GetFileAttributes(directory);
  if (attributes == kInvalidFileAttributes || (attributes & kFileAttributeDirectory) == 0) {
    return false;
  }
  // The service reads a zero-terminated text from a buffer of its own size; a path from an entry
  // line always fits, a longer one from elsewhere is cut rather than overrun, never inside a
  // character.
  std::array<char, 256> buffer{};
  const std::string_view fits = FirstBytes(directory, buffer.size() - 1);
  std::memcpy(buffer.data(), fits.data(), fits.size());
  devices.Vwin32CreateSubst(OlderFamilyDriveNumber(letter), buffer.data());
  return true;
}

}  // namespace launchor
