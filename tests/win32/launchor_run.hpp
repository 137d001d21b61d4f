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
// an exact command line and observed from outside.
class Launchor {
 public:
  Launchor();
  Launchor(const Launchor&) = delete;
  Launchor& operator=(const Launchor&) = delete;

  const TestFolder& Folder() const { return m_folder; }
  // An entry that starts the probe with a label and waits for it, so that records keep order.
  std::string Entry(const std::string& label) const;

  // Suspended, the program runs none of its code until resumed: an observer can be in place first.
  void Start(const std::string& arguments, bool suspended = false);
  void Resume() const;
  DWORD Process() const { return m_process.Id(); }
  // The exit code, or nothing when the program is still running at the deadline.
  std::optional<DWORD> WaitForExit(DWORD deadline = kDeadline) const {
    return m_process.WaitForExit(deadline);
  }
  // The labels of the probes that started, in order, once as many as expected have ended.
  std::vector<std::string> Started(std::size_t expected) const;

 private:
  TestFolder m_folder;
  ChildProcess m_process;  // after the folder: ended before the folder is removed
};

}  // namespace launchor::testing
