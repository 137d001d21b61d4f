#include "launch/launcher.hpp"

#include <algorithm>
#include <limits>

#include "launch/subst_drive.hpp"
#include "platform/text.hpp"
#include "platform/unicode.hpp"

namespace launchor {

namespace {
// ShellExecute's results of 32 or less are errors.
constexpr std::intptr_t kShellErrorLimit = 32;
constexpr std::int64_t kMaxSliceMilliseconds = std::numeric_limits<std::int32_t>::max();
// The longest file the shell opens: a URL of the longest kind, in the UTF-16 units of the shell's
// buffers. A longer one is a start that failed; the shell itself is not asked (some shells
// overrun their buffers on it).
constexpr std::size_t kMaxShellTarget = 2083;

bool ShellTakes(std::string_view file) {
  return file.size() <= kMaxShellTarget || Utf16FromUtf8(file).size() <= kMaxShellTarget;
}
}  // namespace

void Launcher::ExecuteEntry(const std::string& line) {
  const LaunchRequest request = m_services.paths.Request(line);
  if (request.ExitAfterRun) m_run.SetExitAfterRun();
  if (request.IsSubstitution) {
    // A group without a letter names no drive: there is nothing to define. A refused one is
    // told, as the programs after it may need the drive; the run goes on.
    if (request.SubstLetter &&
        !SubstDrive(m_services.devices, *request.SubstLetter, request.SubstPath)) {
      m_run.ReportFailedSubst(*request.SubstLetter, request.SubstPath);
    }
    return;
  }
  RaiseUnconverted(request);
  WaitSeconds(request.DelayBefore);
  if (m_run.Terminated()) return;
  if (request.Reuse && ReuseWindow(request)) {
    // There is nothing to wait for, and a pause after the line is still the user's to have.
    WaitSeconds(request.DelayAfter);
    return;
  }
  // A program started for want of a window to take is started so that its process is known:
  // its windows are its line's, which a later line of the run must not take.
  if (request.Arranged() || (request.Reuse && m_services.claims != nullptr &&
                             !request.WaitForExit && IsProgramFile(request.Target))) {
    if (!ArrangedLaunch(request)) m_run.ReportFailedStart(request.ReportName);
    // A waited start has had its time: as below, no pause follows it.
    if (!request.WaitForExit) WaitSeconds(request.DelayAfter);
    return;
  }
  if (request.WaitForExit) {
    // The same folder as an unwaited start: never the one Launchor itself was started in.
    if (!ShellRunAndWait(request.Target, request.Parameters, LaunchDirectory(request.Target),
                         kSwShowNormal)) {
      m_run.ReportFailedStart(request.ReportName);
    }
    return;
  }
  PlainLaunch(request);
  WaitSeconds(request.DelayAfter);
}

bool Launcher::ReuseWindow(const LaunchRequest& request) {
  if (m_services.placer == nullptr || m_services.desktop == nullptr ||
      m_services.claims == nullptr) {
    return false;
  }
  // A window a start of the run has taken for its own stays its start's.
  std::optional<RunningWindow> window;
  do {
    window = m_services.claims->Claim(request.Target, request.Place, request.Show);
  } while (window && m_services.placer->Holds(window->shown.window));
  if (!window) return false;
  m_services.placer->Arrange(window->shown.window, window->placement,
                             {request.Place, request.Show});
  return true;
}

void Launcher::PlainLaunch(const LaunchRequest& request) {
  const std::string file = QuoteIfSpaced(request.Target);
  const bool started =
      ShellTakes(file) &&
      m_services.shell.OpenTarget(file, request.Parameters, LaunchDirectory(request.Target),
                                  kSwShowNormal) > kShellErrorLimit;
  if (!started) m_run.ReportFailedStart(request.ReportName);
}

bool Launcher::ArrangedLaunch(const LaunchRequest& request) {
  const std::string file = Trim(request.Target);
  const int show = request.Show == WindowShow::Minimized   ? kSwShowMinNoActive
                   : request.Show == WindowShow::Maximized ? kSwShowMaximized
                                                           : kSwShowNormal;
  const bool watch = m_services.placer != nullptr &&
                     (request.Place.has_value() || request.Show != WindowShow::Normal);
  if (request.WaitForExit) m_run.SetWindowEnabled(false);
  // The system's question for an elevated start stands over the program's window, as does a
  // waited start; other starts need no window, which a command-line run then never makes.
  const NativeHandle owner =
      request.Elevated || request.WaitForExit ? m_run.ApplicationHandle() : 0;
  // A program that takes its first window's place from its start opens it there at once. The
  // place is told as the entry has it: on a screen whose taskbar is at its bottom or right, as
  // most are, the same on the screen. Asking the system first would cost a command-line run a
  // tenth of its time, since its first question about the screen sets up the display; a window
  // that opens elsewhere is placed once it shows.
  const PixelRect* window = watch && request.Place ? &*request.Place : nullptr;
  const ShellStart start =
      ShellTakes(file)
          ? m_services.shell.StartTargetAs(owner, request.Elevated ? "runas" : "", file,
                                           request.Parameters, LaunchDirectory(file), show, window)
          : ShellStart{};
  if (start.process != 0 && m_services.claims != nullptr && m_services.desktop != nullptr) {
    m_services.claims->Started(m_services.desktop->ProcessIdOf(start.process));
  }
  if (start.started && watch) {
    m_services.placer->Watch(start.process, file, {request.Place, request.Show});
  }
  if (start.process != 0) {
    if (request.WaitForExit) WaitForProcess(start.process);
    m_services.shell.CloseHandle(start.process);
  }
  if (request.WaitForExit) m_run.SetWindowEnabled(true);
  return start.started;
}

void Launcher::WaitForProcess(NativeHandle process) {
  while (!m_run.Terminated() &&
         m_services.pump.WaitForEvents(IEventPump::kInfinite, process) != WakeReason::Signaled) {
    m_services.pump.ProcessMessages();
  }
  ForgetProcesses();
}

void Launcher::ForgetProcesses() {
  if (m_services.claims != nullptr) m_services.claims->ForgetProcesses();
}

void Launcher::WaitMilliseconds(std::int32_t milliseconds) {
  const std::uint32_t start = m_services.clock.GetTickCount();
  const auto elapsed = [&] {
    return static_cast<std::int32_t>(m_services.clock.GetTickCount() - start);
  };
  while (milliseconds > elapsed() && !m_run.Terminated()) {
    m_services.pump.ProcessMessages();
    if (m_run.Terminated()) break;
    const std::int64_t left = static_cast<std::int64_t>(milliseconds) - elapsed();
    if (left <= 0) break;
    m_services.pump.WaitForEvents(static_cast<std::uint32_t>(left), 0);
  }
  if (milliseconds > 0) ForgetProcesses();
}

void Launcher::WaitSeconds(std::int64_t seconds) {
  for (std::int64_t left = seconds * 1000; left > 0 && !m_run.Terminated();
       left -= kMaxSliceMilliseconds) {
    WaitMilliseconds(static_cast<std::int32_t>(std::min(left, kMaxSliceMilliseconds)));
  }
}

bool Launcher::ShellRunAndWait(const std::string& target, const std::string& parameters,
                               const std::string& directory, int showCommand) {
  m_run.SetWindowEnabled(false);
  const ShellStart start = ShellTakes(target)
                               ? m_services.shell.StartTarget(m_run.ApplicationHandle(), target,
                                                              parameters, directory, showCommand)
                               : ShellStart{};
  if (start.process != 0) {
    WaitForProcess(start.process);
    m_services.shell.CloseHandle(start.process);
  }
  // The host counts the waits: an inner waited launch that ends leaves the window to the outer one.
  m_run.SetWindowEnabled(true);
  return start.started;
}

}  // namespace launchor
