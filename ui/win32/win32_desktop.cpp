#include "ui/win32/win32_desktop.hpp"

#include <algorithm>

#include <windows.h>
#include <dwmapi.h>
#include <exdisp.h>
#include <shellapi.h>
#include <shellscalingapi.h>
#include <shlobj.h>
#include <wrl/client.h>

#include "platform/exceptions.hpp"
#include "platform/text.hpp"
#include "platform/win32/win32_shell_ids.hpp"
#include "platform/win32/win32_text.hpp"
#include "platform/win32/win32_window_data.hpp"
#include "ui/win32/win32_late_bound.hpp"

namespace launchor::win32 {

namespace {

// Both are missing from some systems (per-monitor DPI came with Windows 8.1): a missing one is
// looked up once and then left alone.
constexpr SystemLibrary kShellScaling{"shcore.dll", false};
constexpr SystemLibrary kWindowManager{"dwmapi.dll", false};

template <class Function>
Function* Optional(const SystemLibrary& library, const char* name) {
  try {
    return LateBound<Function>(library, name);
  } catch (const Exception&) {
    return nullptr;
  }
}

HWND AsWindow(NativeHandle window) { return reinterpret_cast<HWND>(window); }

PixelRect FromRect(const RECT& rect) {
  return {static_cast<std::int32_t>(rect.left), static_cast<std::int32_t>(rect.top),
          static_cast<std::int32_t>(rect.right), static_cast<std::int32_t>(rect.bottom)};
}

bool IsCloaked(HWND window) {
  static const auto attribute =
      Optional<decltype(::DwmGetWindowAttribute)>(kWindowManager, "DwmGetWindowAttribute");
  DWORD cloaked = 0;
  return attribute != nullptr &&
         SUCCEEDED(attribute(window, DWMWA_CLOAKED, &cloaked, sizeof(cloaked))) && cloaked != 0;
}

// The desktop itself and the taskbars are windows of the shell, not of a program a user keeps.
bool ShellsOwn(HWND window) {
  if (window == ::GetShellWindow()) return true;
  wchar_t name[32];
  const int length = ::GetClassNameW(window, name, 32);
  const std::wstring className(name, length > 0 ? static_cast<std::size_t>(length) : 0);
  return className == L"Shell_TrayWnd" || className == L"Shell_SecondaryTrayWnd" ||
         className == L"Progman" || className == L"WorkerW";
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64];
  const int length = ::GetClassNameW(window, name, 64);
  return std::wstring(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

WindowKind KindOf(HWND window) {
  const std::wstring className = ClassOf(window);
  if (className == L"ConsoleWindowClass") return WindowKind::Console;
  if (className == L"CabinetWClass") return WindowKind::Explorer;
  return WindowKind::Program;
}

WindowShow ShowOf(UINT showCommand) {
  if (showCommand == SW_SHOWMINIMIZED) return WindowShow::Minimized;
  if (showCommand == SW_SHOWMAXIMIZED) return WindowShow::Maximized;
  return WindowShow::Normal;
}

// Where it leaves the focus alone: a window is maximized only by a show that activates it.
UINT ShowCommandOf(WindowShow show) {
  switch (show) {
    case WindowShow::Minimized:
      return SW_SHOWMINNOACTIVE;
    case WindowShow::Maximized:
      return SW_SHOWMAXIMIZED;
    case WindowShow::Normal:
      break;
  }
  return SW_SHOWNOACTIVATE;
}

bool ReadPlacement(HWND window, WINDOWPLACEMENT& placement) {
  placement = {};
  placement.length = sizeof(placement);
  return ::GetWindowPlacement(window, &placement) != FALSE;
}

// Some systems (Wine) refuse to place another process's window: the same by moving it restored,
// in screen coordinates, and showing it as asked. Every call hands its work to the window's own
// thread and returns: a program that is busy or hung holds up nothing here.
bool PlaceByMoving(HWND window, const WINDOWPLACEMENT& placement) {
  if (::IsIconic(window) || ::IsZoomed(window)) ::ShowWindowAsync(window, SW_SHOWNOACTIVATE);
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const RECT& normal = placement.rcNormalPosition;
  const bool moved = ::SetWindowPos(window, nullptr, normal.left + work.left, normal.top + work.top,
                                    normal.right - normal.left, normal.bottom - normal.top,
                                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS) != FALSE;
  if (placement.showCmd != SW_SHOWNOACTIVATE) {
    ::ShowWindowAsync(window, static_cast<int>(placement.showCmd));
  }
  return moved;
}

constexpr wchar_t kPollClass[] = L"LaunchorDesktopPoll";
constexpr UINT_PTR kPollTimer = 1;

LRESULT CALLBACK PollProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* desktop = WindowOwner<Desktop>(window, message, lParam);
  if (message == WM_TIMER && wParam == kPollTimer && desktop != nullptr) {
    desktop->PollOnce();
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

namespace {

bool DpiOf(HMONITOR monitor, UINT& x, UINT& y) {
  static const auto dpiFor =
      Optional<decltype(::GetDpiForMonitor)>(kShellScaling, "GetDpiForMonitor");
  return dpiFor != nullptr && SUCCEEDED(dpiFor(monitor, MDT_EFFECTIVE_DPI, &x, &y));
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  reinterpret_cast<std::vector<HMONITOR>*>(list)->push_back(monitor);
  return TRUE;
}

// The window of the shell's list's item at that place (a window, or one of its tabs) and the folder
// it shows, written into path, empty for a folder that is none of the file system's (This PC, the
// Control Panel); false for a web page or a window that does not answer. Nothing here throws:
// the pointers are let go on one path, with no unwinding kept for them.
bool FolderOf(IShellWindows& list, long at, NativeHandle& window,
              wchar_t (&path)[MAX_PATH]) noexcept {
  using Microsoft::WRL::ComPtr;
  // The index by hand, as VariantInit makes it: the automation library is not linked.
  VARIANT index{};
  index.vt = VT_I4;
  index.lVal = at;
  ComPtr<IDispatch> item;
  ComPtr<IWebBrowserApp> app;
  ComPtr<IServiceProvider> provider;
  ComPtr<IShellBrowser> browser;
  ComPtr<IShellView> view;
  ComPtr<IFolderView> folderView;
  ComPtr<IPersistFolder2> folder;
  PIDLIST_ABSOLUTE id = nullptr;
  SHANDLE_PTR handle = 0;
  const bool found =
      SUCCEEDED(list.Item(index, item.GetAddressOf())) && item != nullptr &&
      SUCCEEDED(item->QueryInterface(kWebBrowserAppInterface,
                                     reinterpret_cast<void**>(app.GetAddressOf()))) &&
      SUCCEEDED(app->get_HWND(&handle)) &&
      SUCCEEDED(app->QueryInterface(kServiceProviderInterface,
                                    reinterpret_cast<void**>(provider.GetAddressOf()))) &&
      SUCCEEDED(provider->QueryService(kTopLevelBrowserService, kShellBrowserInterface,
                                       reinterpret_cast<void**>(browser.GetAddressOf()))) &&
      SUCCEEDED(browser->QueryActiveShellView(view.GetAddressOf())) && view != nullptr &&
      SUCCEEDED(view->QueryInterface(kFolderViewInterface,
                                     reinterpret_cast<void**>(folderView.GetAddressOf()))) &&
      SUCCEEDED(folderView->GetFolder(kPersistFolder2Interface,
                                      reinterpret_cast<void**>(folder.GetAddressOf()))) &&
      SUCCEEDED(folder->GetCurFolder(&id));
  // A tab of This PC, a library or the Control Panel shows none of the file system's folders.
  if (!found || !::SHGetPathFromIDListW(id, path)) path[0] = L'\0';
  ::CoTaskMemFree(id);
  window = static_cast<NativeHandle>(handle);
  return found && window != 0;
}

// The shell's list of its windows, held with COM for as long as it is read.
struct ShellWindowList {
  // Asked where COM may not be yet: a thread that had it keeps it as it was.
  HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  Microsoft::WRL::ComPtr<IShellWindows> list;
  ~ShellWindowList() {
    // The list goes before COM does.
    list.Reset();
    if (SUCCEEDED(com)) ::CoUninitialize();
  }
};

}  // namespace

Desktop::~Desktop() {
  if (m_window == 0) return;
  ::SetWindowLongPtrW(AsWindow(m_window), GWLP_USERDATA, 0);
  ::DestroyWindow(AsWindow(m_window));
}

std::vector<DesktopWindow> Desktop::VisibleWindows() {
  std::vector<HWND> handles;
  ::EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&handles));
  std::vector<DesktopWindow> windows;
  for (HWND handle : handles) {
    if (!::IsWindowVisible(handle)) continue;
    DWORD processId = 0;
    ::GetWindowThreadProcessId(handle, &processId);
    windows.push_back({reinterpret_cast<NativeHandle>(handle), processId});
  }
  return windows;
}

bool Desktop::Describe(NativeHandle window, WindowFacts& facts) {
  const HWND handle = AsWindow(window);
  WINDOWPLACEMENT placement;
  if (ShellsOwn(handle) || !ReadPlacement(handle, placement)) return false;
  facts.placement = {FromRect(placement.rcNormalPosition), ShowOf(placement.showCmd)};
  facts.toolWindow = (::GetWindowLongPtrW(handle, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
  const HWND owner = ::GetWindow(handle, GW_OWNER);
  facts.owned = owner != nullptr;
  facts.owner = reinterpret_cast<NativeHandle>(owner);
  const LONG_PTR style = ::GetWindowLongPtrW(handle, GWL_STYLE);
  facts.framed = (style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME) != 0;
  facts.enabled = (style & WS_DISABLED) == 0;
  RECT shown{};
  facts.bounds =
      !::IsIconic(handle) && ::GetWindowRect(handle, &shown) ? FromRect(shown) : PixelRect{};
  facts.kind = KindOf(handle);
  return true;
}

std::string Desktop::WindowTitle(NativeHandle window) {
  // Read from the window manager, not asked of the program: a hung program does not hang this.
  wchar_t title[512];
  const int length = ::InternalGetWindowText(AsWindow(window), title, 512);
  return Utf8(std::wstring(title, length > 0 ? static_cast<std::size_t>(length) : 0));
}

bool Desktop::GetPlacement(NativeHandle window, WindowPlacement& placement) {
  WINDOWPLACEMENT read;
  if (!::IsWindow(AsWindow(window)) || !ReadPlacement(AsWindow(window), read)) return false;
  placement = {FromRect(read.rcNormalPosition), ShowOf(read.showCmd)};
  return true;
}

bool Desktop::SetPlacement(NativeHandle window, const WindowPlacement& placement) {
  WINDOWPLACEMENT wanted;
  if (!ReadPlacement(AsWindow(window), wanted)) return false;
  // Handed to the window's own thread, in the order asked, and not waited for: a program that is
  // busy, or hangs, takes it when it answers again, even once this program has ended.
  wanted.flags = WPF_ASYNCWINDOWPLACEMENT;
  wanted.showCmd = ShowCommandOf(placement.show);
  wanted.rcNormalPosition = {placement.normal.left, placement.normal.top, placement.normal.right,
                             placement.normal.bottom};
  return ::SetWindowPlacement(AsWindow(window), &wanted) != FALSE ||
         PlaceByMoving(AsWindow(window), wanted);
}

std::vector<MonitorInfo> Desktop::Monitors() {
  std::vector<HMONITOR> handles;
  ::EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&handles));
  std::vector<MonitorInfo> monitors;
  for (HMONITOR handle : handles) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfoW(handle, &info)) continue;
    MonitorInfo monitor;
    monitor.area = FromRect(info.rcMonitor);
    monitor.workArea = FromRect(info.rcWork);
    monitor.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    UINT x = 0;
    UINT y = 0;
    // Only a move between monitors asks for their DPI: one monitor loads no library for it.
    if (handles.size() > 1 && DpiOf(handle, x, y) && x != 0) {
      monitor.dpi = x;
    }
    monitors.push_back(monitor);
  }
  return monitors;
}

