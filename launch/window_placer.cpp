#include "launch/window_placer.hpp"

#include <algorithm>

#include "platform/text.hpp"

namespace launchor {

namespace {

// The primary monitor's work area, the origin of workspace coordinates.
const MonitorInfo* Primary(const std::vector<MonitorInfo>& monitors) {
  for (const MonitorInfo& monitor : monitors) {
    if (monitor.primary) return &monitor;
  }
  return monitors.empty() ? nullptr : &monitors.front();
}

PixelRect Offset(const PixelRect& rect, std::int32_t x, std::int32_t y) {
  return {rect.left + x, rect.top + y, rect.right + x, rect.bottom + y};
}

}  // namespace

const MonitorInfo* MonitorOf(const PixelRect& place, const std::vector<MonitorInfo>& monitors) {
  const MonitorInfo* primary = Primary(monitors);
  if (primary == nullptr) return nullptr;
  const PixelRect screen = Offset(place, primary->workArea.left, primary->workArea.top);
  const MonitorInfo* best = nullptr;
  std::int64_t most = 0;
  for (const MonitorInfo& monitor : monitors) {
    const std::int64_t overlap = OverlapArea(screen, monitor.area);
    if (overlap > most) {
      most = overlap;
      best = &monitor;
    }
  }
  return best;
}

PixelRect FitToMonitors(const PixelRect& place, const std::vector<MonitorInfo>& monitors) {
  const MonitorInfo* primary = Primary(monitors);
  if (primary == nullptr || MonitorOf(place, monitors) != nullptr) return place;
  const PixelRect& work = primary->workArea;
  const std::int32_t width = std::min(place.Width(), work.Width());
  const std::int32_t height = std::min(place.Height(), work.Height());
  const std::int32_t left = (work.Width() - width) / 2;
  const std::int32_t top = (work.Height() - height) / 2;
  return {left, top, left + width, top + height};
}

int PlacementPasses(const PixelRect& from, const PixelRect& to,
                    const std::vector<MonitorInfo>& monitors) {
  const MonitorInfo* before = MonitorOf(from, monitors);
  const MonitorInfo* after = MonitorOf(to, monitors);
  return before != nullptr && after != nullptr && before->dpi != after->dpi ? 2 : 1;
}

WindowPlacer::~WindowPlacer() {
  if (m_pollStarted) m_desktop.StopPolling();
  for (const Watched& watched : m_watches) {
    if (watched.process != 0) m_desktop.ReleaseProcess(watched.process);
  }
}

void WindowPlacer::Watch(NativeHandle process, const std::string& target, const WindowAsk& ask) {
  Watched watched;
  for (const DesktopWindow& window : m_desktop.VisibleWindows()) {
    watched.before.push_back(window.window);
  }
  watched.processId = process != 0 ? m_desktop.ProcessIdOf(process) : 0;
  if (watched.processId != 0) watched.process = m_desktop.KeepProcess(process);
  watched.program = m_running.StartedProgram(watched.processId, target);
  watched.ask = ask;
  watched.since = m_clock.GetTickCount();
  watched.started = watched.since;
  if (!StartPolling()) {
    // Nothing would look at the desktop: the window shows where its program puts it, and
    // nothing is awaited.
    if (watched.process != 0) m_desktop.ReleaseProcess(watched.process);
    return;
  }
  m_watches.push_back(std::move(watched));
}

bool WindowPlacer::StartPolling() {
  if (!m_pollStarted) m_pollStarted = m_desktop.StartPolling(*this);
  return m_pollStarted;
}

void WindowPlacer::Arrange(NativeHandle window, const WindowPlacement& current,
                           const WindowAsk& ask) {
  // A window that ran already is no started program's: no watch of an earlier start takes it
  // for its own (a later start saw it showing before it started). A window arranged again, by a
  // later run, goes where that run says: an earlier watch of it places it no more.
  if (!m_watches.empty()) m_claimed.push_back(window);
  // Nothing watched: this is a new look at the desktop, whose monitors may have changed.
  if (m_watches.empty()) m_monitors.reset();
  for (Watched& watched : m_watches) {
    if (watched.running && watched.window == window) watched.stage = Stage::Left;
  }
  if (!ask.place && ask.show == WindowShow::Normal) {
    m_desktop.BringToFront(window);
    return;
  }
  Watched watched;
  watched.window = window;
  watched.ask = ask;
  watched.running = true;
  watched.stage = Stage::Placed;
  watched.since = m_clock.GetTickCount();
  Place(watched, current);
  // A window seen where it was asked to stand needs no watch.
  if (watched.placed != current && StartPolling()) m_watches.push_back(std::move(watched));
}

bool WindowPlacer::Holds(NativeHandle window) const {
  return std::ranges::any_of(m_watches, [window](const Watched& watched) {
    return !watched.running && watched.window == window;
  });
}

void WindowPlacer::Poll() {
  // Placing a window of another program waits for it, and a message sent to this program
  // meanwhile may start another group: its watches join those that remain.
  if (m_polling || m_watches.empty()) return;
  m_polling = true;
  m_monitors.reset();
  std::vector<Watched> looking = std::move(m_watches);
  m_watches.clear();
  const std::vector<DesktopWindow> windows = m_desktop.VisibleWindows();
  const std::uint32_t now = m_clock.GetTickCount();
  // The processes whose windows are still awaited: a window of theirs is theirs.
  m_awaiting.clear();
  for (const Watched& watched : looking) {
    if ((watched.stage == Stage::Awaited || watched.mayBeSplash) && watched.processId != 0) {
      m_awaiting.push_back(watched.processId);
    }
  }
  std::vector<Watched> going;
  for (Watched& watched : looking) {
    if (Look(watched, windows, now)) {
      going.push_back(std::move(watched));
    } else if (watched.process != 0) {
      m_desktop.ReleaseProcess(watched.process);
    }
  }
  m_watches.insert(m_watches.begin(), std::make_move_iterator(going.begin()),
                   std::make_move_iterator(going.end()));
  m_polling = false;
  if (m_watches.empty()) {
    m_running.Reset();
    m_claimed.clear();
    if (m_pollStarted) {
      m_pollStarted = false;
      m_desktop.StopPolling();
    }
    if (m_done) m_done();
  }
}

bool WindowPlacer::Look(Watched& watched, const std::vector<DesktopWindow>& windows,
                        std::uint32_t now) {
  // A window that never comes is no error: the program may have none.
  const bool waiting = now - watched.started < kWindowWaitMilliseconds;
  if (watched.stage == Stage::Awaited || (watched.mayBeSplash && waiting)) {
    WindowFacts facts;
    const DesktopWindow* found = Find(watched, windows, facts);
    if (found != nullptr && facts.framed) {
      Take(watched, found->window, facts, now);
      return true;
    }
    if (watched.stage == Stage::Awaited) {
      if (found == nullptr) {
        watched.unframed = 0;
        return waiting;
      }
      if (found->window != watched.unframed) {
        watched.unframed = found->window;
        watched.unframedSince = now;
      }
      // A program whose only window has no frame (a widget, a player) is placed all the same.
      if (now - watched.unframedSince >= kSplashMilliseconds || !waiting) {
        Take(watched, found->window, facts, now);
        watched.mayBeSplash = true;
        return true;
      }
      return waiting;
    }
  }
  watched.mayBeSplash = watched.mayBeSplash && waiting;
  if (now - watched.since >= kSettleMilliseconds) return watched.mayBeSplash;
  if (watched.stage == Stage::Left) return true;
  WindowPlacement current;
  if (!m_desktop.GetPlacement(watched.window, current)) {
    // Closed meanwhile: a splash screen taken for the program's window goes when the window it
    // announced shows.
    watched.stage = Stage::Left;
    return watched.mayBeSplash;
  }
  if (current == watched.placed) {
    watched.stage = Stage::Confirmed;
    if (watched.running) return false;
  } else if (watched.stage == Stage::Confirmed || now - watched.since >= kConfirmMilliseconds) {
    // Moved by its program after it stood where asked, or before it was seen there.
    watched.stage = Stage::Left;
    Place(watched, current);
  }
  return true;
}

const DesktopWindow* WindowPlacer::Find(Watched& watched, const std::vector<DesktopWindow>& windows,
                                        WindowFacts& facts) {
  // A window of its own process first; a window of another process of the same program only
  // once its own process has gone, as a program that hands over to a running copy of itself
  // does; never a window another start has or may have. Only a window of the right process is
  // asked what it is. A window with a frame is taken before one without, which may be the
  // splash screen it follows.
  const DesktopWindow* unframed = nullptr;
  WindowFacts unframedFacts;
  const auto framed = [&](const DesktopWindow& window) {
    WindowFacts seen;
    if (std::ranges::find(m_claimed, window.window) != m_claimed.end() ||
        !m_desktop.Describe(window.window, seen) || !MayBeEntrysWindow(seen) ||
        seen.placement.normal.Empty()) {
      return false;
    }
    if (seen.framed) {
      facts = seen;
      return true;
    }
    if (unframed == nullptr) {
      unframed = &window;
      unframedFacts = seen;
    }
    return false;
  };
  for (const DesktopWindow& window : windows) {
    if (watched.processId != 0 && window.processId == watched.processId && framed(window)) {
      return &window;
    }
  }
  if (unframed == nullptr &&
      (watched.processId == 0 || !m_desktop.ProcessAlive(watched.processId))) {
    for (const DesktopWindow& window : windows) {
      if (IsProgramsWindow(watched, window) && framed(window)) return &window;
    }
  }
  if (unframed != nullptr) facts = unframedFacts;
  return unframed;
}

void WindowPlacer::Take(Watched& watched, NativeHandle window, const WindowFacts& facts,
                        std::uint32_t now) {
  watched.window = window;
  m_claimed.push_back(window);
  watched.since = now;
  watched.unframed = 0;
  watched.mayBeSplash = false;
  watched.stage = Stage::Placed;
  Place(watched, facts.placement);
}

bool WindowPlacer::IsProgramsWindow(Watched& watched, const DesktopWindow& window) {
  if (watched.program.Empty() ||
      std::ranges::find(m_awaiting, window.processId) != m_awaiting.end() ||
      std::ranges::find(watched.before, window.window) != watched.before.end()) {
    return false;
  }
  return m_running.Runs(window.processId, watched.program) &&
         !m_running.IsLaunchor(window.processId);
}

void WindowPlacer::Place(Watched& watched, const WindowPlacement& current) {
  // Asked once a look: the windows a run arranges at once, or one poll places, share the answer.
  if (!m_monitors) m_monitors = m_desktop.Monitors();
  const std::vector<MonitorInfo>& monitors = *m_monitors;
  WindowPlacement asked{current.normal, watched.ask.show};
  if (watched.ask.place) asked.normal = FitToMonitors(*watched.ask.place, monitors);
  watched.placed = asked;
  if (asked == current) return;
  const int passes = PlacementPasses(current.normal, asked.normal, monitors);
  for (int pass = 0; pass < passes; ++pass) m_desktop.SetPlacement(watched.window, asked);
}

}  // namespace launchor
