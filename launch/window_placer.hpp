#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "launch/running_windows.hpp"
#include "platform/desktop.hpp"
#include "platform/services.hpp"

// Started programs' windows put where their entries ask, without holding up the group run: the
// first window a program shows is waited for while everything else goes on, placed when it
// appears, and placed once more when the program moves it right after showing it.
namespace launchor {

// How long a started program's first window is waited for.
inline constexpr std::uint32_t kWindowWaitMilliseconds = 10000;
// How long a placed window is watched for the program moving it.
inline constexpr std::uint32_t kSettleMilliseconds = 1500;
// A placement is carried out beside the program's own thread, which another program's window may
// hold up: one not seen taking effect within this time is made again.
inline constexpr std::uint32_t kConfirmMilliseconds = 300;
// A window without a caption or a frame may be a splash screen that another window follows: it
// is taken for the program's window only once it has stood alone this long, or when the window
// wait ends.
inline constexpr std::uint32_t kSplashMilliseconds = 2000;

// The monitor that holds most of a rectangle in workspace coordinates; null when it is on none.
const MonitorInfo* MonitorOf(const PixelRect& place, const std::vector<MonitorInfo>& monitors);

// Where a window asked for at that place goes on the monitors present today: where asked when the
// place is on a monitor, else in the middle of the primary monitor's work area, its size kept
// where it fits.
PixelRect FitToMonitors(const PixelRect& place, const std::vector<MonitorInfo>& monitors);

// How many times a window is placed to stand where asked: twice when it moves to a monitor of
// another DPI, where the program rescales its window by the first move and the second sets the
// size asked.
int PlacementPasses(const PixelRect& from, const PixelRect& to,
                    const std::vector<MonitorInfo>& monitors);

// What a started program's window should become.
struct WindowAsk {
  std::optional<PixelRect> place;
  WindowShow show = WindowShow::Normal;
};

class WindowPlacer final : private IDesktopPoll {
 public:
  WindowPlacer(IDesktop& desktop, IClock& clock)
      : m_desktop(desktop), m_clock(clock), m_running(desktop) {}
  ~WindowPlacer() override;
  WindowPlacer(const WindowPlacer&) = delete;
  WindowPlacer& operator=(const WindowPlacer&) = delete;

  // Watches for the first new window of a program just started from target: a window of its
  // process, or (a program that hands over to another process, or a start that gave none) a
  // window of the same program that was not showing yet. The desktop is first looked at here,
  // after the start: the first look at the windows can take a process a tenth of a second, which
  // the program's own start then covers.
  void Watch(NativeHandle process, const std::string& target, const WindowAsk& ask);
  bool StartPolling();
  // Puts a window that runs already where the ask says, at once: restored and brought to the
  // front when the ask names no place and no show, else placed without taking the focus. A
  // placement is watched until it is seen taking effect, and made again once when it is not.
  void Arrange(NativeHandle window, const WindowPlacement& current, const WindowAsk& ask);
  // A start's watch has taken the window for its program's and still watches it.
  bool Holds(NativeHandle window) const;
  // Windows are still awaited or watched: the desktop's timer polls until none is.
  bool Pending() const { return !m_watches.empty(); }
  // Called when the last window awaited or watched is done with.
  void WhenDone(std::function<void()> done) { m_done = std::move(done); }

 private:
  // Looks at the desktop once, on the desktop's timer and nowhere else: places windows that
  // appeared, places again those that moved, and forgets those waited for or watched long enough.
  void Poll() override;
  // Where a watch's window stands: awaited until one is taken; placed, and seen where placed;
  // left once placed again or closed, watched only until the time to settle ends.
  enum class Stage { Awaited, Placed, Confirmed, Left };
  struct Watched {
    Stage stage = Stage::Awaited;
    std::uint32_t processId = 0;
    // Held for the watch's life: the number of a process that ended meanwhile, as one that
    // hands over does, is then given to no other, whose windows would pass for its own.
    NativeHandle process = 0;
    ProgramFile program;
    WindowAsk ask;
    std::vector<NativeHandle> before;
    std::uint32_t since = 0;
    // When the window wait began.
    std::uint32_t started = 0;
    // A window without a frame while none with one shows, and since when it stands alone.
    NativeHandle unframed = 0;
    std::uint32_t unframedSince = 0;
    // The window taken has no frame: one with a frame that shows within the window wait is the
    // program's window after all, and is placed too.
    bool mayBeSplash = false;
    NativeHandle window = 0;
    WindowPlacement placed;
    // A window that ran already: its program does not move it, so once seen placed it is left.
    bool running = false;
  };

  // True while the watch goes on.
  bool Look(Watched& watched, const std::vector<DesktopWindow>& windows, std::uint32_t now);
  // The program's window for a watch among the windows: one with a frame first. Null when none.
  const DesktopWindow* Find(Watched& watched, const std::vector<DesktopWindow>& windows,
                            WindowFacts& facts);
  void Take(Watched& watched, NativeHandle window, const WindowFacts& facts, std::uint32_t now);
  bool IsProgramsWindow(Watched& watched, const DesktopWindow& window);
  void Place(Watched& watched, const WindowPlacement& current);

  IDesktop& m_desktop;
  IClock& m_clock;
  std::vector<Watched> m_watches;
  bool m_polling = false;
  bool m_pollStarted = false;
  std::function<void()> m_done;
  // The monitors as the last look saw them; asked anew by the next poll.
  std::optional<std::vector<MonitorInfo>> m_monitors;
  // While windows are awaited: the processes looked at, and which program each runs; the windows
  // taken by a start; the started processes whose windows are awaited.
  RunningDesktop m_running;
  std::vector<NativeHandle> m_claimed;
  std::vector<std::uint32_t> m_awaiting;
};

}  // namespace launchor
