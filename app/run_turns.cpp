#include "app/run_turns.hpp"

#include <algorithm>

#include "launch/window_placer.hpp"
#include "platform/text.hpp"

namespace launchor {

void RunTurns::SetTreeFile(std::string fileName) {
  if (fileName == m_treeFile) return;
  m_treeFile = std::move(fileName);
  m_fileKey.clear();
}

bool RunTurns::HeldHere(const std::string& key) const {
  return std::ranges::any_of(m_held, [&key](const Held& held) { return held.key == key; });
}

void RunTurns::Take(const std::string& group, bool inRun) {
  if (m_treeFile.empty()) return;
  // Asked of the file system once: every later run names the same file.
  if (m_fileKey.empty()) m_fileKey = m_services.instances.FileKey(m_treeFile);
  // Group names are told apart as the tree tells them: a to z folded.
  const std::string key = m_fileKey + "|" + UpperCase(group);
  const std::uint32_t since = m_services.clock.GetTickCount();
  const auto waiting = [&] {
    return Elapsed(since) < kWindowWaitMilliseconds && !m_services.terminated();
  };
  if (HeldHere(key)) {
    if (inRun) return;
    // An earlier run of this process still places its windows: they come on the desktop's timer.
    while (HeldHere(key) && waiting()) {
      m_services.pump.WaitForEvents(kWindowWaitMilliseconds - Elapsed(since), 0);
      m_services.pump.ProcessMessages();
    }
    if (HeldHere(key)) return;
  }
  const NativeHandle turn = m_services.instances.OpenTurn(key);
  if (turn == 0) return;
  bool taken = m_services.instances.TryTakeTurn(turn);
  while (!taken && waiting()) {
    // A wait that wakes by the turn has taken it; events are handled as they come meanwhile.
    taken = m_services.pump.WaitForEvents(kWindowWaitMilliseconds - Elapsed(since), turn) ==
            WakeReason::Signaled;
    if (!taken) {
      m_services.pump.ProcessMessages();
      taken = m_services.instances.TryTakeTurn(turn);
    }
  }
  // A run that waited its time goes on without the turn, as it would have without turns.
  m_held.push_back({key, turn, taken});
}

void RunTurns::GiveUp() {
  std::vector<Held> held = std::move(m_held);
  m_held.clear();
  for (const Held& turn : held) m_services.instances.CloseTurn(turn.turn, turn.taken);
}

}  // namespace launchor
