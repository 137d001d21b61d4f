#pragma once

#include <cstdint>
#include <string>

#include "launch/entry_syntax.hpp"
#include "launch/running_windows.hpp"
#include "launch/target_paths.hpp"
#include "launch/window_placer.hpp"
#include "platform/services.hpp"

namespace launchor {

// What the launcher needs of the run it carries entries out for: the program's group runs, or a
// test's. A waited start keeps the window from taking input meanwhile.
class IRunContext {
 public:
  virtual ~IRunContext() = default;
  virtual void SetExitAfterRun() = 0;
  virtual void SetWindowEnabled(bool enabled) = 0;
  // The application's window, owner of a waited launch.
  virtual NativeHandle ApplicationHandle() = 0;
  // Reports a start that failed (message 5); returns when the report is closed.
  virtual void ReportFailedStart(const std::string& reportName) = 0;
  // Reports a drive substitution that the system refused; returns when the report is closed.
  virtual void ReportFailedSubst(char letter, const std::string& path) = 0;
  // The program was told to end: pauses and waits give up, nothing more starts.
  virtual bool Terminated() = 0;
};

struct LaunchServices {
  IShell& shell;
  IClock& clock;
  IEventPump& pump;
  IDosDevices& devices;
  // What the entries' variables and relative paths stand for.
  const TargetPaths& paths;
  // Places the windows of entries that ask for a place or a show; none: they start unwatched.
  WindowPlacer* placer = nullptr;
  // With the placer, the desktop and the run's claims, a line with [REUSE] takes a running
  // window of its program; without them it starts.
  IDesktop* desktop = nullptr;
  WindowClaims* claims = nullptr;
};

// Carries out entry lines. It keeps nothing between calls: every call works on its own copy of
// the line, so a further launch can start and finish inside a pause or a wait of another.
class Launcher {
 public:
  Launcher(LaunchServices services, IRunContext& run) : m_services(services), m_run(run) {}

  // Parses and carries out one entry line. A delay number that does not convert raises
  // EConvertError before anything is started.
  void ExecuteEntry(const std::string& line);

  // Pauses while events are serviced as they arrive, by the tick-counter rule (wrap included);
  // zero or less returns at once.
  void WaitMilliseconds(std::int32_t milliseconds);
  // A pause of whole seconds of any length, in slices the tick counter can measure.
  void WaitSeconds(std::int64_t seconds);

  // Starts the target through the shell with the window disabled and waits for the started
  // process while events are serviced. True when the shell reported the start done.
  bool ShellRunAndWait(const std::string& target, const std::string& parameters,
                       const std::string& directory, int showCommand);

 private:
  // Takes a running window of the line's program and puts it where the line says. True when
  // one was taken: nothing starts then.
  bool ReuseWindow(const LaunchRequest& request);
  void PlainLaunch(const LaunchRequest& request);
  // A start with a verb or a show of its own, its window watched. True when it started.
  bool ArrangedLaunch(const LaunchRequest& request);
  void WaitForProcess(NativeHandle process);
  // After a wait: the programs of the processes the run's claims looked at are asked again.
  void ForgetProcesses();

  LaunchServices m_services;
  IRunContext& m_run;
};

}  // namespace launchor
