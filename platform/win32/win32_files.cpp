#include <windows.h>

#include <vector>

#include "platform/win32/win32_platform.hpp"

namespace launchor::win32 {

namespace {
HANDLE AsHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
}  // namespace

bool FileSystem::ReadFile(const std::string& path, std::string& content) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string text;
  char buffer[65536];
  DWORD read = 0;
  bool ok = true;
  while ((ok = ::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) != FALSE) && read > 0) {
    text.append(buffer, read);
  }
  ::CloseHandle(file);
  if (ok) content = std::move(text);
  return ok;
}

bool FileSystem::FileExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

FileHandle FileSystem::CreateTempFileBeside(const std::string& path, std::string& tempPath) {
  const std::size_t delimiter = path.find_last_of("\\:");
  const std::string folder = delimiter == std::string::npos ? "." : path.substr(0, delimiter + 1);
  char name[MAX_PATH + 1] = {};
  if (folder.size() > MAX_PATH - 14 || ::GetTempFileNameA(folder.c_str(), "lnr", 0, name) == 0) {
    return 0;
  }
  HANDLE file =
      ::CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ::DeleteFileA(name);
    return 0;
  }
  tempPath = name;
  return reinterpret_cast<FileHandle>(file);
}

bool FileSystem::Write(FileHandle file, std::string_view data) {
  DWORD written = 0;
  return ::WriteFile(AsHandle(file), data.data(), static_cast<DWORD>(data.size()), &written,
                     nullptr) != FALSE &&
         written == data.size();
}

bool FileSystem::Flush(FileHandle file) { return ::FlushFileBuffers(AsHandle(file)) != FALSE; }

bool FileSystem::Close(FileHandle file) { return ::CloseHandle(AsHandle(file)) != FALSE; }

bool FileSystem::Replace(const std::string& from, const std::string& to) {
  // A read-only tree file is never replaced, as creating it anew would fail.
  const DWORD attributes = ::GetFileAttributesA(to.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return false;
  }
  return ::MoveFileExA(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

bool FileSystem::CopyFile(const std::string& from, const std::string& to) {
  return ::CopyFileA(from.c_str(), to.c_str(), FALSE) != FALSE;
}

void FileSystem::DeleteFile(const std::string& path) { ::DeleteFileA(path.c_str()); }

unsigned FileSystem::DriveType(const std::string& root) { return ::GetDriveTypeA(root.c_str()); }

unsigned Registry::MajorVersion() { return LOBYTE(LOWORD(::GetVersion())); }

bool Registry::OpenCurrentUserKey(const std::string& subKey, RegistryKey& key) {
  HKEY opened = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_QUERY_VALUE, &opened) !=
      ERROR_SUCCESS) {
    return false;
  }
  key = reinterpret_cast<RegistryKey>(opened);
  return true;
}

bool Registry::QueryValue(RegistryKey key, const std::string& name, std::uint32_t& type, char* data,
                          std::uint32_t& size) {
  DWORD valueType = 0;
  DWORD valueSize = size;
  const LONG result = ::RegQueryValueExA(reinterpret_cast<HKEY>(key), name.c_str(), nullptr,
                                         &valueType, reinterpret_cast<BYTE*>(data), &valueSize);
  type = valueType;
  size = valueSize;
  return result == ERROR_SUCCESS;
}

void Registry::CloseKey(RegistryKey key) { ::RegCloseKey(reinterpret_cast<HKEY>(key)); }

std::string ExecutablePath() {
  std::vector<char> path(MAX_PATH);
  while (true) {
    const DWORD length =
        ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) return std::string(path.data(), length);
    path.resize(path.size() * 2);
  }
}

std::string CommandLine() { return ::GetCommandLineA(); }

}  // namespace launchor::win32
