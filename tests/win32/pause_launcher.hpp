#pragma once

#include <string>

#include "app/win32/win32_program.hpp"
#include "launch/launcher.hpp"

namespace launchor::testing {

// A launcher over the real platform for its pauses alone: no window to disable, nothing to
// report, never told to end.
class PauseLauncher final : private IRunContext {
 public:
  explicit PauseLauncher(win32::Program& program)
      : m_launcher({program.shell, program.clock, program.pump, program.devices,
                    program.controller.Paths()},
                   *this) {}

  void WaitMilliseconds(std::int32_t milliseconds) { m_launcher.WaitMilliseconds(milliseconds); }

 private:
  void SetExitAfterRun() override {}
  void SetWindowEnabled(bool) override {}
  NativeHandle ApplicationHandle() override { return 0; }
  void ReportFailedStart(const std::string&) override {}
  void ReportFailedSubst(char, const std::string&) override {}
  bool Terminated() override { return false; }

  Launcher m_launcher;
};

}  // namespace launchor::testing
