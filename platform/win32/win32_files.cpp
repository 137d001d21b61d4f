#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/win32/win32_platform.hpp"
#include "platform/win32/win32_text.hpp"

namespace launchor::win32 {

namespace {

HANDLE AsHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

// Other programs hold the program's files while it reads them: an indexer, a virus scanner, a
// sync client that has just written one. A read takes the file beside them, and lets them
// write, rename or delete it meanwhile.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A program that holds a file sharing less, or has locked a part of it, lets go of it within a
// moment; until then the call is tried again, in short waits, for about a second.
constexpr DWORD kBusyMilliseconds = 1000;

bool HeldElsewhere(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// A file another program has open cannot be renamed over: Windows answers that with
// ERROR_ACCESS_DENIED.
bool InTheWayOfAReplace(DWORD error) {
  return HeldElsewhere(error) || error == ERROR_ACCESS_DENIED;
}

// Calls attempt until it succeeds, or fails for another reason than busy tells, or the moment is
// over; the last error stays the attempt's.
template <class Attempt>
bool TryWhileHeld(Attempt attempt, bool (*busy)(DWORD) = HeldElsewhere) {
  DWORD waited = 0;
  DWORD wait = 10;
  while (true) {
    if (attempt()) return true;
    const DWORD error = ::GetLastError();
    if (!busy(error) || waited >= kBusyMilliseconds) {
      ::SetLastError(error);
      return false;
    }
    ::Sleep(wait);
    waited += wait;
    wait = std::min<DWORD>(wait * 2, 100);
  }
}

HANDLE OpenToRead(const std::wstring& path) {
  return ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Closes a handle and keeps the last error of what went before.
void CloseKeepingError(HANDLE handle) {
  const DWORD error = ::GetLastError();
  ::CloseHandle(handle);
  ::SetLastError(error);
}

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

// Closes a handle when it goes, whatever leaves the scope.
struct HandleCloser {
  void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

// Opens to for reading, sharing reading and deletion and not writing: while it is held, no other
// program can begin to write the file, and nothing it wrote could go to a file set aside.
HANDLE OpenKeepingWritersOut(const std::wstring& path) {
  return ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// With to held by guard, renames it aside, gives from its name and deletes the old file, to go
// once every program that holds it lets go of it: only the instant between the two renames has
// no file of that name, and the programs that hold the old file read on in it. The guard is
// closed.
bool SwapAside(OwnedHandle guard, const std::wstring& from, const std::wstring& to) {
  const std::size_t delimiter = to.find_last_of(L"\\:");
  const std::wstring folder = delimiter == std::wstring::npos ? L"." : to.substr(0, delimiter + 1);
  wchar_t aside[MAX_PATH + 1] = {};
  if (folder.size() > MAX_PATH - 14 || ::GetTempFileNameW(folder.c_str(), L"lnr", 0, aside) == 0) {
    return false;
  }
  if (!::MoveFileExW(to.c_str(), aside, MOVEFILE_REPLACE_EXISTING)) {
    const DWORD error = ::GetLastError();
    ::DeleteFileW(aside);
    ::SetLastError(error);
    return false;
  }
  const bool swapped = ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != FALSE;
  const DWORD error = ::GetLastError();
  // The old file goes back if the new one could not take its place.
  if (!swapped) ::MoveFileExW(aside, to.c_str(), 0);
  guard.reset();
  if (swapped) ::DeleteFileW(aside);
  ::SetLastError(error);
  return swapped;
}

// Puts from in the place of to. A rename over to is one step, but Windows refuses it while
// another program has to open. Then, if every program that has it open shares its deletion (as
// indexers and sync clients do) and none writes it, to is renamed aside and from takes its name.
bool SwapIn(const std::wstring& from, const std::wstring& to) {
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  if (!InTheWayOfAReplace(::GetLastError())) return false;
  OwnedHandle guard(OpenKeepingWritersOut(to));
  if (guard.get() == INVALID_HANDLE_VALUE) {
    guard.release();
    return false;
  }
  return SwapAside(std::move(guard), from, to);
}

FileStamp StampOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return {(static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow,
          (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
              info.ftLastWriteTime.dwLowDateTime};
}

// Swaps from in as SwapIn does, always holding to with writers kept out, so that its version is
// checked at the swap itself: one that is not expected goes to keepOther first, and is then the
// one expected, so that a swap tried again keeps it once.
bool SwapInSeen(const std::wstring& from, const std::wstring& to,
                std::optional<FileStamp>& expected, const std::function<void()>& keepOther) {
  OwnedHandle guard(OpenKeepingWritersOut(to));
  if (guard.get() == INVALID_HANDLE_VALUE) {
    guard.release();
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) return false;
    // No file: one that another program makes meanwhile is not replaced, and the next try holds
    // it and checks it.
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD moveError = ::GetLastError();
    ::SetLastError(moveError == ERROR_ALREADY_EXISTS || moveError == ERROR_FILE_EXISTS
                       ? ERROR_SHARING_VIOLATION
                       : moveError);
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(guard.get(), &info)) return false;
  const FileStamp now = StampOf(info);
  if (!expected || now != *expected) {
    keepOther();
    expected = now;
  }
  return SwapAside(std::move(guard), from, to);
}

}  // namespace

bool FileSystem::ReadFile(const std::string& path, std::string& content) {
  const std::wstring name = Wide(path);
  // A part of the file locked by another program fails the read itself: it is tried again too.
  return TryWhileHeld([&] {
    HANDLE file = OpenToRead(name);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool ok = ReadOpenFile(file, content);
    CloseKeepingError(file);
    return ok;
  });
}

FileRead FileSystem::ReadUnwritten(const std::string& path, std::string& content) {
  const std::wstring name = Wide(path);
  const bool read = TryWhileHeld([&] {
    HANDLE file = OpenKeepingWritersOut(name);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool ok = ReadOpenFile(file, content);
    CloseKeepingError(file);
    return ok;
  });
  if (read) return FileRead::Whole;
  return HeldElsewhere(::GetLastError()) ? FileRead::BeingWritten : FileRead::Failed;
}

bool FileSystem::FileExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FileSystem::Stamp(const std::string& path, FileStamp& stamp) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  const std::wstring name = Wide(path);
  if (!TryWhileHeld(
          [&] { return ::GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data); }) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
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
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return false;
  }
  const std::wstring source = Wide(from);
  return TryWhileHeld([&] { return SwapIn(source, target); }, InTheWayOfAReplace);
}

bool FileSystem::ReplaceSeen(const std::string& from, const std::string& to,
                             const std::optional<FileStamp>& seen,
                             const std::function<void()>& keepOther) {
  const std::wstring target = Wide(to);
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return false;
  }
  const std::wstring source = Wide(from);
  std::optional<FileStamp> expected = seen;
  return TryWhileHeld([&] { return SwapInSeen(source, target, expected, keepOther); },
                      InTheWayOfAReplace);
}

bool FileSystem::Copy(const std::string& from, const std::string& to) {
  const std::wstring source = Wide(from);
  const std::wstring target = Wide(to);
  return TryWhileHeld([&] { return ::CopyFileW(source.c_str(), target.c_str(), FALSE) != FALSE; });
}

void FileSystem::Remove(const std::string& path) { ::DeleteFileW(Wide(path).c_str()); }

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
  std::wstring name(longestName + 1, L'\0');
  std::vector<BYTE> data(longestData + sizeof(wchar_t));
  for (DWORD index = 0; index < count; ++index) {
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
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) return Utf8(std::wstring_view(path.data(), length));
    path.resize(path.size() * 2);
  }
}

std::string CommandLine() { return Utf8(::GetCommandLineW()); }

}  // namespace launchor::win32
