/*
 * Keeps one running copy per key. Claim creates a named mutex and a message-only window titled
 * with the key; when the mutex already exists, ActivateHolder can look that window up and send it
 * a registered message. The window procedure then runs the stored callback on the thread that
 * called Claim, so that thread has to keep handling messages.
 */
#include <windows.h>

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

// Kernel object names treat "\" as a separator: the key's path keeps its other characters.
std::wstring MutexName(const std::string& key) {
  std::wstring name = L"Local\\Launchor:" + Wide(key);
  // "Local\" takes units 0 to 5, so the scan starts behind its separator: the key C:\a gives
  // Local\Launchor:C:/a.
  for (std::size_t i = 6; i < name.size(); ++i) {
    if (name[i] == L'\\') name[i] = L'/';
  }
  return FirstUnits(name, MAX_PATH - 1);
}

// Claim and ActivateHolder both title through here, so a long key is cut alike and still matches.
std::wstring WindowTitle(const std::string& key) { return FirstUnits(Wide(key), 255); }

LRESULT CALLBACK InstanceProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto* onActivate = WindowOwner<const std::function<void()>>(window, message, lParam);
  static const UINT activate = ::RegisterWindowMessageW(kActivateMessage);
  if (message == activate) {
    const SentMessageScope sent(window);
    if (onActivate != nullptr && *onActivate) (*onActivate)();
    return 1;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock() {
  // The window goes first, while m_onActivate, whose address it holds, still exists. DestroyWindow
  // works only on the thread that made the window.
  if (m_window != 0) ::DestroyWindow(reinterpret_cast<HWND>(m_window));
  if (m_mutex != 0) ::CloseHandle(reinterpret_cast<HANDLE>(m_mutex));
}

bool InstanceLock::Claim(const std::string& key, std::function<void()> onActivate) {
  HANDLE mutex = ::CreateMutexW(nullptr, FALSE, MutexName(key).c_str());
  if (mutex == nullptr) return true;  // nothing to hold: run rather than refuse
  // An existing mutex still yields a handle; keeping it would hold the name after the other copy
  // ends.
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    return false;
  }
  m_mutex = reinterpret_cast<std::uintptr_t>(mutex);
  m_onActivate = std::move(onActivate);
  RegisterOwnClass(kInstanceClass, InstanceProcedure);
  HWND window =
      ::CreateWindowExW(0, kInstanceClass, WindowTitle(key).c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE,
                        nullptr, ::GetModuleHandleW(nullptr), &m_onActivate);
  m_window = reinterpret_cast<std::uintptr_t>(window);
  return true;
}

bool InstanceLock::ActivateHolder(const std::string& key) {
  const UINT activate = ::RegisterWindowMessageW(kActivateMessage);
  // The holder makes its window right after it takes the mutex: give it the moment it needs.
  const DWORD start = ::GetTickCount();
  // Unsigned subtraction survives the counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
  while (::GetTickCount() - start < kFindMilliseconds) {
    HWND holder = ::FindWindowExW(HWND_MESSAGE, nullptr, kInstanceClass, WindowTitle(key).c_str());
    if (holder != nullptr) {
      DWORD process = 0;
      ::GetWindowThreadProcessId(holder, &process);
      // This start came from the user: it may hand the foreground on to the running copy.
      ::AllowSetForegroundWindow(process);
      DWORD_PTR answer = 0;
      return ::SendMessageTimeoutW(holder, activate, 0, 0, SMTO_ABORTIFHUNG, kAnswerMilliseconds,
                                   &answer) != 0;
    }
    ::Sleep(50);
  }
  return false;
}

}  // namespace launchor::win32
