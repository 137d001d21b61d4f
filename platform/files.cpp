#include "platform/files.hpp"

#include <algorithm>

#include "platform/exceptions.hpp"
#include "platform/format.hpp"

namespace launchor {

void WriteFileReplacing(IFileSystem& files, const std::string& path,
                        const std::function<void(const FileWriter& write)>& produce,
                        const SeenVersion* seen) {
  std::string tempPath;
  const FileHandle file = files.CreateTempFileBeside(path, tempPath);
  if (file == 0) throw EFCreateError(Format("Cannot create file %s", {path}));
  bool written = true;
  try {
    produce([&](std::string_view piece) {
      if (written) written = files.Write(file, piece);
    });
  } catch (...) {
    files.Close(file);
    files.Remove(tempPath);
    throw;
  }
  written = written && files.Flush(file);
  written = files.Close(file) && written;
  if (!written) {
    files.Remove(tempPath);
    throw EWriteError("Stream write error");
  }
  bool replaced = false;
  try {
    replaced = seen == nullptr ? files.Replace(tempPath, path)
                               : files.ReplaceSeen(tempPath, path, seen->stamp, seen->keepOther);
  } catch (...) {
    files.Remove(tempPath);
    throw;
  }
  if (!replaced) {
    files.Remove(tempPath);
    throw EFCreateError(Format("Cannot create file %s", {path}));
  }
}

bool ReadTextFile(IFileSystem& files, const std::string& path, std::string& text,
                  TextEncoding* encoding) {
  std::string bytes;
  if (!files.ReadFile(path, bytes)) return false;
  text = DecodeFileText(std::move(bytes), files.CodePage(), encoding);
  return true;
}

FileRead ReadTextFileUnwritten(IFileSystem& files, const std::string& path, std::string& text,
                               TextEncoding* encoding, bool* notText) {
  std::string bytes;
  const FileRead read = files.ReadUnwritten(path, bytes);
  if (read != FileRead::Whole) return read;
  if (notText != nullptr) *notText = HoldsBytesNoTextHolds(bytes);
  text = DecodeFileText(std::move(bytes), files.CodePage(), encoding);
  return read;
}

bool UseTextFile(IFileSystem& files, const std::string& path,
                 const std::function<void(std::string_view text)>& use, TextEncoding* encoding) {
  return files.UseFileBytes(path, [&](std::string_view bytes) {
    std::string converted;
    use(DecodeFileText(bytes, files.CodePage(), converted, encoding));
  });
}

void WriteTextFileReplacing(IFileSystem& files, const std::string& path, std::string_view text,
                            TextEncoding encoding, const SeenVersion* seen) {
  const std::string bytes = EncodeFileText(text, files.CodePage(), encoding);
  WriteFileReplacing(
      files, path,
      [&](const FileWriter& write) {
        // A piece a line, so that a big file is handed to the disk as it was produced.
        std::size_t start = 0;
        while (start < bytes.size()) {
          const std::size_t end = std::min(bytes.find('\n', start), bytes.size() - 1) + 1;
          write(std::string_view(bytes).substr(start, end - start));
          start = end;
        }
      },
      seen);
}

}  // namespace launchor
