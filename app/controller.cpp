// The program's start-up, its group runs and the tray menu's groups.
#include "app/controller.hpp"

#include "app/command_line.hpp"
#include "app/messages.hpp"
#include "groups/group_run.hpp"
#include "groups/tree_file.hpp"
#include "platform/text.hpp"

namespace launchor {

const std::vector<std::string>& MessageCatalogue() {
  static const std::vector<std::string> catalogue = {
      "Remove %s %s ?",
      "No entry has been selected !",
      "An entry couldn't be created !",
      "The list doesn't contain any entries !",
      "%s could not be executed !",
      "Group was exported to %s ! ",
      "No files found !",
      "Created link was stored in %s",
      "%s was not found !",
      "%s cannot be stored: its name is not valid Unicode !",
      "%s cannot run at logon: its name cannot be passed on a command line !",
      "The logon run of %s could not be changed in the registry !",
      "Starting with Windows could not be changed in the registry !",
      "Launchor cannot start with Windows from here: its command line would be too long !",
      "%s changed on disk and could not be loaded (%s) ! Launchor keeps the groups it shows and "
      "leaves the file as it is until they are changed.",
      "%s was changed on disk while the window had changes of its own: the file as it was on "
      "disk is kept as %s",
      "%s was changed on disk and could not be kept as %s: the window's changes are not saved !",
      "%s is not saved: its safety copy %s could not be written after a failed load !",
      "Drive %s could not be substituted for %s !",
      "%s could not be read !",
      "%s cannot be a shortcut key: it needs Ctrl or Alt, or is a function key other than F12 !",
      "%s cannot be a shortcut key: F12 belongs to debuggers !",
      "%s cannot be a shortcut key: Windows keeps it for itself !",
      "%s is already the shortcut key of %s !",
      "%s cannot be a shortcut key: another program holds it !",
      "These lines of %s could not be read and are left out: %s",
      "%s cannot have a desktop shortcut: its name cannot be passed on a command line !",
      "The desktop has a shortcut %s already. Replace it ?",
      "The desktop shortcut %s could not be created !",
      "No window of another program is open to capture !",
      "%s changed on disk and cannot be read now: the window's changes are not saved, so that "
      "the file is not replaced unseen !",
      "%s could not be read: the shortcut keys are not changed !",
  };
  return catalogue;
}

Controller::Controller(ControllerServices services, IControllerView& view)
    : m_application(services.application),
      m_shell(services.shell),
      m_clock(services.clock),
      m_files(services.files),
      m_instances(services.instances),
      m_dialogs(services.dialogs),
      m_view(view),
      m_executablePath(std::move(services.executablePath)),
      m_messages(nullptr, services.application),
      m_fileDialog(nullptr, services.dialogs),
      m_desktop(services.desktop),
      m_placer(services.desktop, services.clock),
      m_launcher({services.shell, services.clock, services.application.Pump(), services.devices,
                  &m_placer},
                 *this),
      m_logonRuns(services.registry, m_executablePath),
      m_hotKeys(services.hotKeys) {
  m_messages.BoxButton = 1;
  m_messages.BoxCaption = "Launchor";
  m_messages.SetMessages(MessageCatalogue());
  m_fileDialog.Filter = "All files (*.*)|*.*|Executable files|*.lnk;*.exe;*.com;*.bat";
}

std::optional<int> Controller::StartUp(const std::string& commandLine) {
  const Startup startup = ScanArguments(
      SplitCommandLine(commandLine),
      [this](const std::string& path) { return m_files.FileExists(path); }, m_noStartMenu,
      m_exitAfterRun);
  if (startup.mode == StartMode::ListFile) return RunListFile(startup.argument);
  m_treeFileName = ChangeFileExt(m_executablePath, ".LNR");
  // Two interactive programs on one tree file would each save their own tree over the other's.
  if (startup.mode == StartMode::Interactive) {
    const std::string key = m_instances.FileKey(m_treeFileName);
    if (!m_instances.Claim(
            key, [this] { m_application.Dispatch(nullptr, [this] { m_view.ShowWindow(); }); })) {
      m_instances.ActivateHolder(key);
      return 0;
    }
  }

  m_programsDir = m_shell.ProgramsFolder();
  if (m_programsDir.empty()) m_programsDir = "\\";
  m_treeFileExisted = m_files.FileExists(m_treeFileName);
  if (startup.mode == StartMode::Group) {
    // A group run takes its group's lines straight from the file: no tree is built, so a file
    // of any length costs little more than reading it.
    try {
      const std::optional<std::vector<std::string>> lines =
          m_treeFileExisted ? GroupEntryLinesInFile(m_files, m_treeFileName, startup.argument)
                            : std::nullopt;
      // A shortcut or a logon run made before its group was renamed or removed would otherwise
      // do nothing without a word and report success.
      if (!lines) {
        Tell(kMsgNotFound, {startup.argument});
        return 1;
      }
      RunEntryLines(*lines);
    } catch (const std::exception&) {
      Report();
      WaitForPlacements();
      return 1;
    }
    WaitForPlacements();
    return 0;
  }
  LoadAtStart();
  return std::nullopt;
}

void Controller::LoadAtStart() {
  bool tellsWhatIsGone = false;
  if (m_treeFileExisted) {
    try {
      TextEncoding encoding = TextEncoding::CodePage;
      const std::string text = ReadTreeFile(m_files, m_treeFileName, &encoding);
      m_watch.Saw(m_files, m_treeFileName, text, encoding);
      LoadTreeText(m_tree, text);
      tellsWhatIsGone = HoldsLines(text);
    } catch (const std::exception&) {
      // The file holds lines the tree does not: keep them before any save can replace it, or
      // replace it never in this run. The program goes on with what was loaded.
      m_noSafetyCopy = !m_files.Copy(m_treeFileName, m_treeFileName + ".bak");
      Report();
      StartShortcuts(false);
      return;
    }
  }
  // A tree file edited by hand may have lost groups that still run at logon. Only a whole tree
  // tells which are gone, and a missing or empty file tells nothing.
  if (tellsWhatIsGone) RemoveStrayLogonRuns();
  StartShortcuts(tellsWhatIsGone);
}

int Controller::RunListFile(const std::string& path) {
  std::string text;
  if (!ReadTextFile(m_files, path, text)) {
    Tell(kMsgListFileUnreadable, {path.c_str()});
    return 1;
  }
  for (const std::string& line : SplitLines(text)) {
    try {
      ExecuteEntry(line);
    } catch (const std::exception&) {
      // A line that fails is dropped without a message; the next line runs.
    }
  }
  WaitForPlacements();
  return 0;
}

void Controller::ExecuteGroupByName(const std::string& name) {
  RunEntryLines(GroupEntryLines(m_tree, name));
}

void Controller::RunEntryLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (m_application.Terminated()) break;
    ExecuteEntry(line);
  }
}

