#include "platform/write_rule.hpp"

namespace launchor {

bool MayWrite(IFileSystem& files, const std::string& executablePath) {
  return files.DriveType(executablePath.substr(0, 3)) != kDriveCdrom;
}

}  // namespace launchor
