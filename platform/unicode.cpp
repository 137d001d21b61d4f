#include "platform/unicode.hpp"

namespace launchor {}  // namespace launchor
