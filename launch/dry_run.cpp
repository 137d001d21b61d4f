#include "launch/dry_run.hpp"

#include <optional>

#include "launch/entry_image.hpp"
#include "launch/entry_syntax.hpp"
#include "launch/running_windows.hpp"
#include "platform/text.hpp"

namespace launchor {

namespace {

std::string Quoted(std::string_view text) { return '"' + std::string(text) + '"'; }

std::string DescribeSubstitution(const LaunchRequest& request) {
  if (!request.SubstLetter) return "nothing  \"[SUBST]\" names no drive";
  return "drive  " + Quoted(std::string{*request.SubstLetter, ':'}) + "  folder " +
         Quoted(request.SubstPath);
}

// What the start asks for, by the launcher's rules: a window taken by [REUSE] starts nothing and
// so neither waits nor runs elevated; a waited start has had its time, so no pause follows it.
std::string DescribeStart(const LaunchRequest& request, WindowClaims& claims) {
  const std::string target = Unquoted(request.Target);
  if (target.empty()) return "bad  \"\"  why \"it names nothing to start\"";
  const bool address = IsWebAddress(target);
  std::string text = address ? "address  " : IsProgramFile(target) ? "program  " : "document  ";
  text += Quoted(target);
  if (!request.Parameters.empty()) text += "  parameters " + Quoted(request.Parameters);
  if (!address) {
    const std::string folder = LaunchDirectory(request.Target);
    text += folder.empty() ? "  folder (current)" : "  folder " + Quoted(folder);
  }
  const bool taken =
      request.Reuse && claims.Claim(request.Target, request.Place, request.Show).has_value();
  if (request.WaitForExit && !taken) text += "  [WAIT]";
  if (request.DelayBefore > 0) text += "  [DELAY -" + std::to_string(request.DelayBefore) + "]";
  if (request.DelayAfter > 0 && (!request.WaitForExit || taken)) {
    text += "  [DELAY " + std::to_string(request.DelayAfter) + "]";
  }
  if (request.Show == WindowShow::Minimized) text += "  [MIN]";
  if (request.Show == WindowShow::Maximized) text += "  [MAX]";
  if (request.Place) text += "  " + PlaceModifier(*request.Place);
  if (request.Elevated && !taken) text += "  [ADMIN]";
  if (request.Reuse) {
    text += taken ? "  [REUSE] takes a running window" : "  [REUSE] no window to take: starts";
  }
  return text;
}

}  // namespace

std::vector<std::string> DryRunLines(const std::vector<std::string>& entries,
                                     const TargetPaths& paths, IDesktop& desktop) {
  std::vector<std::string> lines;
  // One set of claims for the run: two entries of one program take two windows.
  WindowClaims claims(desktop);
  claims.Begin(entries, paths);
  std::size_t stoppedAt = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const LaunchRequest request = paths.Request(entries[i]);
    const std::optional<std::string>& error =
        request.DelayError ? request.DelayError : request.PlaceError;
    std::string text = std::to_string(i + 1) + "  ";
    if (request.IsSubstitution) {
      text += DescribeSubstitution(request);
    } else if (!error) {
      text += DescribeStart(request, claims);
    } else {
      text += "bad  " + Quoted(Trim(entries[i])) + "  why " + Quoted(*error);
      if (stoppedAt == 0) {
        text += "  the run stops here";
        stoppedAt = i + 1;
      }
    }
    if (request.ExitAfterRun) text += "  +T";
    if (stoppedAt != 0 && stoppedAt != i + 1) {
      text += "  (not reached: the run stops at " + std::to_string(stoppedAt) + ")";
    }
    lines.push_back(std::move(text));
  }
  return lines;
}

}  // namespace launchor
