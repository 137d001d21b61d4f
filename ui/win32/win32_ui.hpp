#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs.hpp"
#include "ui/hotkeys.hpp"
#include "ui/icon.hpp"
#include "ui/menus.hpp"
#include "ui/tray.hpp"
#include "ui/window_system.hpp"

// The Win32 implementation of the window layer's services: boxes and window states, the
// application's own window, icons, popup menus, the notification icon and the dialogs.
namespace launchor::win32 {

class WindowSystem final : public IWindowSystem {
 public:
  BoxAnswer ShowMessageBox(NativeHandle owner, const std::string& text, const std::string& caption,
                           const BoxStyle& style, const std::vector<PixelRect>& keepClear) override;
  bool IsWindowEnabled(NativeHandle window) override;
  void EnableWindow(NativeHandle window, bool enable) override;
  bool IsWindowVisible(NativeHandle window) override;
  void SetZOrder(NativeHandle window, ZOrder place) override;
  void SetFocus(NativeHandle window) override;
  NativeHandle GetFocus() override;
  void SetCursor(Cursor cursor) override;
  void PostQuit() override;
};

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
  int TrackPopupMenu(const std::vector<MenuItemView>& items, int x, int y, PopupAlignment alignment,
                     NativeHandle owner, const std::function<void(int)>& highlighted) override;
};

// The message the shell sends an icon window for its icons' mouse events (WM_USER + 0x200); the
// mouse message itself comes as the lParam.
inline constexpr unsigned kTrayCallbackMessage = 0x600;

class TraySystem final : public ITraySystem {
 public:
  TraySystem();
  ~TraySystem() override;
  bool NotifyIcon(TrayRequest request, const TrayIconRecord& record) override;
  NativeHandle AllocateHWnd(TrayWindowHandlers handlers) override;
  void DeallocateHWnd(NativeHandle window) override;
  void GetCursorPos(int& x, int& y) override;
  void SetForegroundWindow(NativeHandle window) override;

 private:
  std::vector<std::unique_ptr<TopLevelWindow>> m_windows;
  // Explorer forgets every icon when it restarts, and says so with this message.
  unsigned m_taskbarCreated = 0;
};

// The input box, the shortcut key and capture dialogs, each a standard dialog built in memory,
// and the system's file-open dialog.
class DialogSystem final : public IDialogSystem {
 public:
  bool InputQuery(NativeHandle owner, const std::string& caption, const std::string& prompt,
                  std::string& value) override;
  bool OpenFiles(NativeHandle owner, const OpenDialogSetup& setup,
                 std::vector<std::string>& files) override;
  ShortcutAnswer ShortcutQuery(NativeHandle owner, ShortcutDialogSetup& setup) override;
  bool CaptureQuery(NativeHandle owner, const std::vector<CaptureRow>& rows,
                    std::vector<bool>& checked) override;
};

class HotKeySystem final : public IHotKeySystem {
 public:
  HotKeySystem() = default;
  ~HotKeySystem() override;
  HotKeySystem(const HotKeySystem&) = delete;
  HotKeySystem& operator=(const HotKeySystem&) = delete;
  bool Register(int id, const KeyCombination& combination) override;
  void Unregister(int id) override;
  void SetHandler(std::function<void(int id)> pressed) override;

 private:
  // The window that hears the combinations; none until the first is registered.
  std::optional<TopLevelWindow> m_window;
  std::vector<int> m_ids;  // a few
  std::function<void(int id)> m_pressed;
};

}  // namespace launchor::win32
