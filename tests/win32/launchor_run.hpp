#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "win32/child_process.hpp"
#include "win32/test_folder.hpp"

namespace launchor::testing {

inline constexpr DWORD kDeadline = 60000;

// Launchor.exe and the probe copied into a folder of their own, the program started there with
// an exact command line and observed from outside. Given a place (a name in UTF-8), the program
// is copied into a folder of that name in the test folder instead, and starts there: its tree
// file and its export file are beside it there.
class Launchor {
 public:
  explicit Launchor(const std::string& place = {});
  Launchor(const Launchor&) = delete;
  Launchor& operator=(const Launchor&) = delete;

  const TestFolder& Folder() const { return m_folder; }
  // The folder the program is in, and its path.
  std::string Home() const { return m_place.empty() ? m_folder.Path() : m_folder / m_place; }
  std::string Program() const { return Home() + "\\Launchor.exe"; }
  // An entry that starts the probe with a label and waits for it, so that records keep order.
  std::string Entry(const std::string& label) const;

  // Suspended, the program runs none of its code until resumed: an observer can be in place first.
  void Start(const std::string& arguments, bool suspended = false);
  // Started in another current folder, as a console, a shortcut or the Run key may start it.
  void StartFrom(const std::string& currentFolder, const std::string& arguments);
  // Started as a script starts it with its output and errors redirected: to inheritable handles
  // of files or pipes.
  void StartRedirected(const std::string& arguments, HANDLE output, HANDLE error);
  void Resume() const;
  DWORD Process() const { return m_process.Id(); }
  // The exit code, or nothing when the program is still running at the deadline.
  std::optional<DWORD> WaitForExit(DWORD deadline = kDeadline) const {
    return m_process.WaitForExit(deadline);
  }
  // The records of the probes that started, in order, once as many as expected have ended.
  std::vector<ProbeRecord> Records(std::size_t expected) const;
  // Their labels: what their command lines hold behind the quoted program.
  std::vector<std::string> Started(std::size_t expected) const;

 private:
  TestFolder m_folder;
  std::string m_place;
  ChildProcess m_process;  // after the folder: ended before the folder is removed
};

}  // namespace launchor::testing
