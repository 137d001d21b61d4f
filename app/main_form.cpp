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
  };
  return catalogue;
}

TForm1::TForm1(FormServices services)
    : TForm(&services.application, services.application.Windows(), services.controls, "Form1"),
      Msg1(this, services.application),
      Panel1(*this, *this, "Panel1"),
      BtnMenu(*this, Panel1, "BtnMenu"),
      BtnHelp(*this, Panel1, "BtnHelp"),
      BtnInfo(*this, Panel1, "BtnInfo"),
      BtnClose(*this, Panel1, "BtnClose"),
      SpeedButton4(*this, Panel1, "SpeedButton4"),
      Panel2(*this, *this, "Panel2"),
      TreeView1(*this, Panel2, "TreeView1"),
      Panel3(*this, Panel2, "Panel3"),
      Image1(*this, Panel3, "Image1"),
      ProductName(*this, Panel3, "ProductName"),
      Copyright(*this, Panel3, "Copyright"),
      Panel4(*this, *this, "Panel4"),
      HintText(*this, Panel4, "HintText"),
      PopupMenu1(this, services.menus, 0, &services.application),
      OpenDialog1(this, services.dialogs),
      m_application(services.application),
      m_shell(services.shell),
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
                 *this) {
  Msg1.BoxButton = 1;
  Msg1.BoxCaption = "Launchor";
  Msg1.SetMessages(MessageCatalogue());
  CreateWindowLayout();
  CreateContextMenu();
}

TForm1::~TForm1() { FormDestroy(this); }

std::int32_t TForm1::ParseDelaySeconds(const std::string& text) {
  return launchor::ParseDelaySeconds(text);
}

bool TForm1::SubstDrive(char letter, const std::string& path) {
  return launchor::SubstDrive(m_devices, letter, path);
}

std::optional<int> TForm1::FormCreate(const std::string& commandLine) {
  const Startup startup = ScanArguments(
      SplitCommandLine(commandLine),
      [this](const std::string& path) { return m_files.FileExists(path); }, NoStartMenu,
      ExitAfterRun);
  if (startup.mode == StartMode::ListFile) {
    RunListFile(startup.argument);
    return 0;
  }
  TreeFileName = ChangeFileExt(m_executablePath, ".LNR");
  // Two interactive programs on one tree file would each save their own tree over the other's.
  if (startup.mode == StartMode::Interactive && !m_instances.Claim(UpperCase(TreeFileName), [this] {
        m_application.Dispatch(this, [this] { ActivateLaunchor(nullptr); });
      })) {
    m_instances.ActivateHolder(UpperCase(TreeFileName));
    return 0;
  }

  ProgramsDir = GetProgramsFolder(m_registry);
  if (ProgramsDir.empty()) ProgramsDir = "\\";
  m_treeFileExisted = m_files.FileExists(TreeFileName);
  if (m_treeFileExisted) {
    try {
      LoadTreeFile(TreeView1.Items, m_files, TreeFileName);
    } catch (const std::exception& error) {
      // The file holds lines the tree does not: keep them before any save can replace it.
      if (startup.mode == StartMode::Interactive) {
        m_files.CopyFile(TreeFileName, TreeFileName + ".bak");
      }
      Report(error);
      // A run that cannot load its groups ends; the interactive program goes on with what
      // was loaded.
      if (startup.mode == StartMode::Group) return 1;
    }
  }

  if (startup.mode == StartMode::Group) {
    try {
      ExecuteGroupByName(startup.argument);
    } catch (const std::exception& error) {
      Report(error);
      return 1;
    }
    return 0;
  }
  InteractiveStart();
  return std::nullopt;
}

void TForm1::RunListFile(const std::string& path) {
  std::string text;
  if (!m_files.ReadFile(path, text)) return;
  for (const std::string& line : SplitLines(text)) {
    try {
      ExecuteEntry(line);
    } catch (const std::exception&) {
      // A line that fails is dropped without a message; the next line runs.
    }
  }
}

void TForm1::ExecuteGroupByName(const std::string& name) {
  for (const std::string& line : GroupEntryLines(TreeView1.Items, name)) {
    if (m_application.Terminated()) break;
    ExecuteEntry(line);
  }
}

void TForm1::ReportFailedStart(const std::string& reportName) {
  Msg1.Execute(MsgType::mbExclamation, 0, kMsgCouldNotExecute, {reportName});
}

}  // namespace launchor
