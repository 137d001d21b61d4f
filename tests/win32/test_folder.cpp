/*
 * Gives a test a temporary folder of its own and turns the log that probe processes append to into
 * one record per start. The constructor makes the folder and notes in m_made whether it succeeded,
 * and the destructor removes the tree only then. Failing to make, write or copy something is
 * reported as a test failure, while reading a missing file or listing a missing folder just gives
 * an empty result.
 */
#include "win32/test_folder.hpp"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace launchor::testing {

std::string ReadBytes(const std::string& path) {
  // All three sharing flags are given so that a file another process still has open for writing,
  // such as a probe's log, can be read; without FILE_SHARE_WRITE the open would fail while that
  // handle exists.
  HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[65536];
  DWORD read = 0;
  while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
    bytes.append(buffer, read);
  }
  ::CloseHandle(file);
  return bytes;
}

std::string OwnDirectory() {
  std::wstring path(32768, L'\0');
  path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  const std::string own = Utf8(path);
  // The result has no trailing backslash, so callers add their own. Searching the UTF-8 text is
  // sound because a backslash byte never occurs inside a multi-byte character.
  return own.substr(0, own.find_last_of('\\'));
}

namespace {

// Removes a folder with everything below it, read-only files included.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      // Following these two entries would recurse into the same folder or its parent. In a
      // do-while loop, continue still runs the FindNextFileW condition, so the search moves on.
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        RemoveTree(path);
      } else {
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(path.c_str());
      }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  ::SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
  ::RemoveDirectoryW(folder.c_str());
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
    // The counter is static, so folders made within the same clock tick of one process still get
    // different names.
    m_path = prefix + std::to_string(++counter);
    m_made = ::CreateDirectoryA(m_path.c_str(), nullptr) != FALSE;
    if (m_made) return;
    // Only a name collision is worth another try; any other error would meet the next name as
    // well.
    if (::GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  ADD_FAILURE() << "no folder could be made: " << m_path << " (error " << ::GetLastError() << ")";
}

TestFolder::~TestFolder() {
  if (m_made) RemoveTree(Wide(m_path));
}

void TestFolder::Write(const std::string& name, const std::string& content) const {
  HANDLE file = ::CreateFileW(Wide(*this / name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  // On failure this returns from Write at once, so the invalid handle is never used.
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << name << " (error " << ::GetLastError() << ")";
  DWORD written = 0;
  EXPECT_TRUE(
      ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
      written == content.size())
      << name;
  ::CloseHandle(file);
}

std::string TestFolder::Read(const std::string& name) const { return ReadBytes(*this / name); }

void TestFolder::MakeFolder(const std::string& name) const {
  EXPECT_TRUE(::CreateDirectoryW(Wide(*this / name).c_str(), nullptr))
      << name << " (error " << ::GetLastError() << ")";
}

void TestFolder::CopyBuilt(const std::string& program, const std::string& as) const {
  // An empty second name keeps the program's own, and FALSE lets the copy replace an existing
  // file.
  EXPECT_TRUE(::CopyFileW(Wide(OwnDirectory() + "\\" + program).c_str(),
                          Wide(*this / (as.empty() ? program : as)).c_str(), FALSE))
      << program;
}

// Returns bare names, not paths, and leaves out subfolders and what they hold.
std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> files;
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileW(Wide(folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      files.insert(Utf8(found.cFileName));
    }
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return files;
}

std::vector<ProbeRecord> ReadProbeLog(const std::string& path) {
  std::istringstream file(ReadBytes(path));
  std::vector<ProbeRecord> records;
  std::map<std::string, std::size_t> byProcess;
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    std::string kind, process;
    words >> kind >> process;
    // The 2 counts the spaces after kind and process: in "cmdline 42 a b" the value starts at 7 +
    // 2 + 2 = 11, giving "a b" with its inner spaces kept.
    const std::size_t valueAt = kind.size() + process.size() + 2;
    const std::string value = line.size() > valueAt ? line.substr(valueAt) : "";
    if (kind == "start") {
      // An index stays valid when the vector grows. A reused process id is pointed at its newest
      // record, so later lines no longer touch the earlier one.
      byProcess[process] = records.size();
      records.emplace_back();
    } else if (byProcess.count(process) != 0) {
      ProbeRecord& record = records[byProcess[process]];
      if (kind == "cmdline") record.commandLine = value;
      if (kind == "cwd") record.directory = value;
      if (kind == "exe") record.program = value;
      if (kind == "end") record.ended = true;
    }
  }
  return records;
}

}  // namespace launchor::testing
