#pragma once

#include <string>

#include "platform/files.hpp"

// The file services on POSIX systems: the Linux edition's, and the native tests' real disk.
namespace launchor::posix {

class FileSystem final : public IFileSystem {
 public:
  bool ReadFile(const std::string& path, std::string& content) override;
  bool FileExists(const std::string& path) override;
  bool Stamp(const std::string& path, FileStamp& stamp) override;
  FileHandle CreateTempFileBeside(const std::string& path, std::string& tempPath) override;
  bool Write(FileHandle file, std::string_view data) override;
  bool Flush(FileHandle file) override;
  bool Close(FileHandle file) override;
  bool Replace(const std::string& from, const std::string& to) override;
  bool CopyFile(const std::string& from, const std::string& to) override;
  void DeleteFile(const std::string& path) override;
  // There are no drive types here: every file lies on a fixed disk.
  unsigned DriveType(const std::string& root) override;
  ICodePage& CodePage() override { return m_codePage; }

 private:
  // Files here are UTF-8; a file that is not is read as Latin-1, and nothing is written in it.
  class Latin1 final : public ICodePage {
   public:
    std::string FromCodePage(std::string_view bytes) override;
    std::optional<std::string> ToCodePage(std::string_view text) override;
  } m_codePage;
};

}  // namespace launchor::posix
