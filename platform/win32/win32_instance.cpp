#include <windows.h>

#include <string>

#include "platform/win32/win32_nested_loops.hpp"
#include "platform/win32/win32_platform.hpp"
#include "platform/win32/win32_window_data.hpp"

namespace launchor::win32 {

namespace {

constexpr char kInstanceClass[] = "LaunchorInstance";
constexpr char kActivateMessage[] = "Launchor.Activate";
constexpr DWORD kAnswerMilliseconds = 5000;
constexpr DWORD kFindMilliseconds = 10000;

// Kernel object names treat "\" as a separator: the key's path keeps its other characters.
std::string MutexName(const std::string& key) {
  std::string name = "Local\\Launchor:" + key;
  for (std::size_t i = 6; i < name.size(); ++i) {
    if (name[i] == '\\') name[i] = '/';
  }
  return name.substr(0, MAX_PATH - 1);
}

std::string WindowTitle(const std::string& key) { return key.substr(0, 255); }

LRESULT CALLBACK InstanceProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto* onActivate = WindowOwner<const std::function<void()>>(window, message, lParam);
  static const UINT activate = ::RegisterWindowMessageA(kActivateMessage);
  if (message == activate) {
    const SentMessageScope sent(window);
    if (onActivate != nullptr && *onActivate) (*onActivate)();
    return 1;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock() {
  if (m_window != 0) ::DestroyWindow(reinterpret_cast<HWND>(m_window));
  if (m_mutex != 0) ::CloseHandle(reinterpret_cast<HANDLE>(m_mutex));
}

bool InstanceLock::Claim(const std::string& key, std::function<void()> onActivate) {
  HANDLE mutex = ::CreateMutexA(nullptr, FALSE, MutexName(key).c_str());
  if (mutex == nullptr) return true;  // nothing to hold: run rather than refuse
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    return false;
  }
  m_mutex = reinterpret_cast<std::uintptr_t>(mutex);
  m_onActivate = std::move(onActivate);
  RegisterOwnClass(kInstanceClass, InstanceProcedure);
  HWND window =
      ::CreateWindowExA(0, kInstanceClass, WindowTitle(key).c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE,
                        nullptr, ::GetModuleHandleA(nullptr), &m_onActivate);
  m_window = reinterpret_cast<std::uintptr_t>(window);
  return true;
}

bool InstanceLock::ActivateHolder(const std::string& key) {
  const UINT activate = ::RegisterWindowMessageA(kActivateMessage);
  // The holder makes its window right after it takes the mutex: give it the moment it needs.
  const DWORD start = ::GetTickCount();
  while (::GetTickCount() - start < kFindMilliseconds) {
    HWND holder = ::FindWindowExA(HWND_MESSAGE, nullptr, kInstanceClass, WindowTitle(key).c_str());
    if (holder != nullptr) {
      DWORD process = 0;
      ::GetWindowThreadProcessId(holder, &process);
      // This start came from the user: it may hand the foreground on to the running copy.
      ::AllowSetForegroundWindow(process);
      DWORD_PTR answer = 0;
      return ::SendMessageTimeoutA(holder, activate, 0, 0, SMTO_ABORTIFHUNG, kAnswerMilliseconds,
                                   &answer) != 0;
    }
    ::Sleep(50);
  }
  return false;
}

}  // namespace launchor::win32
