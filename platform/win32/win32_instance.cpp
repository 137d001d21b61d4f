#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/win32/win32_nested_loops.hpp"
#include "platform/win32/win32_platform.hpp"
#include "platform/win32/win32_text.hpp"
#include "platform/win32/win32_window_data.hpp"

namespace launchor::win32 {

namespace {

constexpr wchar_t kInstanceClass[] = L"LaunchorInstance";
constexpr wchar_t kActivateMessage[] = L"Launchor.Activate";
constexpr DWORD kAnswerMilliseconds = 5000;
constexpr DWORD kFindMilliseconds = 10000;

// Claim and ActivateHolder both title through here, so a long key is cut alike and still matches.
std::wstring WindowTitle(const std::string& key) { return FirstUnits(Wide(key), 255); }

// Functions of kernel32 that Windows 7 may lack (the 128-bit file ids came with Windows 8), or
// an older Wine: looked up, never imported, so that the program starts without them.
template <class Function>
Function* Kernel32(const char* name) {
  return reinterpret_cast<Function*>(
      reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), name)));
}

// Appends the bytes in hexadecimal, the most significant first.
void AppendHex(std::wstring& text, const void* bytes, std::size_t size) {
  static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  const auto* at = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = size; i-- > 0;) {
    text += kDigits[at[i] >> 4];
    text += kDigits[at[i] & 0x0F];
  }
}

// Appends a name as the file system compares names: upper case by the system's own table, which
// folds every script's letters (the tree file's name may have any), and the same for every locale.
void AppendUpperName(std::wstring& text, std::wstring_view name) {
  const int size = static_cast<int>(name.size());
  const int needed =
      size > 0 ? ::LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, name.data(), size, nullptr, 0)
               : 0;
  if (needed <= 0) {
    text += name;
    return;
  }
  const std::size_t at = text.size();
  text.resize(at + static_cast<std::size_t>(needed));
  ::LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, name.data(), size, text.data() + at, needed);
}

// Appends what the folder is, whatever path leads to it: its volume and its file id, which
// another case, a short name, a substituted drive or a share of the same disk all reach alike. A
// file system that numbers no files (some network ones) gives the path Windows itself holds for
// the open folder instead. False, and nothing appended, when the folder cannot be opened.
bool AppendFolderIdentity(std::wstring& key, const std::wstring& folder) {
  HANDLE handle = ::CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const std::size_t start = key.size();
  // ReFS numbers its files with 128 bits, of which the older call gives only a part.
  static const auto infoEx =
      Kernel32<decltype(::GetFileInformationByHandleEx)>("GetFileInformationByHandleEx");
  FILE_ID_INFO id{};
  BY_HANDLE_FILE_INFORMATION info{};
  static constexpr FILE_ID_128 kNoId{};
  if (infoEx != nullptr && infoEx(handle, FileIdInfo, &id, sizeof(id)) &&
      std::memcmp(&id.FileId, &kNoId, sizeof(kNoId)) != 0) {
    AppendHex(key, &id.VolumeSerialNumber, sizeof(id.VolumeSerialNumber));
    key += L'-';
    AppendHex(key, &id.FileId, sizeof(id.FileId));
  } else if (::GetFileInformationByHandle(handle, &info) &&
             (info.nFileIndexHigh | info.nFileIndexLow) != 0) {
    AppendHex(key, &info.dwVolumeSerialNumber, sizeof(info.dwVolumeSerialNumber));
    key += L'-';
    AppendHex(key, &info.nFileIndexHigh, sizeof(info.nFileIndexHigh));
    AppendHex(key, &info.nFileIndexLow, sizeof(info.nFileIndexLow));
  } else {
    static const auto finalPath =
        Kernel32<decltype(::GetFinalPathNameByHandleW)>("GetFinalPathNameByHandleW");
    std::wstring path(MAX_PATH, L'\0');
    for (int tries = 0; finalPath != nullptr && tries < 2; ++tries) {
      const DWORD length = finalPath(handle, path.data(), static_cast<DWORD>(path.size()),
                                     FILE_NAME_NORMALIZED | VOLUME_NAME_NT);
      if (length == 0) break;
      if (length < path.size()) {
        AppendUpperName(key, std::wstring_view(path.data(), length));
        break;
      }
      path.resize(length);
    }
  }
  ::CloseHandle(handle);
  return key.size() != start;
}

// The key in UTF-8, short enough for a kernel object's name and a window's title: a long one keeps
// its beginning and a hash of the whole, so that two keys stay two.
std::string Bounded(std::wstring key) {
  constexpr std::size_t kLongest = 200;
  if (key.size() > kLongest) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (const wchar_t unit : key) {
      hash = (hash ^ static_cast<std::uint16_t>(unit)) * 0x100000001B3u;
    }
    key = FirstUnits(key, kLongest - 17);
    key += L'~';
    AppendHex(key, &hash, sizeof(hash));
  }
  return Utf8(key);
}

