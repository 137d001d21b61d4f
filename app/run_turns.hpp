#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/instance.hpp"
#include "platform/services.hpp"

namespace launchor {

// Runs of one group take turns, in this process and across every process on the tree file: a
// run holds its group's turn from its first entry until the windows it placed are done, and a
// second run of the group waits for it (at most a window wait), to find the windows the first
// one started running. Runs of different groups never wait for each other. A wait services
// events as they come and burns no processor.
class RunTurns {
 public:
  struct Services {
    IInstanceLock& instances;
    IEventPump& pump;
    IClock& clock;
    std::function<bool()> terminated;
  };
  explicit RunTurns(Services services) : m_services(std::move(services)) {}
  ~RunTurns() { GiveUp(); }
  RunTurns(const RunTurns&) = delete;
  RunTurns& operator=(const RunTurns&) = delete;

  // The tree file whose groups the runs are of; no turns are taken before it is known.
  void SetTreeFile(std::string fileName);
  // Waits for the group's turn and takes it. A run that starts inside another run's pause
  // (inRun) never waits for a turn this process holds: the run below it could not go on.
  void Take(const std::string& group, bool inRun);
  // Gives up every turn held: nothing of their runs goes on.
  void GiveUp();
  bool Holding() const { return !m_held.empty(); }

 private:
  struct Held {
    std::string key;
    NativeHandle turn = 0;
    bool taken = false;
  };
  bool HeldHere(const std::string& key) const;
  std::uint32_t Elapsed(std::uint32_t since) const {
    return m_services.clock.GetTickCount() - since;
  }

  Services m_services;
  std::string m_treeFile;
  std::string m_fileKey;
  std::vector<Held> m_held;
};

}  // namespace launchor
