#include "app/group_closing.hpp"

#include <algorithm>

#include "app/messages.hpp"
#include "groups/group_run.hpp"
#include "launch/window_closing.hpp"

namespace launchor {

bool GroupClosing::Close(const std::vector<std::string>& lines) {
  IDesktop& desktop = m_services.desktop;
  IEventPump& pump = m_services.application.Pump();
  const std::vector<CloseRequest> requests = AskToCloseGroup(desktop, lines);
  // The programs close in their own time, and tell this one nothing: the desktop is looked at as
  // often as the placer looks, between the events that come.
  const std::uint32_t start = m_services.clock.GetTickCount();
  while (!m_services.application.Terminated()) {
    pump.ProcessMessages();
    if (m_services.application.Terminated() || ClosingDone(desktop, requests)) break;
    const std::uint32_t elapsed = m_services.clock.GetTickCount() - start;
    if (elapsed >= kCloseDeadlineMilliseconds) break;
    pump.WaitForEvents(std::min(kPollMilliseconds, kCloseDeadlineMilliseconds - elapsed), 0);
  }
  if (m_services.application.Terminated()) return true;
  const std::vector<std::string> open = StillOpen(desktop, lines, requests);
  if (open.empty()) return true;
  std::string names;
  for (const std::string& entry : open) {
    if (!names.empty()) names += ", ";
    names += entry;
  }
  Tell(m_services.messages, kMsgNotClosed, {names});
  return false;
}

int GroupClosing::CloseGroupInFile(const std::string& treeFileName, bool fileExists,
                                   const std::string& name) {
  try {
    const std::optional<std::vector<std::string>> lines =
        fileExists ? GroupEntryLinesInFile(m_services.files, treeFileName, name) : std::nullopt;
    if (!lines) {
      Tell(m_services.messages, kMsgNotFound, {name});
      return 1;
    }
    return Close(*lines) ? 0 : 1;
  } catch (const std::exception&) {
    m_services.application.HandleException(nullptr);
    return 1;
  }
}

}  // namespace launchor
