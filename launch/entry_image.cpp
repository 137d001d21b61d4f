#include "launch/entry_image.hpp"

#include "launch/entry_syntax.hpp"
#include "platform/text.hpp"

namespace launchor {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "C:\..." on a fixed disk: a look there answers at once. A network path, a removable or absent
// drive may keep a look waiting, and a name with variables or without a drive is found by the
// shell at the start.
bool OnLocalDisk(const std::string& target, IFileSystem& files, KnownDrives& drives) {
  if (target.size() < 3 || !IsLetter(target[0]) || target[1] != ':' || target[2] != '\\' ||
      target.find('%') != std::string::npos) {
    return false;
  }
  const unsigned type = drives.Kind(target.substr(0, 3), files);
  return type == kDriveFixed || type == kDriveRamDisk;
}

}  // namespace

unsigned KnownDrives::Kind(const std::string& root, IFileSystem& files) {
  const std::string drive = UpperCase(root);
  const auto known = m_kinds.find(drive);
  if (known != m_kinds.end()) return known->second;
  const unsigned kind = files.DriveType(root);
  m_kinds.emplace(drive, kind);
  return kind;
}

bool IsWebAddress(std::string_view target) {
  if (target.size() > 4 && SameText(target.substr(0, 4), "www.")) return true;
  const std::size_t scheme = target.find("://");
  if (scheme == std::string_view::npos || scheme < 2) return false;
  for (const char c : target.substr(0, scheme)) {
    if (!IsLetter(c)) return false;
  }
  return true;
}

namespace {

std::string TargetKey(std::string_view written) {
  std::string target = Trim(written);
  if (target.size() >= 2 && target.front() == '"') {
    const std::size_t close = target.find('"', 1);
    target = Trim(target.substr(1, close == std::string::npos ? std::string::npos : close - 1));
  }
  return target;
}

}  // namespace

std::string EntryTarget(std::string_view line, const TargetPaths* paths) {
  const LaunchRequest request = ParseEntry(line);
  if (request.IsSubstitution) return kSubstitutionImageKey;
  return TargetKey(paths != nullptr ? paths->Target(request.Target) : request.Target);
}

std::string EntryImageKey(std::string_view line) { return EntryTarget(line, nullptr); }

std::string EntryImageKey(std::string_view line, const TargetPaths& paths) {
  return EntryTarget(line, &paths);
}

std::string NodeImageKey(std::size_t level, std::string_view text, bool expanded,
                         const TargetPaths& paths) {
  if (level == 0) return expanded ? kOpenGroupImageKey : kGroupImageKey;
  return EntryImageKey(text, paths);
}

std::string EntryHint(std::size_t level, std::string_view text, const KnownImage& known,
                      const TargetPaths& paths) {
  if (level == 0) return {};
  const std::string target = EntryImageKey(text, paths);
  const std::optional<ShellImage> image = known(target);
  return image && image->missing ? "Target not found: " + target : std::string();
}

ShellImage LookUpImage(const std::string& key, IShell& shell, IFileSystem& files,
                       KnownDrives& drives) {
  StockImage stock = StockImage::Document;
  if (key == kGroupImageKey) {
    stock = StockImage::Folder;
  } else if (key == kOpenGroupImageKey) {
    stock = StockImage::FolderOpen;
  } else if (key == kSubstitutionImageKey) {
    stock = StockImage::Drive;
  } else if (IsWebAddress(key)) {
    stock = StockImage::WebAddress;
  } else if (!key.empty() && !OnLocalDisk(key, files, drives)) {
    return {shell.TypeImage(key)};
  } else if (!key.empty()) {
    const int index = shell.FileImage(key);
    if (index >= 0) return {index};
    return {shell.StockImageIndex(StockImage::Warning), true};
  }
  return {shell.StockImageIndex(stock)};
}

}  // namespace launchor
