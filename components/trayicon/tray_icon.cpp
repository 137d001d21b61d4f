#include "components/trayicon/tray_icon.hpp"

#include <algorithm>
#include <cstring>

#include "platform/unicode.hpp"

namespace launchor {

namespace {
constexpr unsigned kWmMouseMove = 0x200;
constexpr unsigned kWmLButtonDown = 0x201;
constexpr unsigned kWmLButtonDblClk = 0x203;
constexpr unsigned kWmRButtonDown = 0x204;
constexpr unsigned kAllParts = kNifMessage + kNifIcon + kNifTip;
}  // namespace

TrayIcon::TrayIcon(Component* owner, Application& application, ITraySystem& tray,
                   IIconSystem& icons)
    : Component(owner),
      m_application(application),
      m_tray(tray),
      m_icon(icons),
      // Explorer forgets every icon when it restarts, and says so with this message.
      m_taskbarCreated(tray.RegisterMessage("TaskbarCreated")),
      m_notifyWindow(
          tray.AllocateHWnd([this](unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
            std::intptr_t result = 0;
            // No exception may cross the window procedure: it goes to the application.
            m_application.Dispatch(this, [&] { result = TrayWndProc(message, wParam, lParam); });
            return result;
          })) {
  if (m_application.Icon != nullptr) m_icon.Assign(*m_application.Icon);
}

TrayIcon::~TrayIcon() {
  if (m_iconShown) {
    m_tray.ShellNotifyIcon(kNimDelete, Record());
    m_iconShown = false;
  }
  m_tray.DeallocateHWnd(m_notifyWindow);
}

NotifyIconRequest TrayIcon::Record() const {
  NotifyIconRequest request;
  request.window = m_notifyWindow;
  request.id = static_cast<std::uintptr_t>(Tag);
  request.flags = kAllParts;
  request.callbackMessage = kTrayCallbackMessage;
  // The tip field holds 63 characters and its terminating NUL; a longer hint is cut there.
  const std::string_view tip = FirstCharacters(m_hint, kTipSize - 1);
  std::memcpy(request.tip, tip.data(), tip.size());
  return request;
}

void TrayIcon::SetIcon(const TIcon& icon) {
  if (&icon == &m_icon) return;
  m_icon.Assign(icon);
  UpdateNotifyIcon(kNifIcon);
}

void TrayIcon::SetEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  UpdateNotifyIcon(kAllParts);
}

void TrayIcon::SetHint(const std::string& hint) {
  if (hint == m_hint) return;
  m_hint = hint;
  UpdateNotifyIcon(kNifTip);
}

void TrayIcon::UpdateNotifyIcon(unsigned flags) {
  NotifyIconRequest request = Record();
  if (m_icon.Handle() != 0 && m_enabled) {
    request.icon = m_icon.Handle();
    if (m_iconShown) {
      request.flags = flags;
      m_tray.ShellNotifyIcon(kNimModify, request);
    } else {
      m_tray.ShellNotifyIcon(kNimAdd, request);
      m_iconShown = true;
    }
  } else {
    m_tray.ShellNotifyIcon(kNimDelete, request);
    m_iconShown = false;
  }
}

std::intptr_t TrayIcon::TrayWndProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == m_taskbarCreated && m_iconShown) {
    // The shell was restarted and has lost the icon: add it again.
    m_iconShown = false;
    UpdateNotifyIcon(kAllParts);
  }
  if (message != kTrayCallbackMessage) {
    return m_tray.DefaultProcedure(m_notifyWindow, message, wParam, lParam);
  }
  switch (static_cast<unsigned>(lParam)) {
    case kWmMouseMove:
      Fire(OnMouseMove);
      break;
    case kWmLButtonDown:
      Fire(OnLeftBtnClick);
      if (PopupMenuLeft != nullptr) OpenMenu(PopupMenuLeft, AutoShowLeft, ItemIndexLeft);
      break;
    case kWmLButtonDblClk:
      Fire(OnLeftBtnDblClick);
      if (PopupMenuLeft != nullptr && AutoShowLeft && InRange(PopupMenuLeft, ItemIndexLeft)) {
        PopupMenuLeft->Items(static_cast<std::size_t>(ItemIndexLeft)).Click();
      }
      break;
    case kWmRButtonDown:
      Fire(OnRightBtnClick);
      if (PopupMenuRight != nullptr) OpenMenu(PopupMenuRight, AutoShowRight, ItemIndexRight);
      break;
    default:
      break;
  }
  return 0;
}

bool TrayIcon::InRange(PopupMenu* menu, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < menu->Count();
}

void TrayIcon::OpenMenu(PopupMenu* menu, bool autoShow, int itemIndex) {
  int x = 0;
  int y = 0;
  m_tray.GetCursorPos(x, y);
  if (autoShow && InRange(menu, itemIndex)) {
    menu->Items(static_cast<std::size_t>(itemIndex)).SetDefault(true);
  }
  m_tray.SetForegroundWindow(m_notifyWindow);
  menu->Popup(x, y);
}

}  // namespace launchor
