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

TForm1::TForm1(FormServices services, NativeHandle handle)
    : TForm(&services.application, services.application.Windows(), handle),
      Msg1(this, services.application),
      m_application(services.application),
      m_devices(services.devices),
      m_files(services.files),
      m_registry(services.registry),
      m_executablePath(std::move(services.executablePath)),
      m_launcher({services.shell, services.clock, services.application.Pump(), services.devices},
                 *this) {
  Msg1.BoxButton = 1;
  Msg1.BoxCaption = "Launchor";
  Msg1.SetMessages(MessageCatalogue());
}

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

  ProgramsDir = GetProgramsFolder(m_registry);
  if (ProgramsDir.empty()) ProgramsDir = "\\";
  TreeFileName = ChangeFileExt(m_executablePath, ".LNR");
  m_treeFileExisted = m_files.FileExists(TreeFileName);
  if (m_treeFileExisted) {
    try {
      LoadTreeFile(TreeView1, m_files, TreeFileName);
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
  for (const std::string& line : GroupEntryLines(TreeView1, name)) ExecuteEntry(line);
}

void TForm1::SaveTree() {
  SaveTreeByRule(TreeView1, m_files, TreeFileName, m_executablePath, Modified);
}

void TForm1::ReportFailedStart(const std::string& reportName) {
  Msg1.Execute(MsgType::mbExclamation, 0, kMsgCouldNotExecute, {reportName});
}

}  // namespace launchor