std::string Desktop::ProcessExecutable(std::uint32_t processId) {
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) return {};
  std::wstring path(32768, L'\0');
  DWORD length = static_cast<DWORD>(path.size());
  const bool read = ::QueryFullProcessImageNameW(process, 0, path.data(), &length) != FALSE;
  ::CloseHandle(process);
  if (!read) return {};
  path.resize(length);
  return Utf8(path);
}

bool Desktop::ProcessAlive(std::uint32_t processId) {
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) return false;
  DWORD code = 0;
  const bool alive = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  ::CloseHandle(process);
  return alive;
}

NativeHandle Desktop::HoldProcessOf(NativeHandle window) {
  const HWND handle = AsWindow(window);
  DWORD processId = 0;
  if (::GetWindowThreadProcessId(handle, &processId) == 0) return 0;
  HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) return 0;
  // The number may have passed to another process between the two calls: the window, still
  // there and still of that number once the handle is held, tells that the process is its own.
  DWORD now = 0;
  if (!::IsWindow(handle) || ::GetWindowThreadProcessId(handle, &now) == 0 || now != processId) {
    ::CloseHandle(process);
    return 0;
  }
  return reinterpret_cast<NativeHandle>(process);
}

bool Desktop::ProcessEnded(NativeHandle held) {
  return ::WaitForSingleObject(reinterpret_cast<HANDLE>(held), 0) == WAIT_OBJECT_0;
}

