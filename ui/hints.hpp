#pragma once

#include <string>

namespace launchor {

// A hint is written "short|long": the short part shows beside the pointer, the long part in the
// status line. A hint without a "|" is both.
std::string GetLongHint(const std::string& hint);
std::string GetShortHint(const std::string& hint);

}  // namespace launchor
