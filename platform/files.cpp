#include "platform/files.hpp"

#include "platform/exceptions.hpp"
#include "platform/format.hpp"

namespace launchor {

void WriteFileReplacing(IFileSystem& files, const std::string& path,
                        const std::function<void(const FileWriter& write)>& produce) {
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
    files.DeleteFile(tempPath);
    throw;
  }
  written = written && files.Flush(file);
  written = files.Close(file) && written;
  if (!written) {
    files.DeleteFile(tempPath);
    throw EWriteError("Stream write error");
  }
  if (!files.Replace(tempPath, path)) {
    files.DeleteFile(tempPath);
    throw EFCreateError(Format("Cannot create file %s", {path}));
  }
}

}  // namespace launchor
