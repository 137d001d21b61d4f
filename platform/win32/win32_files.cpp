/*
 * Carries out file, code page and registry requests through the Win32 wide-character calls,
 * turning UTF-8 into UTF-16 with Wide on the way in and back with Utf8 on the way out. A file is
 * saved by writing, flushing and closing a temporary file beside it, which Replace then moves over
 * the target. Registry values are read with a key the caller opens and closes, while the
 * logon-start methods each hold their own RunKey for the length of the call. Failures are reported
 * as false, 0 or no value, without the system's error code.
 */
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/win32/win32_platform.hpp"
#include "platform/win32/win32_text.hpp"

namespace launchor::win32 {

namespace {

HANDLE AsHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

// Reads an open file from where it stands to its end.
bool ReadOpenFile(HANDLE file, std::string& content) {
  // Read in place, in room for the whole file as its size tells it; a file that grows meanwhile
  // is read on into more room.
  LARGE_INTEGER size{};
  // The one spare byte leaves room for the read that finds the end: a 100-byte file fills 100 of
  // 101 bytes, and the next read returns 0 without the buffer growing. An empty file, one of 2 GiB
  // or more, or one of unknown size starts with 64 KiB.
  std::string text(::GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 31)
                       ? static_cast<std::size_t>(size.QuadPart) + 1
                       : std::size_t{65536},
                   '\0');
  std::size_t filled = 0;
  DWORD read = 0;
  bool ok = true;
  while (true) {
    // A read into no room would return 0 bytes and pass for the end of the file, so a full buffer
    // must grow first.
    if (filled == text.size()) text.resize(text.size() * 2);
    // The call takes its length as a DWORD, so one read asks for at most 1 GiB.
    const DWORD room = static_cast<DWORD>(std::min<std::size_t>(text.size() - filled, 1u << 30));
    ok = ::ReadFile(file, text.data() + filled, room, &read, nullptr) != FALSE;
    if (!ok || read == 0) break;
    filled += read;
  }
  text.resize(filled);
  // On failure the caller's content stays as it was.
  if (ok) content = std::move(text);
  return ok;
}

}  // namespace

bool FileSystem::ReadFile(const std::string& path, std::string& content) {
  // Share mode 0 keeps others from opening the file during the read, and makes this open fail
  // while someone else has it open for reading or writing.
  HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool ok = ReadOpenFile(file, content);
  ::CloseHandle(file);
  return ok;
}

bool FileSystem::UseFileBytes(const std::string& path,
                              const std::function<void(std::string_view bytes)>& use) {
  // Mapped, the file's pages come straight from the system's cache: a long tree file costs a
  // group run no copy, and far fewer page faults than memory of its own.
  struct Handles {
    HANDLE file = INVALID_HANDLE_VALUE;
    HANDLE mapping = nullptr;
    const void* view = nullptr;
    // Runs after use has returned or thrown, so the bytes handed to use are valid only during that
    // call. A failed file open is INVALID_HANDLE_VALUE, while a failed mapping or view is null,
    // hence the different tests.
    ~Handles() {
      if (view != nullptr) ::UnmapViewOfFile(view);
      if (mapping != nullptr) ::CloseHandle(mapping);
      if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
    }
  } handles;
  handles.file = ::CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handles.file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(handles.file, &size)) return false;
  // Windows refuses to map an empty file, so it is answered here with an empty view.
  if (size.QuadPart == 0) {
    use({});
    return true;
  }
  // Keeps the size within what the address space can hold, so the cast to size_t below loses
  // nothing in a 32-bit build.
  if (static_cast<unsigned long long>(size.QuadPart) > SIZE_MAX / 2) return false;
  handles.mapping = ::CreateFileMappingW(handles.file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (handles.mapping != nullptr) {
    handles.view = ::MapViewOfFile(handles.mapping, FILE_MAP_READ, 0, 0, 0);
  }
  if (handles.view == nullptr) {
    // A file that cannot be mapped is read as any other.
    std::string content;
    // Mapping does not move the file position, so this read still starts at the first byte.
    if (!ReadOpenFile(handles.file, content)) return false;
    use(content);
    return true;
  }
  // The view covers whole pages, so the length must come from the file size. No NUL follows the
  // bytes for certain.
  use({static_cast<const char*>(handles.view), static_cast<std::size_t>(size.QuadPart)});
  return true;
}

bool FileSystem::FileExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FileSystem::Stamp(const std::string& path, FileStamp& stamp) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  // The high half is widened before the shift, as a 32-bit value cannot be shifted by 32: high 1
  // and low 5 give 4294967301. The write time is in FILETIME units of 100 ns, unlike the
  // nanoseconds of the POSIX stamp.
  stamp.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  stamp.writeTime = (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                    data.ftLastWriteTime.dwLowDateTime;
  return true;
}

