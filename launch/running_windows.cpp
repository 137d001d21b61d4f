#include "launch/running_windows.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "launch/entry_image.hpp"
#include "launch/entry_syntax.hpp"
#include "platform/text.hpp"

namespace launchor {

namespace {

// The part of a whole path that ".." never leaves: "C:\", "\\server\share\", or "\".
std::size_t RootLength(std::string_view path) {
  if (path.starts_with("\\\\")) {
    std::size_t at = path.find('\\', 2);
    if (at != std::string_view::npos) at = path.find('\\', at + 1);
    return at == std::string_view::npos ? path.size() : at + 1;
  }
  if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && path[2] == '\\' ? 3 : 2;
  return path.starts_with('\\') ? 1 : 0;
}

std::string FoldedDots(const std::string& path) {
  const std::size_t root = RootLength(path);
  std::vector<std::string_view> parts;
  const std::string_view rest = std::string_view(path).substr(root);
  for (std::size_t at = 0; at <= rest.size();) {
    std::size_t end = rest.find('\\', at);
    if (end == std::string_view::npos) end = rest.size();
    const std::string_view part = rest.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (root == 0) {
        parts.push_back(part);
      }
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string folded = path.substr(0, root);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) folded += '\\';
    folded += parts[i];
  }
  if (rest.ends_with('\\') && !parts.empty()) folded += '\\';
  return folded;
}

bool HasExtension(std::string_view file) {
  const std::size_t dot = file.find_last_of('.');
  const std::size_t delimiter = LastPathDelimiter(file);
  return dot != std::string_view::npos && dot + 1 < file.size() &&
         (delimiter == std::string_view::npos || dot > delimiter);
}

}  // namespace

bool MayBeEntrysWindow(const WindowFacts& facts) { return !facts.toolWindow && !facts.owned; }

std::string ResolveTarget(std::string_view target, std::string_view baseFolder) {
  std::string file = Unquoted(target);
  if (file.find("://") != std::string::npos) return file;
  std::ranges::replace(file, '/', '\\');
  const bool whole = file.starts_with("\\\\") || (file.size() >= 3 && file[1] == ':');
  if (!whole && file.find('\\') != std::string::npos && !baseFolder.empty()) {
    std::string base = Unquoted(baseFolder);
    std::ranges::replace(base, '/', '\\');
    if (file.starts_with('\\')) {
      // From the root of the base folder's drive.
      file = base.substr(0, std::min(RootLength(base), std::size_t{2})) + file;
    } else {
      if (!base.ends_with('\\')) base += '\\';
      file = base + file;
    }
  }
  return FoldedDots(file);
}

bool IsProgramFile(const std::string& target) {
  const std::string file = Unquoted(target);
  return HasProgramExtension(file) && file.find("://") == std::string::npos;
}

bool IsDocumentFile(const std::string& target) {
  const std::string file = Unquoted(target);
  return !file.empty() && !IsProgramFile(file) && !IsWebAddress(file) && file.back() != '\\' &&
         file.back() != '/' && HasExtension(file);
}

namespace {

// A character that ends a file name's part in a caption: a blank, one Windows keeps out of file
// names, or a bracket that captions put around a name.
bool EndsName(char c) {
  return static_cast<unsigned char>(c) <= 32 ||
         std::string_view("\\/:*?\"<>|()[]").find(c) != std::string_view::npos;
}

}  // namespace

bool CaptionNamesFile(std::string_view caption, std::string_view fileName) {
  if (fileName.empty()) return false;
  for (std::size_t at = 0; at + fileName.size() <= caption.size(); ++at) {
    const std::size_t end = at + fileName.size();
    if ((at == 0 || EndsName(caption[at - 1])) &&
        (end == caption.size() || EndsName(caption[end])) &&
        SameText(caption.substr(at, fileName.size()), fileName)) {
      return true;
    }
  }
  return false;
}

