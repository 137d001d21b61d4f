#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/services.hpp"

namespace launchor {

// What the user did with the mouse over the notification icon, as far as an icon reacts to it;
// the system's other notifications never reach the icon.
enum class TrayEvent { MouseMove, LeftDown, LeftDoubleClick, RightDown };

// What a request does to the icon in the notification area.
enum class TrayRequest { Add, Modify, Delete };

// What of the icon a request sets: all of it, or only the part that changed.
enum class TrayParts { All, Icon, Tip };

// The notification area shows at most this many characters of a tip.
inline constexpr std::size_t kTipLength = 63;

// One icon as a request gives it to the notification area.
struct TrayIconRecord {
  NativeHandle window = 0;  // the icon window that owns the icon and hears its events
  std::uintptr_t id = 0;
  TrayParts parts = TrayParts::All;
  NativeHandle icon = 0;
  std::string tip;  // UTF-8, at most kTipLength characters
};

// What an icon window tells its owner, on the user-interface thread.
struct TrayWindowHandlers {
  std::function<void(TrayEvent)> event;
  // The shell restarted and forgot every icon it showed.
  std::function<void()> shellRestarted;
};

class ITraySystem {
 public:
  virtual ~ITraySystem() = default;
  virtual bool NotifyIcon(TrayRequest request, const TrayIconRecord& record) = 0;
  // An invisible window that hears the notifications of the icons it owns.
  virtual NativeHandle AllocateHWnd(TrayWindowHandlers handlers) = 0;
  virtual void DeallocateHWnd(NativeHandle window) = 0;
  virtual void GetCursorPos(int& x, int& y) = 0;
  virtual void SetForegroundWindow(NativeHandle window) = 0;
};

}  // namespace launchor
