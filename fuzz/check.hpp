#pragma once

#include <cstdlib>

namespace launchor::fuzz {

// An invariant the fuzzer holds the code to: a broken one is a finding, like a crash.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace launchor::fuzz