LRESULT CALLBACK InstanceProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto* onActivate = WindowOwner<const std::function<void()>>(window, message, lParam);
  if (message == ::RegisterWindowMessageW(kActivateMessage)) {
    const SentMessageScope sent(window);
    if (onActivate != nullptr && *onActivate) (*onActivate)();
    return 1;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// Kernel object names treat "\" as a separator: the key's path keeps its other characters.
std::wstring InstanceLock::MutexName(const std::string& key) {
  std::wstring name = L"Local\\Launchor:" + Wide(key);
  for (std::size_t i = 6; i < name.size(); ++i) {
    if (name[i] == L'\\') name[i] = L'/';
  }
  return FirstUnits(name, MAX_PATH - 1);
}

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock() {
  // The window goes first, while m_onActivate, whose address it holds, still exists. DestroyWindow
  // works only on the thread that made the window.
  if (m_window != 0) ::DestroyWindow(reinterpret_cast<HWND>(m_window));
  if (m_mutex != 0) ::CloseHandle(reinterpret_cast<HANDLE>(m_mutex));
}

std::string InstanceLock::FileKey(const std::string& path) {
  std::wstring full = Wide(path);
  const DWORD needed = ::GetFullPathNameW(full.c_str(), 0, nullptr, nullptr);
  if (needed > 0) {
    std::wstring buffer(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(full.c_str(), needed, buffer.data(), nullptr);
    if (length > 0 && length < needed) {
      buffer.resize(length);
      full = std::move(buffer);
    }
  }
  std::wstring key;
  const std::size_t slash = full.find_last_of(L"\\/");
  if (slash == std::wstring::npos) {
    AppendUpperName(key, full);
    return Bounded(std::move(key));
  }
  std::wstring folder = full.substr(0, slash);
  std::wstring_view name = std::wstring_view(full).substr(slash + 1);
  // The file itself, when it is there, by the long name it holds: the path may give its short one.
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(full.c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    ::FindClose(search);
    name = found.cFileName;
  }
  // The folder, not the file: a save replaces the file by another, with an id of its own, and a
  // tree file made later must still be the one the running program holds.
  if (folder.empty() || folder.back() == L':') folder += L'\\';
  if (!AppendFolderIdentity(key, folder)) AppendUpperName(key, folder);
  key += L'\\';
  AppendUpperName(key, name);
  return Bounded(std::move(key));
}

LockClaim InstanceLock::Claim(const std::string& key, std::function<void()> onActivate) {
  HANDLE mutex = ::CreateMutexW(nullptr, FALSE, MutexName(key).c_str());
  if (mutex == nullptr) {
    // The lock of a copy that runs as administrator is there but shut to this one.
    if (::GetLastError() == ERROR_ACCESS_DENIED) return LockClaim::HeldOutOfReach;
    return LockClaim::Claimed;  // nothing to hold: run rather than refuse
  }
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    return LockClaim::Held;
  }
  m_mutex = reinterpret_cast<std::uintptr_t>(mutex);
  m_onActivate = std::move(onActivate);
  RegisterOwnClass(kInstanceClass, InstanceProcedure);
  HWND window =
      ::CreateWindowExW(0, kInstanceClass, WindowTitle(key).c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE,
                        nullptr, ::GetModuleHandleW(nullptr), &m_onActivate);
  m_window = reinterpret_cast<std::uintptr_t>(window);
  // A copy that runs as administrator still shows its window when a later start without
  // elevation asks: the system lets that start's request through to this window only.
  if (window != nullptr) {
    ::ChangeWindowMessageFilterEx(window, ::RegisterWindowMessageW(kActivateMessage), MSGFLT_ALLOW,
                                  nullptr);
  }
  return LockClaim::Claimed;
}

bool InstanceLock::ActivateHolder(const std::string& key) {
  const UINT activate = ::RegisterWindowMessageW(kActivateMessage);
  // The holder makes its window right after it takes the mutex: give it the moment it needs.
  const DWORD start = ::GetTickCount();
  while (::GetTickCount() - start < kFindMilliseconds) {
    HWND holder = ::FindWindowExW(HWND_MESSAGE, nullptr, kInstanceClass, WindowTitle(key).c_str());
    if (holder != nullptr) {
      DWORD process = 0;
      ::GetWindowThreadProcessId(holder, &process);
      // This start came from the user: it may hand the foreground on to the running copy.
      ::AllowSetForegroundWindow(process);
      // The holder answers 1 once it has shown its window; a window this process may not send
      // to gives no answer.
      DWORD_PTR answer = 0;
      return ::SendMessageTimeoutW(holder, activate, 0, 0, SMTO_ABORTIFHUNG, kAnswerMilliseconds,
                                   &answer) != 0 &&
             answer == 1;
    }
    ::Sleep(50);
  }
  return false;
}

}  // namespace launchor::win32
