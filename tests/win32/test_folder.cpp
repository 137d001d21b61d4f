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

TestFolder::TestFolder() {
  static int counter = 0;
  char temp[MAX_PATH] = {};
  ::GetTempPathA(sizeof(temp), temp);
  m_path = std::string(temp) + "launchor test " + std::to_string(::GetCurrentProcessId()) + "-" +
           std::to_string(++counter);
  EXPECT_TRUE(::CreateDirectoryA(m_path.c_str(), nullptr)) << m_path;
}

TestFolder::~TestFolder() {
  for (const std::string& name : Files()) {
    const std::string file = *this / name;
    ::SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(file.c_str());
  }
  ::RemoveDirectoryA(m_path.c_str());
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
