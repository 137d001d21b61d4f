#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "components/messagebox/msg.hpp"
#include "groups/group_tree.hpp"
#include "launch/launcher.hpp"
#include "platform/application.hpp"
#include "platform/component.hpp"
#include "platform/files.hpp"
#include "platform/registry.hpp"

namespace launchor {

// The program's message catalogue, numbered from 1.
const std::vector<std::string>& MessageCatalogue();
inline constexpr int kMsgCouldNotExecute = 5;

// The services the main form is built on, made by the program entry or by a test.
struct FormServices {
  TApplication& application;
  IShell& shell;
  IClock& clock;
  IDosDevices& devices;
  IFileSystem& files;
  IRegistry& registry;
  std::string executablePath;
};

// The main form: owner of the group tree, the message box component and the launch operations.
class TForm1 : public TForm, private ILaunchHost {
 public:
  TForm1(FormServices services, NativeHandle handle = 0);

  TMsg Msg1;
  // The group tree, which the tree view of the window shows.
  GroupTree TreeView1;
  // The tree changed since it was last saved.
  bool Modified = false;
  std::string TreeFileName;
  std::string ProgramsDir;
  // Do not pop the tray group menu up at start.
  bool NoStartMenu = false;
  // Set by the +T modifier and the +t switch: the commands that start a group run end the
  // program once the run is over.
  bool ExitAfterRun = false;

  // Start-up: scans the command line and runs a list file or a group, or loads the tree for
  // the interactive program. Gives the process's exit code when the program is to end now,
  // nothing when the interactive program goes on.
  std::optional<int> FormCreate(const std::string& commandLine);
  bool TreeFileExisted() const { return m_treeFileExisted; }

  void ExecuteEntry(const std::string& line) { m_launcher.ExecuteEntry(line); }
  void ExecuteGroupByName(const std::string& name);
  // Writes the tree file by the save rule.
  void SaveTree();

  static std::int32_t ParseDelaySeconds(const std::string& text);
  void WaitMilliseconds(std::int32_t milliseconds) { m_launcher.WaitMilliseconds(milliseconds); }
  bool ShellRunAndWait(const std::string& target, const std::string& parameters, int showCommand,
                       bool wait) {
    return m_launcher.ShellRunAndWait(target, parameters, showCommand, wait);
  }
  bool SubstDrive(char letter, const std::string& path);

 private:
  void SetExitAfterRun() override { ExitAfterRun = true; }
  void SetMainFormEnabled(bool enabled) override { SetEnabled(enabled); }
  NativeHandle ApplicationHandle() override { return m_application.Handle(); }
  void ReportFailedStart(const std::string& reportName) override;

  void RunListFile(const std::string& path);
  // Reports an error of a start-up step through the application's exception handler.
  void Report(const std::exception& error) { m_application.HandleException(this, error); }

  TApplication& m_application;
  IDosDevices& m_devices;
  IFileSystem& m_files;
  IRegistry& m_registry;
  std::string m_executablePath;
  Launcher m_launcher;
  bool m_treeFileExisted = false;
};

}  // namespace launchor
