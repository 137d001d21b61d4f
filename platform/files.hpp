#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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

// What a read that the program decides on found.
enum class FileRead {
  Whole,         // the file, read while no other program wrote it
  Failed,        // it cannot be opened or read
  BeingWritten,  // another program writes it: what stands there may be half of a version
};

class IFileSystem {
 public:
  virtual ~IFileSystem() = default;
  // Reads the whole file; false when it cannot be opened or read. The file is opened sharing
  // reading, writing and deletion with other programs (an indexer, a virus scanner or a sync
  // client may hold it), and one held by another program that shares less is tried again for a
  // moment before the read counts as failed.
  virtual bool ReadFile(const std::string& path, std::string& content) = 0;
  // Reads the whole file as ReadFile does, but takes it only while no other program writes it:
  // opened sharing reading and deletion and not writing, so that no writer can begin meanwhile,
  // and tried again for a moment while a writer holds it. A file that a writer still holds then
  // is BeingWritten.
  virtual FileRead ReadUnwritten(const std::string& path, std::string& content) {
    return ReadFile(path, content) ? FileRead::Whole : FileRead::Failed;
  }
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
  // Replaces as Replace does, once to is checked at the swap itself against the version last
  // seen (its stamp, or none when there was no file), while no other program can write it: when
  // it holds another version, keepOther is called first, with to still held, and may raise to
  // stop the swap.
  virtual bool ReplaceSeen(const std::string& from, const std::string& to,
                           const std::optional<FileStamp>& seen,
                           const std::function<void()>& keepOther) {
    FileStamp now;
    const bool there = Stamp(to, now);
    if (there && (!seen || now != *seen)) keepOther();
    return Replace(from, to);
  }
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
// Where seen is given, the swap is ReplaceSeen's, checked against that version.
struct SeenVersion {
  std::optional<FileStamp> stamp;  // none: there was no file
  std::function<void()> keepOther;
};
using FileWriter = std::function<void(std::string_view piece)>;
void WriteFileReplacing(IFileSystem& files, const std::string& path,
                        const std::function<void(const FileWriter& write)>& produce,
                        const SeenVersion* seen = nullptr);

// A tree file, list file or keys file as UTF-8 text, whichever form it was written in
// (DecodeFileText), and where encoding is given, that form, for the file's next write; false when
// it cannot be opened or read.
bool ReadTextFile(IFileSystem& files, const std::string& path, std::string& text,
                  TextEncoding* encoding = nullptr);

// Reads such a file as ReadTextFile does, through ReadUnwritten: a file that another program is
// writing gives no text. Where notText is given, it is told whether the bytes hold what no text
// holds (HoldsBytesNoTextHolds), which a save would lose.
FileRead ReadTextFileUnwritten(IFileSystem& files, const std::string& path, std::string& text,
                               TextEncoding* encoding = nullptr, bool* notText = nullptr);

// Hands such a file's text to use, in UTF-8 whichever form the file has, read in place where it
// can be (a file in UTF-16 is converted first); false when it cannot be opened or read.
bool UseTextFile(IFileSystem& files, const std::string& path,
                 const std::function<void(std::string_view text)>& use,
                 TextEncoding* encoding = nullptr);

// Writes a text file as WriteFileReplacing does, in the encoding given (EncodeFileText): the one
// it was read in, or for a file the program makes, the form EncodeFileText chooses. A piece a
// line.
void WriteTextFileReplacing(IFileSystem& files, const std::string& path, std::string_view text,
                            TextEncoding encoding = TextEncoding::CodePage,
                            const SeenVersion* seen = nullptr);

}  // namespace launchor
