/*
 * Turns an entry line into the request a run uses, with its paths made whole. Text has its
 * variables expanded first and is joined to the folder second, so a value may itself supply the
 * drive or folder part that decides the join. A drive substitution has its folder resolved and
 * leaves there; other requests go on to the delay and place conversions, whose EConvertError is
 * stored in the request instead of passed on.
 */
#include "launch/target_paths.hpp"

#include "launch/entry_image.hpp"
#include "platform/exceptions.hpp"
#include "platform/text.hpp"

namespace launchor {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The length of the folder's part that ".." never takes away: a drive ("C:") or a share
// ("\\server\share").
std::size_t RootLength(std::string_view folder) {
  if (folder.size() >= 2 && folder[1] == ':') return 2;
  if (folder.size() >= 2 && IsSeparator(folder[0]) && IsSeparator(folder[1])) {
    // In "\\srv\pub\apps" the server ends at 5 and the share at 9, so the root is 9. A share with
    // nothing after it is root as a whole.
    const std::size_t server = folder.find_first_of("\\/", 2);
    if (server == std::string_view::npos) return folder.size();
    const std::size_t share = folder.find_first_of("\\/", server + 1);
    return share == std::string_view::npos ? folder.size() : share;
  }
  return 0;
}

// The folder with the relative path's parts followed, each after one backslash.
std::string Joined(std::string_view folder, std::string_view relative) {
  std::string whole(folder);
  while (!whole.empty() && IsSeparator(whole.back())) whole.pop_back();
  const std::size_t root = RootLength(whole);
  while (!relative.empty()) {
    const std::size_t end = relative.find_first_of("\\/");
    const std::string_view part = relative.substr(0, end);
    relative.remove_prefix(end == std::string_view::npos ? relative.size() : end + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // Cutting at the separator drops the last part: "C:\Tools" with root 2 becomes "C:", and a
      // further ".." finds no separator and changes nothing.
      const std::size_t last = whole.find_last_of("\\/");
      if (last != std::string::npos && last >= root) whole.erase(last);
      continue;
    }
    whole += '\\';
    whole += part;
  }
  return whole;
}

}  // namespace

std::string ExpandVariables(std::string_view text, IEnvironment& environment) {
  std::string expanded;
  std::size_t from = 0;
  for (;;) {
    const std::size_t open = text.find('%', from);
    // With no opening sign this is npos too, so the one test below ends the loop both for no sign
    // and for an unpaired one.
    const std::size_t close = open == std::string_view::npos ? open : text.find('%', open + 1);
    if (close == std::string_view::npos) {
      expanded += text.substr(from);
      return expanded;
    }
    expanded += text.substr(from, open - from);
    const std::string name(text.substr(open + 1, close - open - 1));
    if (!name.empty()) {
      if (const std::optional<std::string> value = environment.Variable(name)) {
        expanded += *value;
        from = close + 1;
        continue;
      }
    }
    // No variable: the sign and the name are text, and the next sign may still open a name.
    expanded += text.substr(open, close - open);
    // The closing sign is left for the next round, not copied yet. It lies past the opening one,
    // so the scan still moves on and the loop ends.
    from = close;
  }
}

std::string PathFromFolder(std::string_view path, std::string_view folder, bool bareNames) {
  const std::string trimmed = Trim(path);
  // The length test keeps a lone quote from counting as both ends.
  const bool quoted = trimmed.size() >= 2 && trimmed.front() == '"' && trimmed.back() == '"';
  const std::string inner =
      quoted ? Trim(std::string_view(trimmed).substr(1, trimmed.size() - 2)) : trimmed;
  const bool folderPart = inner.find_first_of("\\/") != std::string::npos;
  // A colon is a drive's ("C:\x", "C:x") or a scheme's ("https:", "shell:"); a quote left is a
  // path the quotes do not enclose, which the system reads as it is written.
  if (inner.empty() || folder.empty() || (!folderPart && !bareNames) ||
      inner.find_first_of(":\"") != std::string::npos || IsSeparator(inner.front()) ||
      IsWebAddress(inner)) {
    return std::string(path);
  }
  const std::string whole = Joined(folder, inner);
  return quoted ? '"' + whole + '"' : whole;
}

std::string ProgramFolder(std::string_view programPath) {
  const std::size_t delimiter = programPath.find_last_of("\\/");
  // Empty when there is no separator, and an empty folder makes PathFromFolder leave paths as
  // written.
  return std::string(programPath.substr(0, delimiter == std::string_view::npos ? 0 : delimiter));
}

std::string TargetPaths::Target(std::string_view target) const {
  return PathFromFolder(Expand(target), m_folder, false);
}

std::string TargetPaths::Folder(std::string_view folder) const {
  return PathFromFolder(Expand(folder), m_folder, true);
}

void TargetPaths::Resolve(LaunchRequest& request) const {
  if (request.IsSubstitution) {
    request.SubstPath = Folder(request.SubstPath);
    return;
  }
  request.Target = Target(request.Target);
  // Expanded but not joined: a relative path among the parameters stays relative.
  request.Parameters = Expand(request.Parameters);
}

LaunchRequest TargetPaths::Request(std::string_view line) const {
  LaunchRequest request = ParseEntry(line);
  Resolve(request);
  if (request.IsSubstitution) return request;
  // Separate tries, so a delay that does not convert still leaves the place to be converted.
  try {
    ApplyDelay(request);
  } catch (const EConvertError& error) {
    request.DelayError = error.Message();
  }
  try {
    ApplyPlace(request);
  } catch (const EConvertError& error) {
    request.PlaceError = error.Message();
  }
  return request;
}

}  // namespace launchor