FileHandle FileSystem::CreateTempFileBeside(const std::string& path, std::string& tempPath) {
  // The delimiter stays in the folder: "C:\a\t.x" gives "C:\a\", and "C:t.x" gives "C:", the
  // current folder of that drive.
  const std::size_t delimiter = path.find_last_of("\\:");
  const std::wstring folder =
      Wide(delimiter == std::string::npos ? "." : path.substr(0, delimiter + 1));
  wchar_t name[MAX_PATH + 1] = {};
  // GetTempFileNameW accepts no folder longer than MAX_PATH - 14. With 0 as its number it picks an
  // unused name and creates the file, which reserves the name.
  if (folder.size() > MAX_PATH - 14 || ::GetTempFileNameW(folder.c_str(), L"lnr", 0, name) == 0) {
    return 0;
  }
  HANDLE file =
      ::CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // The empty file made with the name is removed again, so a failure leaves nothing behind.
  if (file == INVALID_HANDLE_VALUE) {
    ::DeleteFileW(name);
    return 0;
  }
  tempPath = Utf8(name);
  return reinterpret_cast<FileHandle>(file);
}

bool FileSystem::Write(FileHandle file, std::string_view data) {
  DWORD written = 0;
  // A partial write counts as a failure. So does data too long for a DWORD, since written can then
  // never equal its size.
  return ::WriteFile(AsHandle(file), data.data(), static_cast<DWORD>(data.size()), &written,
                     nullptr) != FALSE &&
         written == data.size();
}

bool FileSystem::Flush(FileHandle file) { return ::FlushFileBuffers(AsHandle(file)) != FALSE; }

bool FileSystem::Close(FileHandle file) { return ::CloseHandle(AsHandle(file)) != FALSE; }

bool FileSystem::Replace(const std::string& from, const std::string& to) {
  // A read-only tree file is never replaced, as creating it anew would fail.
  const std::wstring target = Wide(to);
  // A missing target gives INVALID_FILE_ATTRIBUTES, which has every bit set and would look
  // read-only without the first test.
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return false;
  }
  // Write-through makes the call wait until the move is on the disk. Copying is not allowed for,
  // so a move to another volume fails.
  return ::MoveFileExW(Wide(from).c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

bool FileSystem::CopyFile(const std::string& from, const std::string& to) {
  // FALSE lets the copy overwrite a file that is already there.
  return ::CopyFileW(Wide(from).c_str(), Wide(to).c_str(), FALSE) != FALSE;
}

void FileSystem::DeleteFile(const std::string& path) { ::DeleteFileW(Wide(path).c_str()); }

unsigned FileSystem::DriveType(const std::string& root) {
  return ::GetDriveTypeW(Wide(root).c_str());
}

std::string AnsiCodePage::FromCodePage(std::string_view bytes) {
  // MultiByteToWideChar treats a length of 0 as an error.
  if (bytes.empty()) return std::string();
  const int size = static_cast<int>(bytes.size());
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  // The text needs no more UTF-16 units than it has bytes, so one call is enough. A failed call
  // returns 0 and gives an empty text.
  const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), size);
  text.resize(static_cast<std::size_t>(std::max(length, 0)));
  return Utf8(text);
}

std::optional<std::string> AnsiCodePage::ToCodePage(std::string_view text) {
  // This also turns away the three-byte form of a lone surrogate, which no code page can hold.
  if (!IsValidUtf8(text)) return std::nullopt;
  const std::wstring wide = Wide(text);
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  // The first call only measures. The flag forbids look-alike substitutes, so a character without
  // an exact form becomes the default character, and the second call reports that in usedDefault.
  const int needed = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr,
                                           0, nullptr, nullptr);
  if (needed <= 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(needed), '\0');
  BOOL usedDefault = FALSE;
  if (::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, bytes.data(), needed,
                            nullptr, &usedDefault) != needed ||
      usedDefault) {
    return std::nullopt;
  }
  // Exact means the bytes read back as the very same text.
  if (FromCodePage(bytes) != text) return std::nullopt;
  return bytes;
}

// The lowest byte holds the major version: a low word of 0x0206 gives 6.
unsigned Registry::MajorVersion() { return LOBYTE(LOWORD(::GetVersion())); }

// On success the caller owns the key and must give it to CloseKey; on failure key is unchanged.
bool Registry::OpenCurrentUserKey(const std::string& subKey, RegistryKey& key) {
  HKEY opened = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, Wide(subKey).c_str(), 0, KEY_QUERY_VALUE, &opened) !=
      ERROR_SUCCESS) {
    return false;
  }
  key = reinterpret_cast<RegistryKey>(opened);
  return true;
}

