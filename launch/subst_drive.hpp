#pragma once

#include <string>

#include "platform/services.hpp"

// Maps a drive letter to a directory: a DOS device name for the letter, defined as the path as
// written. False when the substitution was refused.
namespace launchor {

bool SubstDrive(IDosDevices& devices, char letter, const std::string& path);

}  // namespace launchor
