#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services.hpp"

// The desktop's windows and monitors, in the system's own terms: what placing a started program's
// window and capturing the desktop need. It is declared on this floor because launch/ (the placer,
// the capture) uses it and sits below ui/. The Win32 implementation lives in
// ui/win32/win32_desktop.cpp, beside the late-bound libraries it looks its newer calls up with;
// the native tests use a fake desktop.
namespace launchor {

// How a window shows.
enum class WindowShow { Normal, Minimized, Maximized };

// Where a window is as the system keeps it: its restored rectangle in workspace coordinates (from
// the top left corner of the primary monitor's work area), and how it shows.
struct WindowPlacement {
  PixelRect normal;
  WindowShow show = WindowShow::Normal;
  bool operator==(const WindowPlacement&) const = default;
};

struct MonitorInfo {
  PixelRect area;      // screen coordinates
  PixelRect workArea;  // screen coordinates, without the taskbar
  std::uint32_t dpi = 96;
  bool primary = false;
};

// A visible top-level window and its process.
struct DesktopWindow {
  NativeHandle window = 0;
  std::uint32_t processId = 0;
  bool operator==(const DesktopWindow&) const = default;
};

// What kind of window the system shows: a console's window is the console host's, and asked to
// close it ends the programs in it; an Explorer window may hold tabs of several folders.
enum class WindowKind { Program, Console, Explorer };

// What a window is and where it stands.
struct WindowFacts {
  WindowPlacement placement;
  // A tool window (a floating palette) or one owned by another window: never a program's own.
  bool toolWindow = false;
  bool owned = false;
  // A caption or a sizing frame: a window its user moves. A program's splash screen has neither.
  bool framed = true;
  // The window that owns it (owned), and whether it takes input: a program that asks a question
  // shows it owned by the window asked, or disables that window while it asks.
  NativeHandle owner = 0;
  bool enabled = true;
  // Where it shows now, in screen coordinates: a minimized window shows nowhere (empty).
  PixelRect bounds{};
  WindowKind kind = WindowKind::Program;
};

// An Explorer window and the folder it shows, as the shell's list of its windows tells: one for
// each of its tabs, where it has tabs.
struct FolderWindow {
  NativeHandle window = 0;
  std::string folder;  // full path; empty for a tab that shows none of the file system's folders
};

// How often the desktop is looked at while a started program's window is awaited.
inline constexpr std::uint32_t kPollMilliseconds = 10;

// What the desktop's polling calls.
class IDesktopPoll {
 public:
  virtual ~IDesktopPoll() = default;
  virtual void Poll() = 0;
};

class IDesktop {
 public:
  virtual ~IDesktop() = default;
  // The visible top-level windows, front first, with their processes: cheap enough to ask every
  // few milliseconds.
  virtual std::vector<DesktopWindow> VisibleWindows() = 0;
  // False when the window is gone, or is the shell's own (the desktop, a taskbar).
  virtual bool Describe(NativeHandle window, WindowFacts& facts) = 0;
  // A window's title as the desktop shows it, without asking its program.
  virtual std::string WindowTitle(NativeHandle window) = 0;
  virtual bool GetPlacement(NativeHandle window, WindowPlacement& placement) = 0;
  // Shows a window at the placement without taking the focus where the show allows. The window's
  // program carries it out: it may take effect a while after the call returns, placements of
  // one window in the order they were asked. False when it cannot be asked.
  virtual bool SetPlacement(NativeHandle window, const WindowPlacement& placement) = 0;
  virtual std::vector<MonitorInfo> Monitors() = 0;
  // The full path of a running process's program; empty when it cannot be told.
  virtual std::string ProcessExecutable(std::uint32_t processId) = 0;
  // The process is still running.
  virtual bool ProcessAlive(std::uint32_t processId) = 0;
  // A handle on the process that shows the window, held until ReleaseProcess: while it is held
  // the process's number goes to no other process, and ProcessEnded tells when it has ended. 0
  // when the window is gone or its process cannot be held.
  virtual NativeHandle HoldProcessOf(NativeHandle window) = 0;
  virtual bool ProcessEnded(NativeHandle held) = 0;
  // Whether the desktop keeps a window from view although it is visible: a suspended store app's
  // frame, and every window on another virtual desktop.
  virtual bool Cloaked(NativeHandle window) = 0;
  // Restores the window when it is minimized, brings it to the front and gives it the focus.
  virtual void BringToFront(NativeHandle window) = 0;
  // Asks the window's program to close the window, as its close box does, and returns at once.
  // False when the request cannot be delivered: the window is gone, or it belongs to a program
  // the system keeps this one from reaching (an elevated program's, when this one is not).
  virtual bool AskToClose(NativeHandle window) = 0;
  // The Explorer windows and their tabs' folders; empty where the shell does not tell.
  virtual std::vector<FolderWindow> FolderWindows() = 0;
  // Two paths name the same file as the file system compares names: case is folded.
  virtual bool SamePath(const std::string& a, const std::string& b) = 0;
  // The process of a process handle; 0 when it cannot be told.
  virtual std::uint32_t ProcessIdOf(NativeHandle process) = 0;
  // A handle of the desktop's own on a process, given another: while it is held, the process's
  // number is given to no other process, even once it has ended. 0 when none can be had.
  virtual NativeHandle KeepProcess(NativeHandle process) = 0;
  virtual void ReleaseProcess(NativeHandle kept) = 0;
  virtual std::uint32_t OwnProcessId() = 0;
  // The program the shell opens a target with; empty when it cannot be told.
  virtual std::string ProgramFor(const std::string& target) = 0;
  // Calls poll from the event loop every few milliseconds until StopPolling: a tick is an event
  // of the program's own queue, so every wait on it (the message loop's, a box's, a pause's)
  // runs it. False when the desktop cannot be polled; nothing is called then.
  virtual bool StartPolling(IDesktopPoll& poll) = 0;
  virtual void StopPolling() = 0;
};

}  // namespace launchor
