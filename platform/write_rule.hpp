#pragma once

#include <string>

#include "platform/files.hpp"

namespace launchor {

// Whether the program may write what it keeps: the tree file and the copies it keeps beside it,
// the shortcut keys file, an export, the Run key's entries, a desktop shortcut. Every writer asks
// here, so that a reason not to write holds for all of them at once. A program started from a
// CD-ROM writes nothing: its files cannot change there, and a setting written for it would name a
// drive that holds another disc tomorrow.
bool MayWrite(IFileSystem& files, const std::string& executablePath);

}  // namespace launchor
