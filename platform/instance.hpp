#pragma once

#include <functional>
#include <string>

#include "platform/services.hpp"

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

  // A turn that the runs of every process take one at a time, named by a key. Opens its handle,
  // which a wait of the event pump sees signaled when the turn is free; a wait that wakes by it
  // has taken the turn. 0 when none can be had: the run goes on without taking turns.
  virtual NativeHandle OpenTurn(const std::string& key) = 0;
  // Takes the turn if no other process holds it, without waiting.
  virtual bool TryTakeTurn(NativeHandle turn) = 0;
  // Gives the turn up, when it was taken, and closes its handle.
  virtual void CloseTurn(NativeHandle turn, bool taken) = 0;
};

}  // namespace launchor
