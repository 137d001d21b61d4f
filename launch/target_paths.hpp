#pragma once

#include <string>
#include <string_view>

#include "launch/entry_syntax.hpp"
#include "platform/environment.hpp"

// What an entry's target, parameters and folder name when the entry runs: its %NAME% variables
// expanded from the environment, and a relative path with a folder part taken from Launchor's
// own folder, so that a tree file beside Launchor on a stick or in a synced folder runs the same
// from any current folder.
namespace launchor {

// The text with each %NAME% whose name the environment holds (in any case) replaced by its
// value, once: a value is never expanded again. A percent sign that opens no variable is text,
// and the one that would have closed it may open the next: "100%done", "a%20b" and "%%" stay as
// they are written, and "%%HOME%" gives a percent sign and the value of HOME. There is no escape:
// text that names no variable is never changed.
std::string ExpandVariables(std::string_view text, IEnvironment& environment);

// A path taken from the folder when it is relative and has a folder part (".\tools\x.exe",
// "..\apps\y.exe", "tools/x.exe"): the folder, then its parts, "." and ".." followed and "/" as
// "\"; ".." never climbs above the folder's drive or share. A bare name ("notepad.exe") is left
// for the system to look for, unless bareNames; an absolute path ("C:\x", "\\server\share",
// "\x"), one with a drive of its own ("C:x"), a web address and a path in enclosing quotes of
// any of them stay as written. Enclosing quotes stay around a path that was made whole.
std::string PathFromFolder(std::string_view path, std::string_view folder, bool bareNames);

// The folder of a program's path, without its closing backslash: "C:\Tools" of
// "C:\Tools\Launchor.exe", "E:" of "E:\Launchor.exe".
std::string ProgramFolder(std::string_view programPath);

// The name of the variable that holds Launchor's folder in its environment.
inline constexpr char kLaunchorFolderVariable[] = "LAUNCHOR_DIR";

// The paths of entries as one Launchor resolves them: its environment and its folder.
class TargetPaths {
 public:
  TargetPaths(IEnvironment& environment, std::string launchorFolder)
      : m_environment(environment), m_folder(std::move(launchorFolder)) {}

  std::string Expand(std::string_view text) const { return ExpandVariables(text, m_environment); }
  // A target as it starts: expanded, then made whole when relative with a folder part.
  std::string Target(std::string_view target) const;
  // A folder of a drive substitution: expanded, then made whole whenever relative, since the
  // system looks for no folder on its path.
  std::string Folder(std::string_view folder) const;
  // The request's target, parameters and substitution folder as the run uses them. The line
  // itself, what the tree shows and keeps, is not touched.
  void Resolve(LaunchRequest& request) const;
  // The request a run takes of a line: its modifiers read, resolved as above and, but for a drive
  // substitution, its delay and place converted. One that does not convert is kept as its error,
  // raised where the run comes to start the entry (RaiseUnconverted).
  LaunchRequest Request(std::string_view line) const;

  const std::string& LaunchorFolder() const { return m_folder; }

 private:
  IEnvironment& m_environment;
  std::string m_folder;
};

}  // namespace launchor
