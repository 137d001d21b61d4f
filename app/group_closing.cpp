#include "app/group_closing.hpp"

#include <algorithm>

#include "app/group_runs.hpp"
#include "app/messages.hpp"
#include "launch/window_closing.hpp"
#include "platform/format.hpp"

namespace launchor {

namespace {

std::string Listed(const std::vector<std::string>& names) {
  std::string listed;
  for (const std::string& name : names) {
    if (!listed.empty()) listed += ", ";
    listed += name;
  }
  return listed;
}

}  // namespace

bool GroupClosing::Close(const std::vector<std::string>& lines) {
  IEventPump& pump = m_services.application.Pump();
  IClock& clock = m_services.clock;
  WindowClosing closing(m_services.desktop, lines, m_services.paths);
  // The programs close in their own time, and tell this one nothing: the desktop is looked at as
  // often as the placer looks, between the events that come. The deadline counts only while no
  // program asks its user a question: one that asks whether to save is waited for.
  std::uint32_t counted = 0;
  std::uint32_t last = clock.GetTickCount();
  bool asking = false;
  while (!m_services.application.Terminated()) {
    pump.ProcessMessages();
    if (m_services.application.Terminated() || closing.Done()) break;
    const std::uint32_t now = clock.GetTickCount();
    if (!asking) counted += std::min(now - last, kCloseDeadlineMilliseconds - counted);
    last = now;
    if (counted >= kCloseDeadlineMilliseconds) break;
    asking = closing.QuestionStands();
    pump.WaitForEvents(std::min(kPollMilliseconds, kCloseDeadlineMilliseconds - counted), 0);
  }
  if (m_services.application.Terminated()) return true;
  const std::vector<std::string> open = closing.StillOpen();
  const std::vector<std::string> left = closing.LeftOpen();
  if (open.empty() && left.empty()) return true;
  // One box names all, and stands clear of their windows: a click or a key meant for a question
  // that comes up meanwhile never lands on it, and it has no button that Enter presses.
  std::string text;
  if (!open.empty()) text = Format(MessageText(kMsgNotClosed), {Listed(open)});
  if (!left.empty()) {
    if (!text.empty()) text += " ";
    text += Format(MessageText(kMsgLeftOpen), {Listed(left)});
  }
  m_services.messages.ShowClearOf(MsgType::Exclamation, text, closing.NamedWindows());
  return false;
}

int GroupClosing::CloseGroupInFile(const std::string& treeFileName, bool fileExists,
                                   const std::string& name) {
  try {
    const std::optional<std::vector<std::string>> lines =
        GroupLinesOrTell(m_services.files, m_services.messages, treeFileName, fileExists, name);
    return lines && Close(*lines) ? 0 : 1;
  } catch (const std::exception&) {
    m_services.application.HandleException(nullptr);
    return 1;
  }
}

}  // namespace launchor
