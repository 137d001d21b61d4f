#include "launch/running_windows.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/text.hpp"

namespace launchor {

namespace {

std::string Unquoted(const std::string& target) {
  std::string file = Trim(target);
  if (file.size() >= 2 && file.front() == '"' && file.back() == '"') {
    file = Trim(std::string_view(file).substr(1, file.size() - 2));
  }
  return file;
}

bool HasFolder(const std::string& file) { return file.find_first_of("\\/:") != std::string::npos; }

}  // namespace

bool IsProgramFile(const std::string& target) {
  const std::string file = Unquoted(target);
  // A web address that ends in ".exe" is a download, which the browser opens.
  return file.size() > 4 && SameText(std::string_view(file).substr(file.size() - 4), ".exe") &&
         file.find("://") == std::string::npos;
}

namespace {

// The windows of the target's program that are not passed over; only they are asked what they
// are.
template <class PassOver>
std::vector<RunningWindow> WindowsOf(IDesktop& desktop, const std::string& target,
                                     ProcessPrograms& programs, PassOver passOver) {
  std::vector<RunningWindow> found;
  if (!IsProgramFile(target)) return found;
  const std::string file = Unquoted(target);
  const bool byName = !HasFolder(file);
  const std::uint32_t own = desktop.OwnProcessId();
  for (const DesktopWindow& window : desktop.VisibleWindows()) {
    if (window.processId == own || passOver(window)) continue;
    const std::string& program = programs.Of(desktop, window.processId);
    if (program.empty() || !desktop.SamePath(byName ? ExtractFileName(program) : program, file)) {
      continue;
    }
    WindowFacts facts;
    if (!desktop.Describe(window.window, facts) || facts.toolWindow || facts.owned ||
        desktop.Cloaked(window.window)) {
      continue;
    }
    found.push_back({window, facts.placement});
  }
  return found;
}

}  // namespace

const std::string& ProcessPrograms::Of(IDesktop& desktop, std::uint32_t processId) {
  for (const auto& [id, program] : m_programs) {
    if (id == processId) return program;
  }
  m_programs.emplace_back(processId, desktop.ProcessExecutable(processId));
  return m_programs.back().second;
}

std::vector<RunningWindow> ProgramWindows(IDesktop& desktop, const std::string& target) {
  ProcessPrograms programs;
  return WindowsOf(desktop, target, programs, [](const DesktopWindow&) { return false; });
}

std::int64_t PlaceDistance(const PixelRect& a, const PixelRect& b) {
  const auto gap = [](std::int32_t x, std::int32_t y) {
    return std::llabs(std::int64_t{x} - std::int64_t{y});
  };
  return gap(a.left, b.left) + gap(a.top, b.top) + gap(a.right, b.right) + gap(a.bottom, b.bottom);
}

std::optional<RunningWindow> WindowClaims::Claim(IDesktop& desktop, const std::string& target,
                                                 const std::optional<PixelRect>& place) {
  const RunningWindow* best = nullptr;
  std::int64_t nearest = 0;
  const std::vector<RunningWindow> windows =
      WindowsOf(desktop, target, m_programs, [this](const DesktopWindow& window) {
        return std::ranges::find(m_taken, window.window) != m_taken.end() ||
               std::ranges::find(m_started, window.processId) != m_started.end();
      });
  for (const RunningWindow& window : windows) {
    // Front first: a window only wins over an earlier one by standing nearer.
    const std::int64_t distance = place ? PlaceDistance(window.placement.normal, *place) : 0;
    if (best == nullptr || distance < nearest) {
      best = &window;
      nearest = distance;
    }
  }
  if (best == nullptr) return std::nullopt;
  m_taken.push_back(best->shown.window);
  return *best;
}

}  // namespace launchor
