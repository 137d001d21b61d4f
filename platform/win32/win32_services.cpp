#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <commctrl.h>
#include <commoncontrols.h>

#include <memory>
#include <optional>

#include "platform/win32/win32_nested_loops.hpp"
#include "platform/win32/win32_shell_ids.hpp"
#include "platform/win32/win32_platform.hpp"
#include "platform/win32/win32_text.hpp"
#include "platform/text.hpp"

namespace launchor::win32 {

namespace {
HANDLE AsHandle(NativeHandle handle) { return reinterpret_cast<HANDLE>(handle); }
NativeHandle FromHandle(HANDLE handle) { return reinterpret_cast<NativeHandle>(handle); }

// Runs a shell call on a thread of its own (with COM, as the shell asks) and keeps this thread's
// windows serviced until it returns: starting a program can take the shell a tenth of a second
// and more, and the window answers meanwhile as it does during a pause. A thread without windows
// (a list-file or group run that has shown no box) has nothing to keep answering: the call runs
// here, as a start always ran before the window existed; the worker and its COM would cost such
// a run more than the start itself (under Wine 175 ms and 5 MiB of a 230 ms, 14 MiB start).
// The work comes as a function and its data, so that the thread and the wait are made once.
void RunServicedCall(void (*run)(void*), void* work) {
  if (!MadeWindows()) {
    run(work);
    return;
  }
  struct Call {
    void (*run)(void*);
    void* work;
    static DWORD WINAPI Run(LPVOID parameter) {
      const HRESULT com =
          ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
      const auto* call = static_cast<Call*>(parameter);
      call->run(call->work);
      if (SUCCEEDED(com)) ::CoUninitialize();
      return 0;
    }
  } call{run, work};
  HANDLE thread = ::CreateThread(nullptr, 0, &Call::Run, &call, 0, nullptr);
  if (thread == nullptr) {
    run(work);
    return;
  }
  // A quit request is posted again only once the call returned: pending, it would end every
  // wait for the thread at once.
  std::optional<WPARAM> quit;
  while (::MsgWaitForMultipleObjectsEx(1, &thread, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) !=
         WAIT_OBJECT_0) {
    if (const std::optional<WPARAM> met = DispatchPending()) quit = met;
  }
  ::CloseHandle(thread);
  if (quit) ::PostQuitMessage(static_cast<int>(*quit));
}

template <class Work>
void RunServiced(Work& work) {
  RunServicedCall([](void* at) { (*static_cast<Work*>(at))(); }, &work);
}
}  // namespace

std::intptr_t Shell::OpenTarget(const std::string& file, const std::string& parameters,
                                const std::string& directory, int showCommand) {
  const std::wstring wideFile = Wide(file);
  const std::wstring wideParameters = Wide(parameters);
  const std::wstring wideDirectory = Wide(directory);
  HINSTANCE result = nullptr;
  auto launch = [&] {
    result = ::ShellExecuteW(nullptr, nullptr, wideFile.c_str(), wideParameters.c_str(),
                             wideDirectory.c_str(), showCommand);
  };
  RunServiced(launch);
  return reinterpret_cast<std::intptr_t>(result);
}

ShellStart Shell::StartTarget(NativeHandle owner, const std::string& file,
                              const std::string& parameters, const std::string& directory,
                              int showCommand) {
  return StartTargetAs(owner, {}, file, parameters, directory, showCommand, nullptr);
}

namespace {

// Starts a program file by the system alone, telling it where its first window goes: the shell
// has no way to tell it. Only an existing program named by its whole path, and not one that came
// from the internet, which the shell asks about first. False when not started so.
bool StartProgramAt(const std::string& file, const std::string& parameters,
                    const std::wstring& directory, int showCommand, const PixelRect& window,
                    ShellStart& start) {
  const bool program = HasProgramExtension(file) && ((file[1] == ':' && file[2] == '\\') ||
                                                     (file[0] == '\\' && file[1] == '\\'));
  const DWORD attributes = program ? ::GetFileAttributesW(Wide(file).c_str()) : 0;
  if (!program || attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
      ::GetFileAttributesW(Wide(file + ":Zone.Identifier").c_str()) != INVALID_FILE_ATTRIBUTES) {
    return false;
  }
  std::wstring line = Wide("\"" + file + "\" " + parameters);
  STARTUPINFOW info{};
  info.cb = sizeof(info);
  info.dwFlags = STARTF_USESHOWWINDOW | STARTF_USEPOSITION | STARTF_USESIZE;
  info.wShowWindow = static_cast<WORD>(showCommand);
  info.dwX = static_cast<DWORD>(window.left);
  info.dwY = static_cast<DWORD>(window.top);
  info.dwXSize = static_cast<DWORD>(window.Width());
  info.dwYSize = static_cast<DWORD>(window.Height());
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE,
                        nullptr, directory.empty() ? nullptr : directory.c_str(), &info,
                        &process)) {
    return false;
  }
  ::CloseHandle(process.hThread);
  start = {true, FromHandle(process.hProcess)};
  return true;
}

}  // namespace

