#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

// What the launcher needs of the operating system, in the system's own terms. The Win32
// implementation lives in platform/win32/; the native tests use recording fakes.
namespace launchor {

// An operating-system handle (a window, a process) as an opaque number; 0 is none.
using NativeHandle = std::uintptr_t;

// The show commands the launcher passes to the shell: a normal, activated window; a minimized
// one that leaves the focus where it is; a maximized one.
inline constexpr int kSwShowNormal = 1;
inline constexpr int kSwShowMinNoActive = 7;
inline constexpr int kSwShowMaximized = 3;

// Pictures the shell draws for what is not a file of its own: a group's folder, closed and open;
// a drive; what was not found; a document of no known type; a web address.
enum class StockImage { Folder, FolderOpen, Drive, Warning, Document, WebAddress };

// A picture of the system's image list of small pictures, and whether what it stands for was
// looked for and not found.
struct ShellImage {
  int index = -1;  // -1: none
  bool missing = false;
};

// A rectangle in physical pixels: its left and top edges, and the right and bottom edges just
// outside it.
struct PixelRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  std::int32_t Width() const { return right - left; }
  std::int32_t Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const PixelRect&) const = default;
};

// How many pixels two rectangles share; 0 when they do not meet.
inline std::int64_t OverlapArea(const PixelRect& a, const PixelRect& b) {
  const std::int64_t width =
      std::int64_t{std::min(a.right, b.right)} - std::int64_t{std::max(a.left, b.left)};
  const std::int64_t height =
      std::int64_t{std::min(a.bottom, b.bottom)} - std::int64_t{std::max(a.top, b.top)};
  return width > 0 && height > 0 ? width * height : 0;
}

struct ShellStart {
  bool started = false;      // the shell reported the start as done
  NativeHandle process = 0;  // the started process, when one was started
};

class IShell {
 public:
  virtual ~IShell() = default;
  // Opens a file with its default verb; a result greater than 32 means started.
  virtual std::intptr_t OpenTarget(const std::string& file, const std::string& parameters,
                                   const std::string& directory, int showCommand) = 0;
  // Starts a file in the directory and keeps the process handle.
  virtual ShellStart StartTarget(NativeHandle owner, const std::string& file,
                                 const std::string& parameters, const std::string& directory,
                                 int showCommand) = 0;
  // Starts a file with a verb ("runas" asks for it to run elevated; empty is the default verb)
  // and keeps the process handle. A program started with the default verb is told where its
  // first window goes, when that is given; most programs make it there.
  virtual ShellStart StartTargetAs(NativeHandle owner, const std::string& verb,
                                   const std::string& file, const std::string& parameters,
                                   const std::string& directory, int showCommand,
                                   const PixelRect* window) = 0;
  virtual void CloseHandle(NativeHandle handle) = 0;
  // Opens a document with its default action on behalf of a window: no verb, no parameters, no
  // working directory. The result is not examined.
  virtual void ShellOpen(NativeHandle owner, const std::string& file, int showCommand) = 0;
  // The user's Programs start-menu folder, or empty when the system cannot tell.
  virtual std::string ProgramsFolder() = 0;
  // The user's desktop folder, or empty when the system cannot tell.
  virtual std::string DesktopFolder() = 0;
  // Saves a shell link (a .lnk file) at path, over one that is there: it starts target with the
  // arguments in the working directory and shows the icon of that index in iconPath. False when
  // the link could not be made or saved.
  virtual bool CreateShortcut(const std::string& path, const std::string& target,
                              const std::string& arguments, const std::string& workingDirectory,
                              const std::string& iconPath, int iconIndex) = 0;
  // Indexes into the system's image list of small pictures, the one the shell's own windows
  // show; -1 when the shell gives none. They may be asked on any thread.
  // The picture of a file or folder as the shell shows it, read from what is there (a program's
  // own icon, a shortcut's target's): -1 when nothing is there.
  virtual int FileImage(const std::string& path) = 0;
  // The picture of a file's type, from its name alone: nothing on a disk is touched.
  virtual int TypeImage(const std::string& name) = 0;
  virtual int StockImageIndex(StockImage image) = 0;
};

// Shows a window without activating it.
inline constexpr int kSwShowNa = 8;

// A date and time of the user's clock, as a person reads it.
struct LocalTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class IClock {
 public:
  virtual ~IClock() = default;
  // A 32-bit millisecond counter that wraps to 0 when it overflows.
  virtual std::uint32_t GetTickCount() = 0;
  virtual LocalTime Now() = 0;
};

enum class WakeReason { Events, Timeout, Signaled };

class IEventPump {
 public:
  virtual ~IEventPump() = default;
  // Dispatches every pending user-interface event once, then returns.
  virtual void ProcessMessages() = 0;
  // Blocks without using the processor until an event is queued, the handle (when not 0) is
  // signalled, or the milliseconds have passed (kInfinite waits without a deadline).
  virtual WakeReason WaitForEvents(std::uint32_t milliseconds, NativeHandle handle) = 0;
  static constexpr std::uint32_t kInfinite = 0xFFFFFFFF;
};

class IDosDevices {
 public:
  virtual ~IDosDevices() = default;
  // Defines the DOS device name (a drive letter and its colon) as the target path.
  virtual bool DefineDrive(const std::string& deviceName, const std::string& targetPath) = 0;
};

}  // namespace launchor