ProgramFile& RunningDesktop::Program(const std::string& resolvedTarget) {
  for (auto& [target, program] : m_programFiles) {
    if (target == resolvedTarget) return program;
  }
  ProgramFile& program = m_programFiles.emplace_back(resolvedTarget, ProgramFile{}).second;
  if (!IsProgramFile(resolvedTarget)) return program;
  program.path = resolvedTarget;
  program.fileName = ExtractFileName(resolvedTarget);
  program.byName = LastPathDelimiter(resolvedTarget) == std::string::npos;
  // A short name is no name to compare with: the file tells its long one.
  if (program.fileName.find('~') != std::string::npos) Identify(program);
  return program;
}

ProgramFile& RunningDesktop::StartedProgram(std::uint32_t processId, const std::string& target) {
  std::string program;
  if (processId != 0) {
    std::erase_if(m_processes,
                  [processId](const Process& process) { return process.id == processId; });
    program = ProcessOf(processId).image;
  }
  if (program.empty()) program = m_desktop.ProgramFor(target);
  return Program(ResolveTarget(program, {}));
}

void RunningDesktop::Identify(ProgramFile& program) {
  if (program.identified || program.byName) return;
  program.identified = true;
  // A short name and a long one, or two ways to one folder, give one file.
  FileIdentity identity = IdentityOf(program.path);
  if (!identity.longPath.empty()) program.path = std::move(identity.longPath);
  program.id = std::move(identity.id);
  program.fileName = ExtractFileName(program.path);
}

FileIdentity RunningDesktop::IdentityOf(const std::string& path) {
  for (const auto& [asked, identity] : m_identities) {
    if (asked == path) return identity;
  }
  return m_identities.emplace_back(path, m_desktop.IdentifyFile(path)).second;
}

RunningDesktop::Process& RunningDesktop::ProcessOf(std::uint32_t processId) {
  for (Process& process : m_processes) {
    if (process.id == processId) return process;
  }
  Process& process = m_processes.emplace_back();
  process.id = processId;
  process.image = m_desktop.ProcessExecutable(processId);
  return process;
}

bool RunningDesktop::Runs(std::uint32_t processId, ProgramFile& program) {
  if (program.Empty()) return false;
  Process& process = ProcessOf(processId);
  if (process.image.empty()) return false;
  const std::string imageName = ExtractFileName(process.image);
  // The name first, which costs nothing: only a process of that name (or of a short one) is
  // asked what its file is.
  const bool sameName = SameText(imageName, program.fileName);
  if (program.byName) return sameName;
  if (!sameName && imageName.find('~') == std::string::npos) return false;
  // One path is one file: only two paths that differ are asked what their files are.
  if (sameName && m_desktop.SamePath(process.image, program.path)) return true;
  Identify(program);
  if (!process.identified) {
    process.identified = true;
    FileIdentity identity = IdentityOf(process.image);
    process.imageId = std::move(identity.id);
    if (!identity.longPath.empty()) process.image = std::move(identity.longPath);
  }
  if (!program.id.empty() && !process.imageId.empty()) return program.id == process.imageId;
  return m_desktop.SamePath(process.image, program.path);
}

bool RunningDesktop::IsLaunchor(std::uint32_t processId) {
  if (processId == m_desktop.OwnProcessId()) return true;
  if (!m_launchors) m_launchors = m_desktop.LaunchorProcesses();
  if (std::ranges::find(*m_launchors, processId) != m_launchors->end()) return true;
  // A copy that holds no window of its own (a command-line run) is known by its file's name.
  if (!m_ownImageName) {
    m_ownImageName = ExtractFileName(ProcessOf(m_desktop.OwnProcessId()).image);
  }
  const std::string& image = ProcessOf(processId).image;
  return !m_ownImageName->empty() && !image.empty() &&
         SameText(ExtractFileName(image), *m_ownImageName);
}

std::vector<RunningDesktop::Shown>& RunningDesktop::Windows() {
  if (!m_windows) {
    m_windows.emplace();
    for (const DesktopWindow& window : m_desktop.VisibleWindows()) {
      m_windows->emplace_back().shown = window;
    }
  }
  return *m_windows;
}

