#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/unicode.hpp"

// The file services of the tree file and the list file.
namespace launchor {

using FileHandle = std::uintptr_t;  // 0 is none

inline constexpr unsigned kDriveFixed = 3;
inline constexpr unsigned kDriveCdrom = 5;
inline constexpr unsigned kDriveRamDisk = 6;

// What tells one version of a file from the next without reading it: its size and the time it
// was last written, in the system's own units.
struct FileStamp {
  std::uint64_t size = 0;
  std::uint64_t writeTime = 0;
  bool operator==(const FileStamp&) const = default;
};

class IFileSystem {
 public:
  virtual ~IFileSystem() = default;
  // Reads the whole file; false when it cannot be opened or read. The file is opened sharing
  // reading, writing and deletion with other programs (an indexer, a virus scanner or a sync
  // client may hold it), and one held by another program that shares less is tried again for a
  // moment before the read counts as failed.
  virtual bool ReadFile(const std::string& path, std::string& content) = 0;
  // True for an existing file; a directory does not count.
  virtual bool FileExists(const std::string& path) = 0;
  // The stamp of an existing file; false when there is none or it cannot be asked.
  virtual bool Stamp(const std::string& path, FileStamp& stamp) = 0;
  // Creates a new, empty file of a unique name in the folder that holds path, open for writing
  // without sharing; 0 when none can be created there.
  virtual FileHandle CreateTempFileBeside(const std::string& path, std::string& tempPath) = 0;
  virtual bool Write(FileHandle file, std::string_view data) = 0;
  // Forces what was written to the disk.
  virtual bool Flush(FileHandle file) = 0;
  virtual bool Close(FileHandle file) = 0;
  // Puts from in the place of to in one step, replacing to if it exists; tried again for a
  // moment while another program holds to.
  virtual bool Replace(const std::string& from, const std::string& to) = 0;
  virtual bool Copy(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& path) = 0;
  // The type of the drive whose root is given ("C:\"), as GetDriveType tells it.
  virtual unsigned DriveType(const std::string& root) = 0;
  // The 8-bit code page of the files older copies wrote and other 8-bit programs write.
  virtual ICodePage& CodePage() = 0;
  // Hands the whole file's bytes to use, opened as ReadFile opens it while use runs; false when
  // it cannot be opened or read. Where the system can map a file, the bytes are read in place
  // rather than copied.
  virtual bool UseFileBytes(const std::string& path,
                            const std::function<void(std::string_view bytes)>& use) {
    std::string content;
    if (!ReadFile(path, content)) return false;
    use(content);
    return true;
  }
};

// Writes a file anew through a new file beside it, swapped in at the end, so that the old file
// stays whole whatever fails. produce hands its pieces to the writer it is given; after a failed
// write the further pieces are dropped. Raises EFCreateError ("Cannot create file %s") when the
// new file cannot be made or swapped in, and EWriteError ("Stream write error") when writing it
// fails part-way; no temporary file is left behind.
using FileWriter = std::function<void(std::string_view piece)>;
void WriteFileReplacing(IFileSystem& files, const std::string& path,
                        const std::function<void(const FileWriter& write)>& produce);

// A tree file, list file or keys file as UTF-8 text, whichever form it was written in
// (DecodeFileText), and where encoding is given, that form, for the file's next write; false when
// it cannot be opened or read.
bool ReadTextFile(IFileSystem& files, const std::string& path, std::string& text,
                  TextEncoding* encoding = nullptr);

// Hands such a file's text to use, in UTF-8 whichever form the file has, read in place where it
// can be (a file in UTF-16 is converted first); false when it cannot be opened or read.
bool UseTextFile(IFileSystem& files, const std::string& path,
                 const std::function<void(std::string_view text)>& use,
                 TextEncoding* encoding = nullptr);

// Writes a text file as WriteFileReplacing does, in the encoding given (EncodeFileText): the one
// it was read in, or for a file the program makes, the form EncodeFileText chooses. A piece a
// line.
void WriteTextFileReplacing(IFileSystem& files, const std::string& path, std::string_view text,
                            TextEncoding encoding = TextEncoding::CodePage);

}  // namespace launchor
