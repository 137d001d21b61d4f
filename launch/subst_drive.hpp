#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services.hpp"

// Maps a drive letter to a directory. The NT family defines a DOS device name for the letter and
// the path as written; the older family asks VWIN32 to substitute the path's parent directory,
// and only when that exists. False when the substitution was refused.
namespace launchor {

bool SubstDrive(IDosDevices& devices, char letter, const std::string& path);

// The older family's rules, apart from the service call.
// The directory it maps: the parent of the path (one trailing backslash dropped first), with
// its closing "\" or ":"; empty when there is no separator.
std::string OlderFamilyDirectory(std::string_view path);
// The drive number: the letter upper-cased minus 64, as an 8-bit value (A gives 1).
std::uint8_t OlderFamilyDriveNumber(char letter);

}  // namespace launchor