bool RunningDesktop::Eligible(Shown& window) {
  if (!window.described) {
    window.described = true;
    WindowFacts facts;
    window.eligible = m_desktop.Describe(window.shown.window, facts) && MayBeEntrysWindow(facts) &&
                      !m_desktop.Cloaked(window.shown.window);
    window.placement = facts.placement;
  }
  return window.eligible;
}

const std::string& RunningDesktop::Title(Shown& window) {
  if (!window.titled) {
    window.titled = true;
    window.title = m_desktop.WindowTitle(window.shown.window);
  }
  return window.title;
}

std::vector<RunningWindow> RunningDesktop::WindowsOf(ProgramFile& program) {
  std::vector<RunningWindow> found;
  if (program.Empty()) return found;
  for (Shown& window : Windows()) {
    if (!Runs(window.shown.processId, program) || IsLaunchor(window.shown.processId) ||
        !Eligible(window)) {
      continue;
    }
    found.push_back({window.shown, window.placement});
  }
  return found;
}

std::vector<RunningWindow> RunningDesktop::DocumentWindows(const std::string& resolvedTarget) {
  std::vector<RunningWindow> found;
  if (!IsDocumentFile(resolvedTarget)) return found;
  ProgramFile* opener = nullptr;
  for (const auto& [document, program] : m_openers) {
    if (document == resolvedTarget) opener = program;
  }
  if (opener == nullptr) {
    opener = &Program(ResolveTarget(m_desktop.ProgramFor(resolvedTarget), {}));
    m_openers.emplace_back(resolvedTarget, opener);
  }
  if (opener->Empty()) return found;
  const std::string fileName = ExtractFileName(resolvedTarget);
  for (Shown& window : Windows()) {
    if (!Runs(window.shown.processId, *opener) || IsLaunchor(window.shown.processId) ||
        !Eligible(window) || !CaptionNamesFile(Title(window), fileName)) {
      continue;
    }
    found.push_back({window.shown, window.placement});
  }
  return found;
}

std::vector<std::pair<RunningWindow, std::string>> RunningDesktop::AllWindows() {
  std::vector<std::pair<RunningWindow, std::string>> found;
  for (Shown& window : Windows()) {
    // A copy: asking whether the process is a Launchor may look at another process.
    const std::string image = ProcessOf(window.shown.processId).image;
    if (image.empty() || IsLaunchor(window.shown.processId) || !Eligible(window)) continue;
    found.push_back({{window.shown, window.placement}, image});
  }
  return found;
}

void RunningDesktop::Forget() {
  m_processes.clear();
  m_windows.reset();
  m_launchors.reset();
  m_ownImageName.reset();
  // A file's identity and a type's program stay what they were.
}

void RunningDesktop::Reset() {
  Forget();
  m_openers.clear();
  m_programFiles.clear();
  m_identities.clear();
}

std::vector<RunningWindow> ProgramWindows(IDesktop& desktop, const std::string& target) {
  RunningDesktop running(desktop);
  return running.WindowsOf(running.Program(ResolveTarget(target, {})));
}

std::vector<RunningWindow> DocumentWindows(IDesktop& desktop, const std::string& target) {
  RunningDesktop running(desktop);
  return running.DocumentWindows(ResolveTarget(target, {}));
}

std::int64_t PlaceDistance(const PixelRect& a, const PixelRect& b) {
  const auto gap = [](std::int32_t x, std::int32_t y) {
    return std::llabs(std::int64_t{x} - std::int64_t{y});
  };
  return gap(a.left, b.left) + gap(a.top, b.top) + gap(a.right, b.right) + gap(a.bottom, b.bottom);
}

