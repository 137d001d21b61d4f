#include "app/group_runs.hpp"

#include <algorithm>

#include "app/messages.hpp"
#include "app/script_output.hpp"
#include "groups/group_run.hpp"
#include "launch/dry_run.hpp"
#include "launch/entry_syntax.hpp"
#include "launch/running_windows.hpp"
#include "platform/exceptions.hpp"
#include "platform/text.hpp"

namespace launchor {

std::optional<std::vector<std::string>> GroupLinesOrTell(IFileSystem& files, MessageBoxes& messages,
                                                         const std::string& treeFileName,
                                                         bool fileExists, const std::string& name,
                                                         bool quiet) {
  std::optional<std::vector<std::string>> lines =
      fileExists ? GroupEntryLinesInFile(files, treeFileName, name) : std::nullopt;
  if (!lines && !quiet) Tell(messages, kMsgNotFound, {name});
  return lines;
}

class GroupRuns::RunScope {
 public:
  RunScope(GroupRuns& runs, const std::vector<std::string>& lines) : m_runs(runs) {
    if (m_runs.m_runDepth++ == 0) {
      m_runs.m_claims.Begin(lines, m_runs.m_paths);
      // A list file or an entry of its own: no group has run in it yet.
      if (m_runs.m_turnRuns == 0) m_runs.m_groupsInRun.clear();
    }
  }
  ~RunScope() {
    if (--m_runs.m_runDepth == 0) m_runs.GiveUpTurnsWhenDone();
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  GroupRuns& m_runs;
};

GroupRuns::GroupRuns(Services services, WindowHold& windowHold)
    : m_application(services.application),
      m_desktop(services.desktop),
      m_files(services.files),
      m_messages(services.messages),
      m_paths(services.paths),
      m_windowHold(windowHold),
      m_placer(services.desktop, services.clock),
      m_claims(services.desktop),
      m_turns({services.instances, services.application.Pump(), services.clock,
               [this] { return m_application.Terminated(); }}),
      m_launcher({services.shell, services.clock, services.application.Pump(), services.devices,
                  services.paths, &m_placer, &services.desktop, &m_claims},
                 *this) {
  m_placer.WhenDone([this] { GiveUpTurnsWhenDone(); });
}

void GroupRuns::ExecuteEntry(const std::string& line) {
  const RunScope run(*this, {line});
  m_launcher.ExecuteEntry(line);
}

void GroupRuns::RunEntryLines(const std::vector<std::string>& lines) {
  const RunScope run(*this, lines);
  for (const std::string& line : lines) {
    if (m_application.Terminated()) break;
    ExecuteEntry(line);
  }
}

void GroupRuns::RunGroup(const GroupTree& tree, const std::string& name) {
  InTurn(name, GroupEntryLines(tree, name), &GroupRuns::RunEntryLines);
}

// A group's run in its turn, from its first line to its last. Inside the pause of an outermost
// run that the group ran in already (its own run, or an earlier run of it inside the same pause),
// it is the group's run again.
class GroupRuns::TurnScope {
 public:
  TurnScope(GroupRuns& runs, const std::string& name, const std::vector<std::string>& lines)
      : m_runs(runs) {
    const bool inRun = m_runs.m_runDepth > 0 || m_runs.m_turnRuns > 0;
    m_runs.m_turns.Take(name, inRun);
    ++m_runs.m_turnRuns;
    std::vector<std::string>& ran = m_runs.m_groupsInRun;
    if (!inRun) ran.clear();
    // Group names are told apart as the tree tells them: a to z folded.
    const std::string group = UpperCase(name);
    m_again = std::ranges::find(ran, group) != ran.end();
    if (!m_again) ran.push_back(group);
    // Its lines take the windows its entries have, not more of them.
    if (m_again) m_runs.m_claims.BeginRunAgain(lines, m_runs.m_paths);
  }
  ~TurnScope() {
    if (m_again) m_runs.m_claims.EndRunAgain();
    --m_runs.m_turnRuns;
    m_runs.GiveUpTurnsWhenDone();
  }
  TurnScope(const TurnScope&) = delete;
  TurnScope& operator=(const TurnScope&) = delete;

