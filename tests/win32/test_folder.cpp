#include "win32/test_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace launchor::testing {

std::string OwnDirectory() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, sizeof(path));
  std::string own(path);
  return own.substr(0, own.find_last_of('\\'));
}

namespace {

// Removes a folder with everything below it, read-only files included.
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = folder + "\\" + name;
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        RemoveTree(path);
      } else {
        ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileA(path.c_str());
      }
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
  }
  ::SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
  ::RemoveDirectoryA(folder.c_str());
}

}  // namespace

// Named by the time, the process and a count: Wine gives out small process ids again and again,
// and a run that ended early may have left its folders behind. A name in use is never taken
// over; the next count is tried.
TestFolder::TestFolder() {
  static int counter = 0;
  char temp[MAX_PATH] = {};
  ::GetTempPathA(sizeof(temp), temp);
  const std::string prefix = std::string(temp) + "launchor test " +
                             std::to_string(::GetTickCount64()) + "-" +
                             std::to_string(::GetCurrentProcessId()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    m_path = prefix + std::to_string(++counter);
    m_made = ::CreateDirectoryA(m_path.c_str(), nullptr) != FALSE;
    if (m_made) return;
    if (::GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  ADD_FAILURE() << "no folder could be made: " << m_path << " (error " << ::GetLastError() << ")";
}

TestFolder::~TestFolder() {
  if (m_made) RemoveTree(m_path);
}

void TestFolder::Write(const std::string& name, const std::string& content) const {
  std::ofstream(*this / name, std::ios::binary) << content;
}

std::string TestFolder::Read(const std::string& name) const {
  std::ifstream file(*this / name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void TestFolder::CopyBuilt(const std::string& program) const {
  EXPECT_TRUE(
      ::CopyFileA((OwnDirectory() + "\\" + program).c_str(), (*this / program).c_str(), FALSE))
      << program;
}

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> files;
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) files.insert(found.cFileName);
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
  return files;
}

std::vector<ProbeRecord> ReadProbeLog(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<ProbeRecord> records;
  std::map<std::string, std::size_t> byProcess;
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    std::string kind, process;
    words >> kind >> process;
    const std::size_t valueAt = kind.size() + process.size() + 2;
    const std::string value = line.size() > valueAt ? line.substr(valueAt) : "";
    if (kind == "start") {
      byProcess[process] = records.size();
      records.emplace_back();
    } else if (byProcess.count(process) != 0) {
      ProbeRecord& record = records[byProcess[process]];
      if (kind == "cmdline") record.commandLine = value;
      if (kind == "cwd") record.directory = value;
      if (kind == "end") record.ended = true;
    }
  }
  return records;
}

}  // namespace launchor::testing
