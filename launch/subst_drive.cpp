/*
 * Passes a drive mapping on to the device service.
 */
#include "launch/subst_drive.hpp"

namespace launchor {

bool SubstDrive(IDosDevices& devices, char letter, const std::string& path) {
  // Braces give the two characters "X:"; parentheses would repeat the colon.
  return devices.DefineDrive(std::string{letter, ':'}, path);
}

}  // namespace launchor