bool Desktop::Cloaked(NativeHandle window) { return IsCloaked(AsWindow(window)); }

void Desktop::BringToFront(NativeHandle window) {
  const HWND handle = AsWindow(window);
  if (::IsIconic(handle)) ::ShowWindowAsync(handle, SW_RESTORE);
  ::SetForegroundWindow(handle);
}

bool Desktop::AskToClose(NativeHandle window) {
  // Posted, never sent: a program that is busy, or asks whether to save, holds up nothing here.
  return ::PostMessageW(AsWindow(window), WM_CLOSE, 0, 0) != FALSE;
}

std::vector<FolderWindow> Desktop::FolderWindows() {
  std::vector<FolderWindow> found;
  // Explorer shows a folder in a window of this class: with none open there is nothing to ask,
  // and a question with no Explorer running could start it.
  if (::FindWindowW(L"CabinetWClass", nullptr) == nullptr) return found;
  ShellWindowList shell;
  long count = 0;
  if (FAILED(::CoCreateInstance(kShellWindowsClass, nullptr, CLSCTX_ALL, kShellWindowsInterface,
                                reinterpret_cast<void**>(shell.list.GetAddressOf()))) ||
      FAILED(shell.list->get_Count(&count))) {
    return found;
  }
  for (long i = 0; i < count; ++i) {
    NativeHandle window = 0;
    wchar_t path[MAX_PATH];
    if (FolderOf(*shell.list.Get(), i, window, path)) found.push_back({window, Utf8(path)});
  }
  return found;
}

