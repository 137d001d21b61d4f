/*
 * Splits a multiple-selection buffer into full paths, and runs the open dialog, keeping its
 * outcome in the fields.
 */
#include "ui/dialogs.hpp"

namespace launchor {

namespace {

bool IsFullPath(std::string_view name) {
  return name.find(':') != std::string_view::npos || name.starts_with("\\\\");
}

}  // namespace

std::vector<std::string> SplitSelection(std::string_view buffer) {
  std::vector<std::string> files;
  for (std::size_t start = 0; start < buffer.size();) {
    const std::size_t end = std::min(buffer.find('\0', start), buffer.size());
    // An empty string ends the list; the rest of the buffer is not read.
    if (end == start) break;
    files.emplace_back(buffer.substr(start, end - start));
    start = end + 1;
  }
  if (files.size() <= 1) return files;
  std::string folder = std::move(files.front());
  files.erase(files.begin());
  // A drive's root already ends in a backslash: "C:\" and "a.txt" give "C:\a.txt".
  if (!folder.ends_with('\\')) folder += '\\';
  for (std::string& file : files) {
    if (!IsFullPath(file)) file.insert(0, folder);
  }
  return files;
}

bool OpenDialog::Execute(NativeHandle owner) {
  Files.clear();
  const OpenDialogSetup setup{Filter, FileName, InitialDir, Title, Options};
  if (!m_dialogs.OpenFiles(owner, setup, Files)) {
    Files.clear();
    return false;
  }
  // After a cancel FileName keeps its earlier value.
  if (!Files.empty()) FileName = Files.front();
  return !Files.empty();
}

}  // namespace launchor
