#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/environment.hpp"
#include "platform/files.hpp"
#include "platform/instance.hpp"
#include "platform/registry.hpp"
#include "platform/services.hpp"
#include "platform/win32/win32_text.hpp"

// The Win32 implementation of the platform interfaces: thin calls of the Windows functions the
// system names, with the arguments it names, and no decisions of their own.
namespace launchor::win32 {

class Shell final : public IShell {
 public:
  std::intptr_t OpenTarget(const std::string& file, const std::string& parameters,
                           const std::string& directory, int showCommand) override;
  ShellStart StartTarget(NativeHandle owner, const std::string& file, const std::string& parameters,
                         const std::string& directory, int showCommand) override;
  ShellStart StartTargetAs(NativeHandle owner, const std::string& verb, const std::string& file,
                           const std::string& parameters, const std::string& directory,
                           int showCommand, const PixelRect* window) override;
  void CloseHandle(NativeHandle handle) override;
  void ShellOpen(NativeHandle owner, const std::string& file, int showCommand) override;
  std::string ProgramsFolder() override;
  std::string DesktopFolder() override;
  bool CreateShortcut(const std::string& path, const std::string& target,
                      const std::string& arguments, const std::string& workingDirectory,
                      const std::string& iconPath, int iconIndex) override;
  int FileImage(const std::string& path) override;
  int TypeImage(const std::string& name) override;
  int StockImageIndex(StockImage image) override;

 private:
  // The warning picture this shell added to the shell's lists, where the system has no stock
  // one: added once, as each addition takes another place in them. -1 when it could not be.
  std::optional<int> m_addedWarning;
};

class Clock final : public IClock {
 public:
  std::uint32_t GetTickCount() override;
  LocalTime Now() override;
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
  bool DefineDrive(const std::string& deviceName, const std::string& targetPath) override;
};

class Environment final : public IEnvironment {
 public:
  std::optional<std::string> Variable(const std::string& name) override;
  void SetVariable(const std::string& name, const std::string& value) override;
};

class FileSystem final : public IFileSystem {
 public:
  bool ReadFile(const std::string& path, std::string& content) override;
  FileRead ReadUnwritten(const std::string& path, std::string& content) override;
  bool FileExists(const std::string& path) override;
  bool Stamp(const std::string& path, FileStamp& stamp) override;
  FileHandle CreateTempFileBeside(const std::string& path, std::string& tempPath) override;
  bool Write(FileHandle file, std::string_view data) override;
  bool Flush(FileHandle file) override;
  bool Close(FileHandle file) override;
  bool Replace(const std::string& from, const std::string& to) override;
  bool ReplaceSeen(const std::string& from, const std::string& to,
                   const std::optional<FileStamp>& seen,
                   const std::function<void()>& keepOther) override;
  bool Copy(const std::string& from, const std::string& to) override;
  void Remove(const std::string& path) override;
  unsigned DriveType(const std::string& root) override;
  ICodePage& CodePage() override { return m_codePage; }

 private:
  AnsiCodePage m_codePage;
};

class Registry final : public IRegistry {
 public:
  bool ReadLogonStarts(std::map<std::string, std::string>& starts) override;
  bool WriteLogonStart(const std::string& name, const std::string& commandLine) override;
  bool RemoveLogonStart(const std::string& name) override;
};

// The full path of the running executable.
std::string ExecutablePath();
// The command line as the process received it.
std::string CommandLine();

// Libraries that the system's own load by a bare name (shell32 and comdlg32 do) are looked for
// in the system directory alone, never in the program's folder: a portable program is often run
// from Downloads, where any web page can leave a library of such a name. False where the system
// cannot keep the program's folder out (Windows 7 without its loader update); the current
// directory leaves the search there.
bool SearchLibrariesInSystemOnly();

// The one interactive program per key: a named mutex held while the program runs, and a hidden
// window named after the key through which a later start asks it to show itself.
class InstanceLock final : public IInstanceLock {
 public:
  // The name of the mutex that holds the key, for a test that holds it as another copy would.
  static std::wstring MutexName(const std::string& key);

  InstanceLock();
  ~InstanceLock() override;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  std::string FileKey(const std::string& path) override;
  LockClaim Claim(const std::string& key, std::function<void()> onActivate) override;
  bool ActivateHolder(const std::string& key) override;
  NativeHandle OpenTurn(const std::string& key) override;
  bool TryTakeTurn(NativeHandle turn) override;
  void CloseTurn(NativeHandle turn, bool taken) override;

 private:
  std::uintptr_t m_mutex = 0;
  std::uintptr_t m_window = 0;
  std::function<void()> m_onActivate;
};

}  // namespace launchor::win32
