#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "components/messagebox/msg.hpp"
#include "launch/launcher.hpp"
#include "platform/application.hpp"
#include "platform/component.hpp"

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
};

// The main form: owner of the message box component and of the launch operations.
class TForm1 : public TForm, private ILaunchHost {
 public:
  TForm1(FormServices services, NativeHandle handle = 0);

  TMsg Msg1;
  // Set by the +T modifier and the +t switch: the commands that start a group run end the
  // program once the run is over.
  bool ExitAfterRun = false;

  void ExecuteEntry(const std::string& line) { m_launcher.ExecuteEntry(line); }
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

  TApplication& m_application;
  IDosDevices& m_devices;
  Launcher m_launcher;
};

}  // namespace launchor
