#include "platform/posix/posix_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace launchor::posix {

namespace {

// Descriptor 0 is a valid one, but handle 0 reports failure, so handles are shifted by one:
// descriptor 7 is handle 8.
int AsDescriptor(FileHandle file) { return static_cast<int>(file) - 1; }
FileHandle FromDescriptor(int descriptor) { return static_cast<FileHandle>(descriptor) + 1; }

// "/a/b" gives "/a", "/a" gives "/" and a bare "a" gives ".".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// A single write may take only part of the data, or be interrupted before it takes a byte, so the
// rest is offered again until none is left.
bool WriteAll(int descriptor, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(descriptor, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool FileSystem::ReadFile(const std::string& path, std::string& content) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  std::string text;
  char buffer[65536];
  ssize_t read = 0;
  while ((read = ::read(descriptor, buffer, sizeof(buffer))) != 0) {
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) break;
    text.append(buffer, static_cast<std::size_t>(read));
  }
  ::close(descriptor);
  // A failed read leaves the caller's content as it was.
  if (read < 0) return false;
  content = std::move(text);
  return true;
}

bool FileSystem::FileExists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool FileSystem::Stamp(const std::string& path, FileStamp& stamp) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  stamp.size = static_cast<std::uint64_t>(status.st_size);
  // One count of nanoseconds: 2 s and 5 ns give 2000000005.
  stamp.writeTime = static_cast<std::uint64_t>(status.st_mtim.tv_sec) * 1000000000u +
                    static_cast<std::uint64_t>(status.st_mtim.tv_nsec);
  return true;
}

FileHandle FileSystem::CreateTempFileBeside(const std::string& path, std::string& tempPath) {
  std::string name = FolderOf(path) + "/.lnrXXXXXX";
  // mkostemp writes the chosen name over the six X, so it needs a writable, NUL-terminated copy.
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int descriptor = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (descriptor < 0) return 0;
  tempPath = buffer.data();
  return FromDescriptor(descriptor);
}

bool FileSystem::Write(FileHandle file, std::string_view data) {
  return WriteAll(AsDescriptor(file), data);
}

bool FileSystem::Flush(FileHandle file) { return ::fsync(AsDescriptor(file)) == 0; }

bool FileSystem::Close(FileHandle file) { return ::close(AsDescriptor(file)) == 0; }

bool FileSystem::Replace(const std::string& from, const std::string& to) {
  // A file nobody may write is never replaced, as on Windows, where it is read-only.
  struct stat status {};
  // A rename asks for write permission on the folder only, so the target's own mode must be tested
  // here. A missing target passes.
  if (::stat(to.c_str(), &status) == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    return false;
  }
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  // The swap itself reaches the disk with its folder.
  const int folder = ::open(FolderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The rename is already done, so a folder that cannot be opened or synced does not make the
  // result false.
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

bool FileSystem::Copy(const std::string& from, const std::string& to) {
  std::string content;
  if (!ReadFile(from, content)) return false;
  const int descriptor = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) return false;
  const bool written = WriteAll(descriptor, content);
  return ::close(descriptor) == 0 && written;
}

void FileSystem::Remove(const std::string& path) { ::unlink(path.c_str()); }

unsigned FileSystem::DriveType(const std::string&) { return kDriveFixed; }

std::string FileSystem::Latin1::FromCodePage(std::string_view bytes) {
  std::u16string text(bytes.begin(), bytes.end());
  // The cast stops a signed char from being sign-extended: byte 0xE9 must become U+00E9, not
  // U+FFE9.
  for (std::size_t i = 0; i < bytes.size(); ++i) text[i] = static_cast<unsigned char>(bytes[i]);
  return Utf8FromUtf16(text);
}

std::optional<std::string> FileSystem::Latin1::ToCodePage(std::string_view text) {
  // With no form for other text, EncodeFileText falls back to UTF-8.
  if (IsAscii(text)) return std::string(text);
  return std::nullopt;
}

}  // namespace launchor::posix