std::int64_t ClaimWeight(const WindowPlacement& window, const std::optional<PixelRect>& place,
                         WindowShow show) {
  // Four edges of 32-bit numbers stand at most this far apart.
  constexpr std::int64_t kOtherState = std::int64_t{1} << 36;
  return (place ? PlaceDistance(window.normal, *place) : 0) +
         (window.show != show ? kOtherState : 0);
}

void WindowClaims::Begin(const std::vector<std::string>& lines, std::string baseFolder) {
  Clear();
  TakeLines(lines, std::move(baseFolder), nullptr);
}

void WindowClaims::Begin(const std::vector<std::string>& lines, const TargetPaths& paths) {
  Clear();
  TakeLines(lines, paths.LaunchorFolder(), &paths);
}

void WindowClaims::TakeLines(const std::vector<std::string>& lines, std::string baseFolder,
                             const TargetPaths* paths) {
  m_run.baseFolder = std::move(baseFolder);
  for (const std::string& line : lines) {
    const std::string target = EntryTarget(line, paths);
    if (target.empty() || target == kSubstitutionImageKey) continue;
    std::string resolved = ResolveTarget(target, m_run.baseFolder);
    if (IsDocumentFile(resolved)) m_run.documents.push_back(std::move(resolved));
  }
}

void WindowClaims::ClaimDocuments() {
  if (m_run.documentsClaimed) return;
  m_run.documentsClaimed = true;
  m_run.documentWindows.clear();
  for (const std::string& document : m_run.documents) {
    for (const RunningWindow& window : m_running.DocumentWindows(document)) {
      m_run.documentWindows.push_back({document, window.shown.window});
    }
  }
}

std::optional<RunningWindow> WindowClaims::Claim(const std::string& target,
                                                 const std::optional<PixelRect>& place,
                                                 WindowShow show) {
  const std::string resolved = ResolveTarget(target, m_run.baseFolder);
  const bool program = IsProgramFile(resolved);
  if (!program && !IsDocumentFile(resolved)) return std::nullopt;
  ClaimDocuments();
  const std::vector<RunningWindow> windows = program
                                                 ? m_running.WindowsOf(m_running.Program(resolved))
                                                 : m_running.DocumentWindows(resolved);
  const auto documents = [&](NativeHandle window) {
    return std::ranges::any_of(m_run.documentWindows, [&](const DocumentClaim& claim) {
      return claim.window == window && (program || !SameText(claim.document, resolved));
    });
  };
  const RunningWindow* best = nullptr;
  std::int64_t lightest = 0;
  for (const RunningWindow& window : windows) {
    if (std::ranges::find(m_run.taken, window.shown.window) != m_run.taken.end() ||
        std::ranges::find(m_run.started, window.shown.processId) != m_run.started.end() ||
        documents(window.shown.window)) {
      continue;
    }
    // Front first: a window only wins over an earlier one by weighing less.
    const std::int64_t weight = ClaimWeight(window.placement, place, show);
    if (best == nullptr || weight < lightest) {
      best = &window;
      lightest = weight;
    }
  }
  if (best == nullptr) return std::nullopt;
  m_run.taken.push_back(best->shown.window);
  return *best;
}

void WindowClaims::Clear() {
  m_run = {};
  m_runsBelow.clear();
  m_running.Reset();
}

void WindowClaims::BeginRunAgain(const std::vector<std::string>& lines, const TargetPaths& paths) {
  m_runsBelow.push_back(std::move(m_run));
  m_run = {};
  TakeLines(lines, paths.LaunchorFolder(), &paths);
  // The desktop as the run below last saw it is older than this run.
  m_running.Forget();
}

void WindowClaims::EndRunAgain() {
  if (m_runsBelow.empty()) return;
  m_run = std::move(m_runsBelow.back());
  m_runsBelow.pop_back();
  // Windows came and went during the run again: the run below looks at the desktop anew.
  ForgetProcesses();
}

void WindowClaims::ForgetProcesses() {
  m_running.Forget();
  // Documents opened meanwhile show in windows that a program entry must leave to them.
  m_run.documentsClaimed = false;
}

}  // namespace launchor
