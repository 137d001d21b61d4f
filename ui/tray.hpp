#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/services.hpp"

namespace launchor {

// Shell_NotifyIcon's requests and the parts of its record.
inline constexpr unsigned kNimAdd = 0;
inline constexpr unsigned kNimModify = 1;
inline constexpr unsigned kNimDelete = 2;
inline constexpr unsigned kNifMessage = 1;
inline constexpr unsigned kNifIcon = 2;
inline constexpr unsigned kNifTip = 4;
// The tip field of the record: 63 characters and the terminating NUL.
inline constexpr std::size_t kTipSize = 64;

// The request record in its first form; the platform adds the size field.
struct NotifyIconRequest {
  NativeHandle window = 0;
  std::uintptr_t id = 0;
  unsigned flags = 0;
  unsigned callbackMessage = 0;
  NativeHandle icon = 0;
  char tip[4 * (kTipSize - 1) + 1] = {};  // UTF-8, up to kTipSize - 1 characters
};

// A window procedure as a function: message, wParam, lParam; gives the result.
using WindowProcedure =
    std::function<std::intptr_t(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)>;

class ITraySystem {
 public:
  virtual ~ITraySystem() = default;
  virtual bool ShellNotifyIcon(unsigned message, const NotifyIconRequest& request) = 0;
  // An invisible window whose messages go to the procedure; it can receive broadcasts.
  virtual NativeHandle AllocateHWnd(WindowProcedure procedure) = 0;
  virtual void DeallocateHWnd(NativeHandle window) = 0;
  virtual std::intptr_t DefaultProcedure(NativeHandle window, unsigned message,
                                         std::uintptr_t wParam, std::intptr_t lParam) = 0;
  virtual unsigned RegisterMessage(const std::string& name) = 0;
  virtual void GetCursorPos(int& x, int& y) = 0;
  virtual void SetForegroundWindow(NativeHandle window) = 0;
};

}  // namespace launchor
