#pragma once

#include <string>

#include "platform/files.hpp"

// The file services on POSIX systems: the Linux edition's, and the native tests' real disk.
namespace launchor::posix {

class FileSystem final : public IFileSystem {
 public:
  bool ReadFile(const std::string& path, std::string& content) override;
  bool FileExists(const std::string& path) override;
  FileHandle CreateTempFileBeside(const std::string& path, std::string& tempPath) override;
  bool Write(FileHandle file, std::string_view data) override;
  bool Flush(FileHandle file) override;
  bool Close(FileHandle file) override;
  bool Replace(const std::string& from, const std::string& to) override;
  bool CopyFile(const std::string& from, const std::string& to) override;
  void DeleteFile(const std::string& path) override;
  // There are no drive types here: every file lies on a fixed disk.
  unsigned DriveType(const std::string& root) override;
};

}  // namespace launchor::posix