bool Desktop::SamePath(const std::string& a, const std::string& b) {
  // The file system's own rule: each character compared upper-cased, no language's rules.
  const std::wstring wideA = Wide(a);
  const std::wstring wideB = Wide(b);
  return ::CompareStringOrdinal(wideA.c_str(), static_cast<int>(wideA.size()), wideB.c_str(),
                                static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}

std::uint32_t Desktop::ProcessIdOf(NativeHandle process) {
  return ::GetProcessId(reinterpret_cast<HANDLE>(process));
}

NativeHandle Desktop::KeepProcess(NativeHandle process) {
  HANDLE kept = nullptr;
  if (!::DuplicateHandle(::GetCurrentProcess(), reinterpret_cast<HANDLE>(process),
                         ::GetCurrentProcess(), &kept, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    return 0;
  }
  return reinterpret_cast<NativeHandle>(kept);
}

void Desktop::ReleaseProcess(NativeHandle kept) { ::CloseHandle(reinterpret_cast<HANDLE>(kept)); }

std::uint32_t Desktop::OwnProcessId() { return ::GetCurrentProcessId(); }

FileIdentity Desktop::IdentifyFile(const std::string& path) {
  FileIdentity identity;
  std::wstring full = Wide(path);
  // Only a path with a short name in it needs each of its parts looked up for its long name.
  const int passes = full.find(L'~') != std::wstring::npos ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    std::wstring buffer(full.size() + MAX_PATH, L'\0');
    const DWORD length =
        pass == 0
            ? ::GetFullPathNameW(Wide(path).c_str(), static_cast<DWORD>(buffer.size()),
                                 buffer.data(), nullptr)
            : ::GetLongPathNameW(full.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length > 0 && length < buffer.size()) full.assign(buffer.data(), length);
  }
  identity.longPath = Utf8(full);
  HANDLE file = ::CreateFileW(full.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return identity;
  BY_HANDLE_FILE_INFORMATION info{};
  // A file system that numbers no files (some network ones) leaves the long path to compare.
  if (::GetFileInformationByHandle(file, &info) &&
      (info.nFileIndexHigh | info.nFileIndexLow) != 0) {
    wchar_t id[32];
    ::wsprintfW(id, L"%08lX-%08lX%08lX", info.dwVolumeSerialNumber, info.nFileIndexHigh,
                info.nFileIndexLow);
    identity.id = Utf8(id);
  }
  ::CloseHandle(file);
  return identity;
}

std::vector<std::uint32_t> Desktop::LaunchorProcesses() {
  // Launchor's own window classes: the instance's and the poll's message-only windows, the
  // forms' top-level ones (win32_instance.cpp, this file, win32_controls.cpp, win32_windows.cpp).
  static constexpr const wchar_t* kMessageOnly[] = {L"LaunchorInstance", kPollClass};
  static constexpr const wchar_t* kTopLevel[] = {L"LaunchorForm", L"LaunchorWindow"};
  std::vector<std::uint32_t> processes;
  const auto collect = [&](HWND parent, const wchar_t* className) {
    for (HWND window = ::FindWindowExW(parent, nullptr, className, nullptr); window != nullptr;
         window = ::FindWindowExW(parent, window, className, nullptr)) {
      DWORD processId = 0;
      ::GetWindowThreadProcessId(window, &processId);
      if (std::find(processes.begin(), processes.end(), processId) == processes.end()) {
        processes.push_back(processId);
      }
    }
  };
  for (const wchar_t* className : kMessageOnly) collect(HWND_MESSAGE, className);
  for (const wchar_t* className : kTopLevel) collect(nullptr, className);
  return processes;
}

std::string Desktop::ProgramFor(const std::string& target) {
  const std::string unquoted = Unquoted(target);
  const std::wstring file = Wide(unquoted);
  // A program is its own, found as the shell finds it; a document opens with its type's program.
  wchar_t found[MAX_PATH] = L"";
  const bool program = HasProgramExtension(unquoted);
  const bool known =
      program ? ::SearchPathW(nullptr, file.c_str(), nullptr, MAX_PATH, found, nullptr) - 1u <
                    MAX_PATH - 1u
              : reinterpret_cast<INT_PTR>(::FindExecutableW(file.c_str(), nullptr, found)) > 32;
  return known ? Utf8(found) : std::string();
}

bool Desktop::StartPolling(IDesktopPoll& poll) {
  if (m_window == 0) {
    // A message-only window: no other program sees it, and it is no window of the program's
    // that its waits must keep answering (a group run that shows nothing stays without any).
    RegisterOwnClass(kPollClass, &PollProcedure);
    m_window = reinterpret_cast<NativeHandle>(::CreateWindowExW(0, kPollClass, L"", 0, 0, 0, 0, 0,
                                                                HWND_MESSAGE, nullptr,
                                                                ::GetModuleHandleW(nullptr), this));
    if (m_window == 0) return false;
  }
  if (::SetTimer(AsWindow(m_window), kPollTimer, kPollMilliseconds, nullptr) == 0) return false;
  m_poll = &poll;
  return true;
}

void Desktop::StopPolling() {
  if (m_window != 0) ::KillTimer(AsWindow(m_window), kPollTimer);
  m_poll = nullptr;
}

void Desktop::PollOnce() noexcept {
  // Ticks that come while an error is told wait for its box: each would tell its own.
  if (m_poll == nullptr || m_telling) return;
  try {
    m_poll->Poll();
  } catch (const std::exception&) {
    m_telling = true;
    if (m_handleError) m_handleError();
    m_telling = false;
  } catch (...) {
    // Not an error of the program's: nothing to tell, and nothing may cross the timer.
  }
}

}  // namespace launchor::win32
