/*
 * Splits the text of a multiple selection into full paths, and runs the file-open dialog from the
 * component's fields, bringing the choice back into Files and FileName.
 */
#include "ui/dialogs.hpp"

namespace launchor {

namespace {

bool IsFullPath(std::string_view name) {
  return name.find(':') != std::string_view::npos || name.starts_with("\\\\");
}

}  // namespace

std::vector<std::string> SplitSelection(std::string_view buffer) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0; start < buffer.size();) {
    const std::size_t end = std::min(buffer.find('\0', start), buffer.size());
    // An empty string ends the list, whatever follows it.
    if (end == start) break;
    parts.push_back(buffer.substr(start, end - start));
    start = end + 1;
  }
  if (parts.size() <= 1) return {parts.begin(), parts.end()};
  std::string folder(parts.front());
  // A drive root already ends in a backslash; "C:\docs" gets one before the name.
  if (!folder.ends_with('\\')) folder += '\\';
  std::vector<std::string> files;
  files.reserve(parts.size() - 1);
  for (std::size_t i = 1; i < parts.size(); ++i) {
    files.push_back(IsFullPath(parts[i]) ? std::string(parts[i]) : folder + std::string(parts[i]));
  }
  return files;
}

bool OpenDialog::Execute(NativeHandle owner) {
  Files.clear();
  const OpenDialogSetup setup{Filter, FileName, InitialDir, Title, Options};
  if (!m_dialogs.OpenFiles(owner, setup, Files)) {
    // Drops names a failed call may have left.
    Files.clear();
    return false;
  }
  if (!Files.empty()) FileName = Files.front();
  return !Files.empty();
}

}  // namespace launchor
