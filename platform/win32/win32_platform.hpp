#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/dialogs.hpp"
#include "platform/files.hpp"
#include "platform/icon.hpp"
#include "platform/menus.hpp"
#include "platform/registry.hpp"
#include "platform/tray.hpp"
#include "platform/services.hpp"
#include "platform/window_system.hpp"

// The Win32 implementation of the platform interfaces: thin calls of the Windows functions the
// system names, with the arguments it names, and no decisions of their own.
namespace launchor::win32 {

class Shell final : public IShell {
 public:
  std::intptr_t ShellExecute(const std::string& file, const std::string& parameters,
                             const std::string& directory, int showCommand) override;
  ShellStart ShellExecuteEx(NativeHandle owner, const std::string& file,
                            const std::string& parameters, int showCommand) override;
  void CloseHandle(NativeHandle handle) override;
  void ShellOpen(NativeHandle owner, const std::string& file, int showCommand) override;
  void WinHelpContents(NativeHandle owner, const std::string& helpFile) override;
};

class Clock final : public IClock {
 public:
  std::uint32_t GetTickCount() override;
};

class EventPump final : public IEventPump {
 public:
  void ProcessMessages() override;
  WakeReason WaitForEvents(std::uint32_t milliseconds, NativeHandle handle) override;
  // The message loop: dispatches messages until a quit request arrives, or until ended() tells
  // that the program was told to end (a modal loop of the system, a menu's, may have taken the
  // quit request).
  void Run(const std::function<bool()>& ended);
};

class DosDevices final : public IDosDevices {
 public:
  DosDevices();
  unsigned PlatformId() override { return m_platformId; }
  bool DefineDosDevice(const std::string& deviceName, const std::string& targetPath) override;
  std::uint32_t GetFileAttributes(const std::string& path) override;
  void Vwin32CreateSubst(std::uint8_t driveNumber, const char* directory) override;

 private:
  unsigned m_platformId;
};

class WindowSystem final : public IWindowSystem {
 public:
  int MessageBox(NativeHandle owner, const std::string& text, const std::string& caption,
                 unsigned flags) override;
  bool IsWindowEnabled(NativeHandle window) override;
  void EnableWindow(NativeHandle window, bool enable) override;
  bool IsWindowVisible(NativeHandle window) override;
  void SetWindowPos(NativeHandle window, ZOrder insertAfter, unsigned flags) override;
  void SetFocus(NativeHandle window) override;
  NativeHandle GetFocus() override;
  void SetCursor(Cursor cursor) override;
  void PostQuit() override;
};

class FileSystem final : public IFileSystem {
 public:
  bool ReadFile(const std::string& path, std::string& content) override;
  bool FileExists(const std::string& path) override;
  FileHandle CreateTempFileBeside(const std::string& path, std::string& tempPath) override;
  bool Write(FileHandle file, std::string_view data) override;
  bool Flush(FileHandle file) override;
  bool Close(FileHandle file) override;
  bool Replace(const std::string& from, const std::string& to) override;
  bool CopyFile(const std::string& from, const std::string& to) override;
  void DeleteFile(const std::string& path) override;
  unsigned DriveType(const std::string& root) override;
};

class Registry final : public IRegistry {
 public:
  unsigned MajorVersion() override;
  bool OpenCurrentUserKey(const std::string& subKey, RegistryKey& key) override;
  bool QueryValue(RegistryKey key, const std::string& name, std::uint32_t& type, char* data,
                  std::uint32_t& size) override;
  void CloseKey(RegistryKey key) override;
};

// The full path of the running executable.
std::string ExecutablePath();
// The command line as the process received it.
std::string CommandLine();

// Handles a message of a window: true when handled, with its result.
using MessageHandler = std::function<bool(unsigned message, std::uintptr_t wParam,
                                          std::intptr_t lParam, std::intptr_t& result)>;

// A plain top-level window, hidden until shown: the application's own window and the forms'.
// Messages go to its handler first, then to the default window procedure.
class TopLevelWindow {
 public:
  TopLevelWindow(const std::string& caption, bool toolWindow);
  ~TopLevelWindow();
  TopLevelWindow(const TopLevelWindow&) = delete;
  TopLevelWindow& operator=(const TopLevelWindow&) = delete;
  NativeHandle Handle() const { return m_handle; }
  void SetHandler(MessageHandler handler) { m_handler = std::move(handler); }
  // The window procedure's way in; no exception leaves it.
  std::intptr_t Dispatch(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) noexcept;

 private:
  NativeHandle m_handle = 0;
  MessageHandler m_handler;
};

class IconSystem final : public IIconSystem {
 public:
  NativeHandle CopyIcon(NativeHandle icon) override;
  void DestroyIcon(NativeHandle icon) override;
};

// The program's main icon from its resources (the system's application icon when it has none),
// as an icon the caller owns.
NativeHandle LoadProgramIcon();

class MenuSystem final : public IMenuSystem {
 public:
  int TrackPopupMenu(const std::vector<MenuItemView>& items, int x, int y,
                     TPopupAlignment alignment, NativeHandle owner,
                     const std::function<void(int)>& highlighted) override;
};

class TraySystem final : public ITraySystem {
 public:
  TraySystem();
  ~TraySystem() override;
  bool ShellNotifyIcon(unsigned message, const NotifyIconRequest& request) override;
  NativeHandle AllocateHWnd(WindowProcedure procedure) override;
  void DeallocateHWnd(NativeHandle window) override;
  std::intptr_t DefWindowProc(NativeHandle window, unsigned message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
  unsigned RegisterWindowMessage(const std::string& name) override;
  void GetCursorPos(int& x, int& y) override;
  void SetForegroundWindow(NativeHandle window) override;

 private:
  std::map<NativeHandle, std::unique_ptr<TopLevelWindow>> m_windows;
};

// The input box, a standard dialog built in memory, and the system's file-open dialog.
class DialogSystem final : public IDialogSystem {
 public:
  bool InputQuery(NativeHandle owner, const std::string& caption, const std::string& prompt,
                  std::string& value) override;
  bool OpenFiles(NativeHandle owner, const OpenDialogSetup& setup,
                 std::vector<std::string>& files) override;
};

}  // namespace launchor::win32
