#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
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
  std::vector<std::string> driveTypesAsked;  // each root DriveType was asked for, in order
  int writes = 0;
  Windows1252 codePage;  // the code page of a Western Windows

  bool ReadFile(const std::string& path, std::string& content) override {
    const auto found = files.find(path);
    if (found == files.end() || unreadable.count(path) != 0) return false;
    content = found->second;
    return true;
  }
  // Files that another program has open for writing: a read that shares writing reads on, one
  // that decides on what it reads finds them being written.
  std::set<std::string> beingWritten;
  FileRead ReadUnwritten(const std::string& path, std::string& content) override {
    if (beingWritten.count(path) != 0) return FileRead::BeingWritten;
    return ReadFile(path, content) ? FileRead::Whole : FileRead::Failed;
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
  // Every version a replace put in place, by path: the program's own writes.
  std::map<std::string, std::set<std::string>> replacedWith;
  bool Replace(const std::string& from, const std::string& to) override {
    if (readOnlyFiles.count(to) != 0) return false;
    files[to] = files.at(from);
    replacedWith[to].insert(files[to]);
    files.erase(from);
    return true;
  }
  // Another program that writes the file after the save looked at it and before its swap: run
  // once, at the next checked swap.
  std::function<void()> beforeSwap;
  bool ReplaceSeen(const std::string& from, const std::string& to,
                   const std::optional<FileStamp>& seen,
                   const std::function<void()>& keepOther) override {
    if (beforeSwap) std::exchange(beforeSwap, nullptr)();
    return IFileSystem::ReplaceSeen(from, to, seen, keepOther);
  }
  bool Copy(const std::string& from, const std::string& to) override {
    if (files.count(from) == 0 || unreadable.count(from) != 0 || readOnlyFiles.count(to) != 0 ||
        readOnlyFolders.count(to.substr(0, to.find_last_of('\\') + 1)) != 0) {
      return false;
    }
    files[to] = files[from];
    return true;
  }
  void Remove(const std::string& path) override { files.erase(path); }
  unsigned DriveType(const std::string& root) override {
    driveTypesAsked.push_back(root);
    const auto found = driveTypes.find(root);
    return found == driveTypes.end() ? 3 : found->second;
  }
  ICodePage& CodePage() override { return codePage; }

 private:
  std::map<FileHandle, std::string> m_open;
  FileHandle m_handles = 0;
  int m_temps = 0;
};

// The current user's Run key, with the faults of a policy or a full hive. Every change is logged.
class FakeRegistry final : public IRegistry {
 public:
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
};

}  // namespace launchor::fakes