 private:
  GroupRuns& m_runs;
  bool m_again = false;
};

void GroupRuns::InTurn(const std::string& name, const std::vector<std::string>& lines,
                       LinesWork work) {
  const TurnScope turn(*this, name, lines);
  (this->*work)(lines);
}

void GroupRuns::GiveUpTurnsWhenDone() {
  if (m_runDepth == 0 && m_turnRuns == 0 && !m_placer.Pending()) m_turns.GiveUp();
}

int GroupRuns::RunListFile(const std::string& path) {
  std::string text;
  if (!ReadTextFile(m_files, path, text)) {
    Tell(m_messages, kMsgFileUnreadable, {path.c_str()});
    return 1;
  }
  const std::vector<std::string> lines = SplitLines(text);
  const RunScope run(*this, lines);
  m_entryFailed = false;
  bool lineFailed = false;
  for (const std::string& line : lines) {
    try {
      ExecuteEntry(line);
    } catch (const std::exception&) {
      // The lines of a list file stand each for itself: the one that failed is told and the
      // next one runs.
      m_application.HandleException(nullptr);
      lineFailed = true;
    }
  }
  WaitForPlacements();
  return lineFailed || m_entryFailed ? 1 : 0;
}

int GroupRuns::RunGroupInFile(const std::string& treeFileName, bool fileExists,
                              const std::string& name) {
  return GroupInFile(treeFileName, fileExists, name, &GroupRuns::RunEntryLines);
}

void GroupRuns::ArrangeEntryLines(const std::vector<std::string>& lines) {
  // One set of claims for the whole group: two entries of one program take two windows.
  WindowClaims claims(m_desktop);
  claims.Begin(lines, m_paths);
  for (const std::string& line : lines) {
    const LaunchRequest request = m_paths.Request(line);
    if (request.IsSubstitution) continue;
    // A place that is no place stops the arrangement as it stops the group's run.
    if (request.PlaceError) throw EConvertError(*request.PlaceError);
    if (!request.Place && request.Show == WindowShow::Normal) continue;
    if (const std::optional<RunningWindow> window =
            claims.Claim(request.Target, request.Place, request.Show)) {
      m_placer.Arrange(window->shown.window, window->placement, {request.Place, request.Show});
    }
  }
}

void GroupRuns::ArrangeGroup(const GroupTree& tree, const std::string& name) {
  InTurn(name, GroupEntryLines(tree, name), &GroupRuns::ArrangeEntryLines);
}

int GroupRuns::ArrangeGroupInFile(const std::string& treeFileName, bool fileExists,
                                  const std::string& name) {
  return GroupInFile(treeFileName, fileExists, name, &GroupRuns::ArrangeEntryLines);
}

int GroupRuns::GroupInFile(const std::string& treeFileName, bool fileExists,
                           const std::string& name, LinesWork work) {
  // No tree is built, so a file of any length costs little more than reading it.
  m_entryFailed = false;
  try {
    // A shortcut made before its group was renamed or removed would otherwise do nothing
    // without a word and report success. At logon the user is not there to read it.
    const std::optional<std::vector<std::string>> lines =
        GroupLinesOrTell(m_files, m_messages, treeFileName, fileExists, name, m_startedAtLogon);
    if (!lines) return 1;
    InTurn(name, *lines, work);
  } catch (const std::exception&) {
    m_application.HandleException(nullptr);
    WaitForPlacements();
    return 1;
  }
  WaitForPlacements();
  return m_entryFailed ? 1 : 0;
}

int GroupRuns::DryRunGroupInFile(const std::string& treeFileName, bool fileExists,
                                 const std::string& name, IStandardStreams& streams) {
  try {
    const std::optional<std::vector<std::string>> lines =
        GroupLinesOrTell(m_files, m_messages, treeFileName, fileExists, name);
    if (!lines) return 1;
    std::string text;
    for (const std::string& line : DryRunLines(*lines, m_paths, m_desktop)) text += line + "\r\n";
    return GiveScriptOutput(streams, m_messages, text) ? 0 : 1;
  } catch (const std::exception&) {
    m_application.HandleException(nullptr);
    return 1;
  }
}

bool GroupRuns::RunEndsProgram() {
  if (!m_exitAfterRun || m_application.Terminated()) return false;
  WaitForPlacements();
  return !m_application.Terminated();
}

void GroupRuns::WaitForPlacements() {
  // The desktop's timer polls the placer while it awaits windows; its ticks wake the wait.
  IEventPump& pump = m_application.Pump();
  while (m_placer.Pending() && !m_application.Terminated()) {
    pump.WaitForEvents(IEventPump::kInfinite, 0);
    pump.ProcessMessages();
  }
}

void GroupRuns::ReportFailedStart(const std::string& reportName) {
  m_entryFailed = true;
  Tell(m_messages, kMsgCouldNotExecute, {reportName});
}

void GroupRuns::ReportFailedSubst(char letter, const std::string& path) {
  m_entryFailed = true;
  Tell(m_messages, kMsgSubstFailed, {std::string{letter, ':'}, path});
}

}  // namespace launchor
