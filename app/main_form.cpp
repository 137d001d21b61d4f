#include "app/main_form.hpp"

#include "app/command_line.hpp"
#include "groups/group_run.hpp"
#include "groups/tree_file.hpp"
#include "launch/entry_syntax.hpp"
#include "launch/subst_drive.hpp"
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
  };
  return catalogue;
}

MainForm::MainForm(FormServices services)
    : Form(&services.application, services.application.Windows(), services.controls, "MainForm"),
      Messages(this, services.application),
      ToolBar(*this, *this, "ToolBar"),
      MenuButton(*this, ToolBar, "MenuButton"),
      HelpButton(*this, ToolBar, "HelpButton"),
      InfoButton(*this, ToolBar, "InfoButton"),
      HideButton(*this, ToolBar, "HideButton"),
      ExitButton(*this, ToolBar, "ExitButton"),
      TreePanel(*this, *this, "TreePanel"),
      GroupTreeView(*this, TreePanel, "GroupTreeView"),
      InfoPanel(*this, TreePanel, "InfoPanel"),
      InfoIcon(*this, InfoPanel, "InfoIcon"),
      ProductLabel(*this, InfoPanel, "ProductLabel"),
      CopyrightLabel(*this, InfoPanel, "CopyrightLabel"),
      StatusPanel(*this, *this, "StatusPanel"),
      StatusText(*this, StatusPanel, "StatusText"),
      EditMenu(this, services.menus, 0, &services.application),
      FileDialog(this, services.dialogs),
      m_application(services.application),
      m_shell(services.shell),
      m_clock(services.clock),
      m_devices(services.devices),
      m_files(services.files),
      m_registry(services.registry),
      m_menus(services.menus),
      m_tray(services.tray),
      m_instances(services.instances),
      m_dialogs(services.dialogs),
      m_icons(services.icons),
      m_executablePath(std::move(services.executablePath)),
      m_prepareWindow(std::move(services.prepareWindow)),
      m_launcher({services.shell, services.clock, services.application.Pump(), services.devices},
                 *this),
      m_logonRuns(services.registry, m_executablePath) {
  Messages.BoxButton = 1;
  Messages.BoxCaption = "Launchor";
  Messages.SetMessages(MessageCatalogue());
  CreateWindowLayout();
  CreateContextMenu();
}

MainForm::~MainForm() { FormDestroy(this); }

std::int32_t MainForm::ParseDelaySeconds(const std::string& text) {
  return launchor::ParseDelaySeconds(text);
}

bool MainForm::SubstDrive(char letter, const std::string& path) {
  return launchor::SubstDrive(m_devices, letter, path);
}

std::optional<int> MainForm::StartUp(const std::string& commandLine) {
  const Startup startup = ScanArguments(
      SplitCommandLine(commandLine),
      [this](const std::string& path) { return m_files.FileExists(path); }, NoStartMenu,
      ExitAfterRun);
  if (startup.mode == StartMode::ListFile) return RunListFile(startup.argument);
  TreeFileName = ChangeFileExt(m_executablePath, ".LNR");
  // Two interactive programs on one tree file would each save their own tree over the other's.
  if (startup.mode == StartMode::Interactive && !m_instances.Claim(UpperCase(TreeFileName), [this] {
        m_application.Dispatch(this, [this] { ActivateLaunchor(nullptr); });
      })) {
    m_instances.ActivateHolder(UpperCase(TreeFileName));
    return 0;
  }

  ProgramsDir = m_shell.ProgramsFolder();
  if (ProgramsDir.empty()) ProgramsDir = "\\";
  m_treeFileExisted = m_files.FileExists(TreeFileName);
  if (startup.mode == StartMode::Group) {
    // A group run takes its group's lines straight from the file: no tree is built, so a file
    // of any length costs little more than reading it.
    try {
      const std::vector<std::string> lines =
          m_treeFileExisted ? GroupEntryLinesInFile(m_files, TreeFileName, startup.argument)
                            : std::vector<std::string>{};
      RunEntryLines(lines);
    } catch (const std::exception& error) {
      Report(error);
      return 1;
    }
    return 0;
  }
  bool loaded = true;
  if (m_treeFileExisted) {
    try {
      const std::string text = ReadTreeFile(m_files, TreeFileName);
      m_watch.Saw(m_files, TreeFileName, text);
      LoadTreeText(GroupTreeView.Items, text);
    } catch (const std::exception& error) {
      // The file holds lines the tree does not: keep them before any save can replace it, or
      // replace it never in this run. The program goes on with what was loaded.
      m_noSafetyCopy = !m_files.Copy(TreeFileName, TreeFileName + ".bak");
      Report(error);
      loaded = false;
    }
  }
  // A tree file edited by hand may have lost groups that still run at logon. Only a whole tree
  // tells which are gone.
  if (loaded) RemoveStrayLogonRuns();
  InteractiveStart();
  return std::nullopt;
}

int MainForm::RunListFile(const std::string& path) {
  std::string text;
  if (!ReadTextFile(m_files, path, text)) {
    Messages.Execute(MsgType::Exclamation, 0, kMsgListFileUnreadable, {path.c_str()});
    return 1;
  }
  for (const std::string& line : SplitLines(text)) {
    try {
      ExecuteEntry(line);
    } catch (const std::exception&) {
      // A line that fails is dropped without a message; the next line runs.
    }
  }
  return 0;
}

void MainForm::ExecuteGroupByName(const std::string& name) {
  RunEntryLines(GroupEntryLines(GroupTreeView.Items, name));
}

void MainForm::RunEntryLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (m_application.Terminated()) break;
    ExecuteEntry(line);
  }
}

void MainForm::ReportFailedStart(const std::string& reportName) {
  Messages.Execute(MsgType::Exclamation, 0, kMsgCouldNotExecute, {reportName});
}

void MainForm::ReportFailedSubst(char letter, const std::string& path) {
  Messages.Execute(MsgType::Exclamation, 0, kMsgSubstFailed, {std::string{letter, ':'}, path});
}

}  // namespace launchor
