#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/run_turns.hpp"
#include "app/window_hold.hpp"
#include "components/messagebox/msg.hpp"
#include "groups/group_tree.hpp"
#include "launch/launcher.hpp"
#include "launch/window_placer.hpp"
#include "platform/desktop.hpp"
#include "platform/files.hpp"
#include "platform/services.hpp"
#include "platform/standard_streams.hpp"
#include "ui/application.hpp"

namespace launchor {

// The named group's entry lines read from the tree file, as -e, -a, -n and -c take them: none when
// the file or the group is not there, which a box tells unless quiet. Raises when the file cannot
// be read.
std::optional<std::vector<std::string>> GroupLinesOrTell(IFileSystem& files, MessageBoxes& messages,
                                                         const std::string& treeFileName,
                                                         bool fileExists, const std::string& name,
                                                         bool quiet = false);

// The runs of entry lines: a list file, a group by -e, a group picked in the tray menu or by its
// key, one entry; the arrangement of a group's running windows (-a, Arrange group); the +T that
// ends the program after a run, and the wait for the started programs' windows to be placed
// before it ends. The launcher works for it: it holds the window off during waited starts and
// tells the starts that failed.
class GroupRuns final : private IRunContext {
 public:
  struct Services {
    Application& application;
    IShell& shell;
    IClock& clock;
    IDosDevices& devices;
    IDesktop& desktop;
    IFileSystem& files;
    MessageBoxes& messages;
    IInstanceLock& instances;
    const TargetPaths& paths;
  };
  // The window's hold, which a waited start turns off and its end on again.
  GroupRuns(Services services, WindowHold& windowHold);

  // The tree file whose groups run: runs of one of its groups take turns (RunTurns).
  void SetTreeFile(const std::string& fileName) { m_turns.SetTreeFile(fileName); }
  // Parses and carries out one entry line.
  void ExecuteEntry(const std::string& line);
  // Runs entry lines one by one until the program is told to end.
  void RunEntryLines(const std::vector<std::string>& lines);
  // Runs the first group of that name, entry by entry.
  void RunGroup(const GroupTree& tree, const std::string& name);
  // The list file's lines run one by one: a bad line is told in the box a group run shows for
  // it, and the next line follows. The process's exit code: 1 when the list file cannot be read,
  // a line was bad, or an entry could not start; each has had its box.
  int RunListFile(const std::string& path);
  // The -e run: the group's lines taken straight from the tree file, no tree built; the process's
  // exit code: 1 when the group is not there, a line was bad (which ends the run) or an entry
  // could not start; each has had its box.
  int RunGroupInFile(const std::string& treeFileName, bool fileExists, const std::string& name);

  // Puts the running windows of the entries that name a place or a show ([AT], [MIN], [MAX])
  // where they say, each window found as a [REUSE] line finds it, one window an entry; an entry
  // whose program shows no window left is passed over. Nothing starts, pauses or waits, whatever
  // the lines say.
  void ArrangeEntryLines(const std::vector<std::string>& lines);
  void ArrangeGroup(const GroupTree& tree, const std::string& name);
  // The -a run, as the -e run reads its group; it ends once the windows are seen placed.
  int ArrangeGroupInFile(const std::string& treeFileName, bool fileExists, const std::string& name);

  // The -n run: what the -e run of the group would do, one line an entry (DryRunLines) on the
  // standard output stream or in a box, nothing started, placed or defined; the process's exit
  // code: 1 when the group is not there or its lines could not be given.
  int DryRunGroupInFile(const std::string& treeFileName, bool fileExists, const std::string& name,
                        IStandardStreams& streams);

  // Set by the +T modifier and the +t switch: the commands that start a group run end the
  // program once the run is over.
  bool ExitAfterRun() const { return m_exitAfterRun; }
  void SetExitAfterRun() override { m_exitAfterRun = true; }
  // The -e run is a group's logon run: a group that is not in the tree runs nothing and says
  // nothing, as its logon run is kept while its group is not there.
  void SetStartedAtLogon() { m_startedAtLogon = true; }
  // After a run: true when a +T asks the program to end now, the started programs' windows placed.
  bool RunEndsProgram();
  // Before a run ends the program: the started programs' windows placed, or waited for long
  // enough, while events are serviced.
  void WaitForPlacements();

 private:
  using LinesWork = void (GroupRuns::*)(const std::vector<std::string>&);
  int GroupInFile(const std::string& treeFileName, bool fileExists, const std::string& name,
                  LinesWork work);
  // The group's lines, its turn taken for them; the turns are given up once no run goes on and
  // no window is awaited.
  void InTurn(const std::string& name, const std::vector<std::string>& lines, LinesWork work);
  void GiveUpTurnsWhenDone();
  void SetWindowEnabled(bool enabled) override { m_windowHold.ForWaitedStart(enabled); }
  NativeHandle ApplicationHandle() override { return m_application.Handle(); }
  void ReportFailedStart(const std::string& reportName) override;
  void ReportFailedSubst(char letter, const std::string& path) override;
  bool Terminated() override { return m_application.Terminated(); }

  Application& m_application;
  IDesktop& m_desktop;
  IFileSystem& m_files;
  MessageBoxes& m_messages;
  const TargetPaths& m_paths;
  WindowHold& m_windowHold;
  WindowPlacer m_placer;
  // The running windows the lines of a run took. A run that starts inside another's pause or
  // wait is part of it: the outermost run's claims hold until the next outermost run begins. A run
  // of a group that ran in it already claims anew, for the same entries.
  WindowClaims m_claims;
  int m_runDepth = 0;
  // Group runs in their turn, nested ones among them.
  int m_turnRuns = 0;
  // The groups that ran or run in the outermost run, a to z folded.
  std::vector<std::string> m_groupsInRun;
  class RunScope;
  class TurnScope;
  RunTurns m_turns;
  Launcher m_launcher;
  bool m_exitAfterRun = false;
  // An entry of the command-line run could not start or its drive be substituted.
  bool m_entryFailed = false;
  // The run is a group's logon run: a group that is not there says nothing.
  bool m_startedAtLogon = false;
};

}  // namespace launchor