ShellStart Shell::StartTargetAs(NativeHandle owner, const std::string& verb,
                                const std::string& file, const std::string& parameters,
                                const std::string& directory, int showCommand,
                                const PixelRect* window) {
  const std::wstring wideVerb = Wide(verb);
  const std::wstring wideFile = Wide(file);
  const std::wstring wideParameters = Wide(parameters);
  const std::wstring wideDirectory = Wide(directory);
  ShellStart start;
  // Whatever cannot be started so, an elevated start or a program that asks for elevation among
  // them, goes to the shell.
  if (window != nullptr && verb.empty()) {
    // A look at a program on a network share may wait as long as the shell's start.
    bool started = false;
    auto launch = [&] {
      started = StartProgramAt(file, parameters, wideDirectory, showCommand, *window, start);
    };
    RunServiced(launch);
    if (started) return start;
  }
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  // The call runs on a worker that ends right after it, or in a command-line run that may end
  // the program right after it: a start the shell would finish on its own thread (through DDE,
  // or a handler it activates) is finished before the call returns, or it would be lost.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
  info.hwnd = reinterpret_cast<HWND>(owner);
  info.lpVerb = verb.empty() ? nullptr : wideVerb.c_str();
  info.lpFile = wideFile.c_str();
  info.lpParameters = wideParameters.c_str();
  info.lpDirectory = wideDirectory.c_str();
  info.nShow = showCommand;
  info.hInstApp = nullptr;
  auto launch = [&] { start.started = ::ShellExecuteExW(&info) != FALSE; };
  RunServiced(launch);
  start.process = FromHandle(info.hProcess);
  return start;
}

void Shell::CloseHandle(NativeHandle handle) { ::CloseHandle(AsHandle(handle)); }

void Shell::ShellOpen(NativeHandle owner, const std::string& file, int showCommand) {
  ::ShellExecuteW(reinterpret_cast<HWND>(owner), nullptr, Wide(file).c_str(), nullptr, nullptr,
                  showCommand);
}

namespace {
std::string KnownFolder(const GUID& id) {
  PWSTR path = nullptr;
  std::string folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &path))) folder = Utf8(path);
  ::CoTaskMemFree(path);
  return folder;
}

template <class Interface>
struct ComReleaser {
  void operator()(Interface* object) const { object->Release(); }
};
template <class Interface>
using ComPtr = std::unique_ptr<Interface, ComReleaser<Interface>>;
}  // namespace

std::string Shell::ProgramsFolder() { return KnownFolder(kProgramsFolder); }

std::string Shell::DesktopFolder() { return KnownFolder(kDesktopFolder); }

bool Shell::CreateShortcut(const std::string& path, const std::string& target,
                           const std::string& arguments, const std::string& workingDirectory,
                           const std::string& iconPath, int iconIndex) {
  const std::wstring widePath = Wide(path);
  const std::wstring wideTarget = Wide(target);
  const std::wstring wideArguments = Wide(arguments);
  const std::wstring wideDirectory = Wide(workingDirectory);
  const std::wstring wideIcon = Wide(iconPath);
  bool saved = false;
  auto save = [&] {
    // The worker has COM already; a thread without windows runs the call itself and needs it.
    const HRESULT com =
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    {
      IShellLinkW* rawLink = nullptr;
      if (SUCCEEDED(::CoCreateInstance(kShellLinkClass, nullptr, CLSCTX_INPROC_SERVER,
                                       kShellLinkInterface, reinterpret_cast<void**>(&rawLink)))) {
        const ComPtr<IShellLinkW> link(rawLink);
        IPersistFile* rawFile = nullptr;
        if (SUCCEEDED(link->SetPath(wideTarget.c_str())) &&
            SUCCEEDED(link->SetArguments(wideArguments.c_str())) &&
            SUCCEEDED(link->SetWorkingDirectory(wideDirectory.c_str())) &&
            SUCCEEDED(link->SetIconLocation(wideIcon.c_str(), iconIndex)) &&
            SUCCEEDED(
                link->QueryInterface(kPersistFileInterface, reinterpret_cast<void**>(&rawFile)))) {
          const ComPtr<IPersistFile> file(rawFile);
          saved = SUCCEEDED(file->Save(widePath.c_str(), TRUE));
        }
      }
    }
    if (SUCCEEDED(com)) ::CoUninitialize();
  };
  RunServiced(save);
  return saved;
}

namespace {

// A picture of the system's small image list: flags as SHGetFileInfo takes them.
int SmallImage(const wchar_t* path, DWORD attributes, UINT flags) {
  SHFILEINFOW info{};
  if (::SHGetFileInfoW(path, attributes, &info, sizeof(info),
                       flags | SHGFI_SYSICONINDEX | SHGFI_SMALLICON) == 0) {
    return -1;
  }
  return info.iIcon;
}

int TypeImageOf(const wchar_t* name, DWORD attributes, UINT flags = 0) {
  return SmallImage(name, attributes, flags | SHGFI_USEFILEATTRIBUTES);
}

}  // namespace

