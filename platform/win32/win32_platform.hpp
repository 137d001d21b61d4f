#pragma once

#include <string>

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
};

class Clock final : public IClock {
 public:
  std::uint32_t GetTickCount() override;
};

class EventPump final : public IEventPump {
 public:
  void ProcessMessages() override;
  WakeReason WaitForEvents(std::uint32_t milliseconds, NativeHandle handle) override;
  // A quit request met by ProcessMessages; the message loop ends on it.
  bool QuitReceived() const { return m_quitReceived; }

 private:
  bool m_quitReceived = false;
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

// A plain top-level window, hidden until shown: the application's own window and the forms'.
class TopLevelWindow {
 public:
  TopLevelWindow(const std::string& caption, bool toolWindow);
  ~TopLevelWindow();
  TopLevelWindow(const TopLevelWindow&) = delete;
  TopLevelWindow& operator=(const TopLevelWindow&) = delete;
  NativeHandle Handle() const { return m_handle; }

 private:
  NativeHandle m_handle;
};

}  // namespace launchor::win32
