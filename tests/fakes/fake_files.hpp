#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fakes/fake_code_page.hpp"
#include "platform/files.hpp"
#include "platform/registry.hpp"

namespace launchor::fakes {

// Files in memory, with the faults a real disk has: read-only files and folders, files held
// open by another program, a disk that fills up.
class FakeFileSystem final : public IFileSystem {
 public:
  std::map<std::string, std::string> files;
  std::set<std::string> unreadable;       // cannot be opened
  std::set<std::string> readOnlyFiles;    // cannot be replaced
  std::set<std::string> readOnlyFolders;  // nothing can be created in them
  std::size_t freeBytes = SIZE_MAX;       // what the disk still takes
  std::map<std::string, unsigned> driveTypes;
  int writes = 0;
  Windows1252 codePage;  // the code page of a Western Windows

  bool ReadFile(const std::string& path, std::string& content) override {
    const auto found = files.find(path);
    if (found == files.end() || unreadable.count(path) != 0) return false;
    content = found->second;
    return true;
  }
  bool FileExists(const std::string& path) override { return files.count(path) != 0; }
  // A file's write time is its content's, moved on by a touch: the same bytes written again.
  std::map<std::string, int> touches;
  bool Stamp(const std::string& path, FileStamp& stamp) override {
    const auto found = files.find(path);
    if (found == files.end()) return false;
    stamp = {found->second.size(),
             std::hash<std::string>{}(found->second) + static_cast<std::uint64_t>(touches[path])};
    return true;
  }
  FileHandle CreateTempFileBeside(const std::string& path, std::string& tempPath) override {
    const std::string folder = path.substr(0, path.find_last_of('\\') + 1);
    if (readOnlyFolders.count(folder) != 0) return 0;
    tempPath = folder + "~lnr" + std::to_string(++m_temps) + ".tmp";
    files[tempPath];
    m_open[++m_handles] = tempPath;
    return m_handles;
  }
  bool Write(FileHandle file, std::string_view data) override {
    ++writes;
    if (data.size() > freeBytes) return false;
    freeBytes -= data.size();
    files[m_open.at(file)] += data;
    return true;
  }
  bool Flush(FileHandle) override { return true; }
  bool Close(FileHandle file) override { return m_open.erase(file) == 1; }
  bool Replace(const std::string& from, const std::string& to) override {
    if (readOnlyFiles.count(to) != 0) return false;
    files[to] = files.at(from);
    files.erase(from);
    return true;
  }
  bool CopyFile(const std::string& from, const std::string& to) override {
    if (files.count(from) == 0 || unreadable.count(from) != 0 || readOnlyFiles.count(to) != 0 ||
        readOnlyFolders.count(to.substr(0, to.find_last_of('\\') + 1)) != 0) {
      return false;
    }
    files[to] = files[from];
    return true;
  }
  void DeleteFile(const std::string& path) override { files.erase(path); }
  unsigned DriveType(const std::string& root) override {
    const auto found = driveTypes.find(root);
    return found == driveTypes.end() ? 3 : found->second;
  }
  ICodePage& CodePage() override { return codePage; }

 private:
  std::map<FileHandle, std::string> m_open;
  FileHandle m_handles = 0;
  int m_temps = 0;
};

// A registry of values under the current user; a value can change its size between two reads.
class FakeRegistry final : public IRegistry {
 public:
  struct Value {
    std::uint32_t type;
    std::string data;  // the stored bytes, terminating NUL included where there is one
  };
  unsigned majorVersion = 6;
  std::map<std::string, std::map<std::string, Value>> keys;
  std::string grownOnSecondRead;  // the data a second read finds, when not empty
  std::vector<RegistryKey> openKeys;

  unsigned MajorVersion() override { return majorVersion; }
  bool OpenCurrentUserKey(const std::string& subKey, RegistryKey& key) override {
    const auto found = keys.find(subKey);
    if (found == keys.end()) return false;
    m_names.push_back(subKey);
    key = m_names.size();
    openKeys.push_back(key);
    return true;
  }
  bool QueryValue(RegistryKey key, const std::string& name, std::uint32_t& type, char* data,
                  std::uint32_t& size) override {
    auto& values = keys.at(m_names.at(key - 1));
    const auto found = values.find(name);
    if (found == values.end()) return false;
    if (data != nullptr && !grownOnSecondRead.empty()) {
      found->second.data = grownOnSecondRead;
      grownOnSecondRead.clear();
    }
    const std::string& stored = found->second.data;
    type = found->second.type;
    if (data == nullptr) {
      size = static_cast<std::uint32_t>(stored.size());
      return true;
    }
    if (stored.size() > size) {
      size = static_cast<std::uint32_t>(stored.size());
      return false;  // more data than the buffer takes
    }
    stored.copy(data, stored.size());
    size = static_cast<std::uint32_t>(stored.size());
    return true;
  }
  void CloseKey(RegistryKey key) override { std::erase(openKeys, key); }

  // The Run key, and the faults of a policy or a full hive. Every change is logged.
  std::map<std::string, std::string> logonStarts;
  bool logonStartsReadable = true;
  bool logonStartsWritable = true;
  std::vector<std::string> logonChanges;
  bool ReadLogonStarts(std::map<std::string, std::string>& starts) override {
    if (!logonStartsReadable) return false;
    starts = logonStarts;
    return true;
  }
  bool WriteLogonStart(const std::string& name, const std::string& commandLine) override {
    logonChanges.push_back("write " + name + " = " + commandLine);
    if (!logonStartsWritable) return false;
    logonStarts[name] = commandLine;
    return true;
  }
  bool RemoveLogonStart(const std::string& name) override {
    logonChanges.push_back("remove " + name);
    if (!logonStartsWritable) return false;
    logonStarts.erase(name);
    return true;
  }

 private:
  std::vector<std::string> m_names;
};

}  // namespace launchor::fakes
