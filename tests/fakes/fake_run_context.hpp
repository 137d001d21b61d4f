#pragma once

#include <string>

#include "fakes/fake_platform.hpp"
#include "fakes/program_fakes.hpp"
#include "launch/launcher.hpp"

namespace launchor::fakes {

// The run the launcher works for: the window it disables while it waits, and what it was told.
class FakeRunContext final : public IRunContext {
 public:
  explicit FakeRunContext(CallLog& log) : m_log(log) {}

  bool exitAfterRun = false;
  bool enabled = true;

  void SetExitAfterRun() override { exitAfterRun = true; }
  void SetWindowEnabled(bool enable) override {
    enabled = enable;
    m_log.push_back(enable ? "EnableWindow 512 true" : "EnableWindow 512 false");
  }
  NativeHandle ApplicationHandle() override { return fakes::kApplicationWindow; }
  void ReportFailedStart(const std::string& reportName) override {
    m_log.push_back("ReportFailedStart [" + reportName + "]");
  }
  void ReportFailedSubst(char letter, const std::string& path) override {
    m_log.push_back("ReportFailedSubst [" + std::string{letter} + "] [" + path + "]");
  }
  bool Terminated() override { return false; }

 private:
  CallLog& m_log;
};

}  // namespace launchor::fakes
