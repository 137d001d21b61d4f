#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "win32/wide_text.hpp"

// Paths and texts are UTF-8 here.
namespace launchor::testing {

// The bytes of a file; empty when it cannot be read.
std::string ReadBytes(const std::string& path);

// The folder of the running test program, where the probe and Launchor.exe are built.
std::string OwnDirectory();

// The names of the files in a folder.
std::set<std::string> FilesIn(const std::string& folder);

// A temporary folder of its own under a name no other folder has, with a blank in it; removed
// with all it holds, the folders in it included, however the test leaves.
class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::string& Path() const { return m_path; }
  std::string operator/(const std::string& name) const { return m_path + "\\" + name; }
  void Write(const std::string& name, const std::string& content) const;
  std::string Read(const std::string& name) const;
  // Makes a folder in the folder.
  void MakeFolder(const std::string& name) const;
  // Copies a program built beside the test program into the folder, under its own name or
  // another (which may lead into a folder in it).
  void CopyBuilt(const std::string& program, const std::string& as = {}) const;
  // The names of the files in the folder.
  std::set<std::string> Files() const { return FilesIn(m_path); }

 private:
  std::string m_path;
  bool m_made = false;  // false: the name is another's, never removed
};

// Records of the probe: one per start, in the order the probes started recording.
struct ProbeRecord {
  std::string commandLine;
  std::string directory;
  std::string program;  // its own path
  bool ended = false;
};
std::vector<ProbeRecord> ReadProbeLog(const std::string& path);

}  // namespace launchor::testing
