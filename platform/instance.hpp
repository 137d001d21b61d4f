#pragma once

#include <functional>
#include <string>

namespace launchor {

// What a claim of a key found.
enum class LockClaim {
  Claimed,  // this process holds the key now
  Held,     // another process holds it
  // Another process holds it and keeps this one from opening the lock at all: a copy that runs
  // as administrator (or as another user) while this one does not.
  HeldOutOfReach,
};

// One interactive program per tree file: the first to claim a key holds it while it runs, and
// a later start asks the holder to show its window instead of running beside it.
class IInstanceLock {
 public:
  virtual ~IInstanceLock() = default;
  // The key of the file at path, the same however the path is written (another case, a short
  // name, another drive or share that leads to the same folder) and whether the file is there
  // yet.
  virtual std::string FileKey(const std::string& path) = 0;
  // Claims the key for this process, unless another process holds it. Once claimed, an
  // activation request of another process runs onActivate on the user-interface thread.
  virtual LockClaim Claim(const std::string& key, std::function<void()> onActivate) = 0;
  // Asks the process that holds the key to show its window; false when none answered in time
  // or the holder could not be asked.
  virtual bool ActivateHolder(const std::string& key) = 0;
};

}  // namespace launchor