std::vector<std::string> Controller::GroupNames() const {
  std::vector<std::string> names;
  for (const TreeNode* group = m_tree.First(); group != nullptr; group = group->NextSibling()) {
    names.push_back(group->Text());
  }
  return names;
}

void Controller::RunTrayGroup(const std::string& name) {
  // The name is the caller's own copy: the tray menu may be rebuilt, and its item freed,
  // meanwhile.
  const std::string group = name;
  FollowTreeFile();
  ExecuteGroupByName(group);
  ExitAfterRunIfAsked();
}

void Controller::ExitAfterRunIfAsked() {
  if (!m_exitAfterRun || m_application.Terminated()) return;
  WaitForPlacements();
  if (!m_application.Terminated()) Exit();
}

void Controller::WaitForPlacements() {
  // The desktop's timer polls the placer while it awaits windows; its ticks wake the wait.
  IEventPump& pump = m_application.Pump();
  while (m_placer.Pending() && !m_application.Terminated()) {
    pump.WaitForEvents(IEventPump::kInfinite, 0);
    pump.ProcessMessages();
  }
}

void Controller::Exit() {
  SaveChanges();
  m_application.Terminate();
}

void Controller::Tell(int messageNo, std::initializer_list<FormatArg> args) {
  m_messages.Execute(MsgType::Exclamation, 0, messageNo, args);
}

void Controller::SetMainFormEnabled(bool enabled) {
  // Waited starts nest (a group run from the tray while another waits), and one may end while a
  // command's box is open: the window takes input again only when the last of them ended and the
  // command is over.
  if (!enabled) {
    ++m_waitedStarts;
    m_view.SetWindowEnabled(false);
    return;
  }
  if (m_waitedStarts > 0) --m_waitedStarts;
  m_windowHeldOff = true;
  GiveWindowBack();
}

void Controller::GiveWindowBack() {
  if (!m_windowHeldOff || m_waitedStarts > 0 || m_commandsRunning > 0) return;
  m_windowHeldOff = false;
  m_view.SetWindowEnabled(true);
}

void Controller::ReportFailedStart(const std::string& reportName) {
  Tell(kMsgCouldNotExecute, {reportName});
}

void Controller::ReportFailedSubst(char letter, const std::string& path) {
  Tell(kMsgSubstFailed, {std::string{letter, ':'}, path});
}

}  // namespace launchor