// With data null this only reports the type and size. Otherwise size brings in the room and takes
// out the length needed, and a value that does not fit gives false with nothing copied.
bool Registry::QueryValue(RegistryKey key, const std::string& name, std::uint32_t& type, char* data,
                          std::uint32_t& size) {
  // The value is read in UTF-16 and handed on in UTF-8, with its size in UTF-8 bytes.
  const HKEY opened = reinterpret_cast<HKEY>(key);
  const std::wstring valueName = Wide(name);
  DWORD valueType = 0;
  DWORD valueSize = 0;
  if (::RegQueryValueExW(opened, valueName.c_str(), nullptr, &valueType, nullptr, &valueSize) !=
      ERROR_SUCCESS) {
    return false;
  }
  std::vector<BYTE> raw(valueSize + sizeof(wchar_t));
  LONG result = ERROR_MORE_DATA;
  // The value may grow after it was measured, so the buffer doubles until it fits. valueSize is
  // set again each round because the call overwrites it.
  while (result == ERROR_MORE_DATA) {
    valueSize = static_cast<DWORD>(raw.size());
    result =
        ::RegQueryValueExW(opened, valueName.c_str(), nullptr, &valueType, raw.data(), &valueSize);
    if (result == ERROR_MORE_DATA) raw.resize(raw.size() * 2);
  }
  if (result != ERROR_SUCCESS) return false;
  std::string value(reinterpret_cast<const char*>(raw.data()), valueSize);
  if (valueType == REG_SZ || valueType == REG_EXPAND_SZ) {
    // Only whole UTF-16 units are taken, so 7 bytes give 3 units. A stored NUL is not cut off
    // here; ReadRegString stops at it.
    std::wstring text(valueSize / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), raw.data(), text.size() * sizeof(wchar_t));
    value = Utf8(text);
  }
  type = valueType;
  const bool fits = data != nullptr && value.size() <= size;
  if (fits) std::memcpy(data, value.data(), value.size());
  size = static_cast<std::uint32_t>(value.size());
  return data == nullptr || fits;
}

void Registry::CloseKey(RegistryKey key) { ::RegCloseKey(reinterpret_cast<HKEY>(key)); }

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The Run key, opened for what the caller does; none when it cannot be.
struct RunKey {
  // The result is kept beside the key so that callers can tell a missing key from one that cannot
  // be opened.
  HKEY key = nullptr;
  LONG result = ERROR_SUCCESS;
  explicit RunKey(REGSAM access, bool create) {
    // Creating opens the key when it exists already. Opening alone leaves a missing key missing
    // and reports ERROR_FILE_NOT_FOUND.
    result = create ? ::RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, access, nullptr,
                                        &key, nullptr)
                    : ::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, access, &key);
    if (result != ERROR_SUCCESS) key = nullptr;
  }
  ~RunKey() {
    if (key != nullptr) ::RegCloseKey(key);
  }
  // A copy would close the same key twice.
  RunKey(const RunKey&) = delete;
  RunKey& operator=(const RunKey&) = delete;
};

}  // namespace

bool Registry::ReadLogonStarts(std::map<std::string, std::string>& starts) {
  // Cleared first, so a false result leaves no old entries behind.
  starts.clear();
  const RunKey run(KEY_QUERY_VALUE, false);
  if (run.result == ERROR_FILE_NOT_FOUND) return true;
  if (run.key == nullptr) return false;
  DWORD count = 0;
  DWORD longestName = 0;
  DWORD longestData = 0;
  if (::RegQueryInfoKeyW(run.key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                         &longestName, &longestData, nullptr, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  // The longest name is reported without its NUL, which RegEnumValueW needs room for.
  std::vector<wchar_t> name(longestName + 1);
  std::vector<BYTE> data(longestData + sizeof(wchar_t));
  for (DWORD index = 0; index < count; ++index) {
    // Both sizes are room going in and length coming out, so they start afresh for each value.
    DWORD nameSize = static_cast<DWORD>(name.size());
    DWORD dataSize = static_cast<DWORD>(data.size());
    DWORD type = 0;
    const LONG result = ::RegEnumValueW(run.key, index, name.data(), &nameSize, nullptr, &type,
                                        data.data(), &dataSize);
    if (result == ERROR_NO_MORE_ITEMS) break;
    // A value changed meanwhile, or not a text: not one of the program's.
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) continue;
    std::wstring text(dataSize / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    // Stored data may or may not end in a NUL. Without one, find gives npos and min keeps the
    // whole text.
    text.resize(std::min(text.find(L'\0'), text.size()));
    starts[Utf8(std::wstring_view(name.data(), nameSize))] = Utf8(text);
  }
  return true;
}

bool Registry::WriteLogonStart(const std::string& name, const std::string& commandLine) {
  const RunKey run(KEY_SET_VALUE, true);
  if (run.key == nullptr) return false;
  const std::wstring data = Wide(commandLine);
  // The size is in bytes and includes the NUL: "abc" is 4 units, or 8 bytes.
  return ::RegSetValueExW(run.key, Wide(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool Registry::RemoveLogonStart(const std::string& name) {
  const RunKey run(KEY_SET_VALUE, false);
  // With no Run key there is nothing to remove, and the key is not created just for that.
  if (run.result == ERROR_FILE_NOT_FOUND) return true;
  if (run.key == nullptr) return false;
  const LONG result = ::RegDeleteValueW(run.key, Wide(name).c_str());
  return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

std::string ExecutablePath() {
  std::vector<wchar_t> path(MAX_PATH);
  while (true) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A path that does not fit is cut and the full buffer size returned, so only a smaller length
    // is a whole path. A failed call returns 0 and ends the loop with an empty text.
    if (length < path.size()) return Utf8(std::wstring_view(path.data(), length));
    path.resize(path.size() * 2);
  }
}

std::string CommandLine() { return Utf8(::GetCommandLineW()); }

}  // namespace launchor::win32