int Shell::FileImage(const std::string& path) {
  const std::wstring file = Wide(path);
  // Nothing there is told at once: the shell would parse the path through its folders first.
  const DWORD attributes = ::GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return -1;
  const int index = SmallImage(file.c_str(), 0, 0);
  // A file the shell cannot read a picture from is there all the same: its type's picture.
  return index >= 0 ? index : TypeImageOf(file.c_str(), attributes);
}

int Shell::TypeImage(const std::string& name) {
  return TypeImageOf(Wide(name).c_str(), FILE_ATTRIBUTE_NORMAL);
}

namespace {

// A stock picture of the shell's, where it has one.
int StockOfShell(SHSTOCKICONID id) {
  SHSTOCKICONINFO stock{};
  stock.cbSize = sizeof(stock);
  if (FAILED(::SHGetStockIconInfo(id, SHGSI_SYSICONINDEX, &stock))) return -1;
  return stock.iSysImageIndex;
}

// The warning of the system's boxes, added once to the shell's lists of pictures where the shell
// has none of its own (Wine). The lists are the process's own copies; the shell numbers a
// picture alike in each, so the warning goes into every one of them, keeping them in step.
int AddedWarning() {
  static constexpr GUID kImageListInterface = {
      0x46eb5926, 0x582e, 0x4017, {0x9f, 0xdf, 0xe8, 0x99, 0x8d, 0xaa, 0x09, 0x50}};
  HICON warning = ::LoadIconW(nullptr, IDI_WARNING);
  if (warning == nullptr) return -1;
  int small = -1;
  for (int list = SHIL_LARGE; list <= SHIL_LAST; ++list) {
    IImageList* images = nullptr;
    if (FAILED(::SHGetImageList(list, kImageListInterface, reinterpret_cast<void**>(&images))) ||
        images == nullptr) {
      continue;
    }
    int index = -1;
    if (SUCCEEDED(images->ReplaceIcon(-1, warning, &index)) && list == SHIL_SMALL) small = index;
    images->Release();
  }
  return small;
}

}  // namespace

int Shell::StockImageIndex(StockImage image) {
  int index = -1;
  switch (image) {
    case StockImage::Folder:
      return TypeImageOf(L"Folder", FILE_ATTRIBUTE_DIRECTORY);
    case StockImage::FolderOpen:
      return TypeImageOf(L"Folder", FILE_ATTRIBUTE_DIRECTORY, SHGFI_OPENICON);
    case StockImage::Drive:
      index = StockOfShell(SIID_DRIVEFIXED);
      return index >= 0 ? index : TypeImageOf(L"C:\\", FILE_ATTRIBUTE_DIRECTORY);
    case StockImage::Warning: {
      index = StockOfShell(SIID_WARNING);
      if (index >= 0) return index;
      if (!m_addedWarning) m_addedWarning = AddedWarning();
      return *m_addedWarning;
    }
    case StockImage::Document:
      break;
    case StockImage::WebAddress:
      return TypeImageOf(L"Page.html", FILE_ATTRIBUTE_NORMAL);
  }
  return TypeImageOf(L"Document", FILE_ATTRIBUTE_NORMAL);
}

std::uint32_t Clock::GetTickCount() { return ::GetTickCount(); }

LocalTime Clock::Now() {
  SYSTEMTIME time{};
  ::GetLocalTime(&time);
  return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
}

void EventPump::ProcessMessages() {
  // The quit request goes back into the queue at once, as a modal loop leaves it: a pause may run
  // inside a message sent while the message loop waited in GetMessage (Wine's tray notifications
  // come so), and that wait returns only for a message still queued. Whoever calls this in a
  // loop stops once the program was told to end.
  if (const std::optional<WPARAM> quit = DispatchPending()) {
    ::PostQuitMessage(static_cast<int>(*quit));
  }
}

void EventPump::Run(const std::function<bool()>& ended) {
  MSG msg;
  while (!ended() && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

WakeReason EventPump::WaitForEvents(std::uint32_t milliseconds, NativeHandle handle) {
  HANDLE process = AsHandle(handle);
  const DWORD count = handle != 0 ? 1 : 0;
  // MWMO_INPUTAVAILABLE: input that arrived before the call also wakes it.
  const DWORD result = ::MsgWaitForMultipleObjectsEx(
      count, count != 0 ? &process : nullptr, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (result == WAIT_OBJECT_0 && count == 1) return WakeReason::Signaled;
  if (result == WAIT_OBJECT_0 + count) return WakeReason::Events;
  if (result == WAIT_TIMEOUT) return WakeReason::Timeout;
  // A handle that cannot be waited on ends the wait rather than spinning on it.
  return count == 1 ? WakeReason::Signaled : WakeReason::Timeout;
}

bool DosDevices::DefineDrive(const std::string& deviceName, const std::string& targetPath) {
  return ::DefineDosDeviceW(0, Wide(deviceName).c_str(), Wide(targetPath).c_str()) != FALSE;
}

}  // namespace launchor::win32
