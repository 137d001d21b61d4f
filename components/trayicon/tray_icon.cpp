/*
 * Keeps one notification-area icon in step with an enabled flag, an icon and a hint, and turns
 * mouse events on it into callbacks and menus. The setters store their value and go through
 * UpdateNotifyIcon, which picks the add, modify or delete request from that state and from
 * m_iconShown. Events arrive through a window allocated in the constructor and reach HandleEvent
 * by way of the application's Dispatch.
 */
#include "components/trayicon/tray_icon.hpp"

#include "platform/unicode.hpp"

namespace launchor {

TrayIcon::TrayIcon(Component* owner, Application& application, ITraySystem& tray,
                   IIconSystem& icons)
    : Component(owner),
      m_application(application),
      m_tray(tray),
      m_icon(icons),
      // No exception may cross the window procedure: it goes to the application.
      m_notifyWindow(tray.AllocateHWnd(
          {[this](TrayEvent event) { m_application.Dispatch(this, [&] { HandleEvent(event); }); },
           [this] {
             m_application.Dispatch(this, [&] {
               // The shell was restarted and has lost the icon: add it again.
               if (!m_iconShown) return;
               // With the flag still set, UpdateNotifyIcon would send Modify for an icon the new
               // shell does not know.
               m_iconShown = false;
               UpdateNotifyIcon(TrayParts::All);
             });
           }})) {
  if (m_application.Icon != nullptr) m_icon.Assign(*m_application.Icon);
}

TrayIcon::~TrayIcon() {
  if (m_iconShown) {
    // The record names the notify window, so the icon goes before that window is deallocated.
    m_tray.NotifyIcon(TrayRequest::Delete, Record());
    m_iconShown = false;
  }
  m_tray.DeallocateHWnd(m_notifyWindow);
}

TrayIconRecord TrayIcon::Record() const {
  TrayIconRecord record;
  record.window = m_notifyWindow;
  record.id = static_cast<std::uintptr_t>(Tag);
  record.tip = FirstCharacters(m_hint, kTipLength);
  return record;
}

void TrayIcon::SetIcon(const OwnedIcon& icon) {
  // Icon() hands out m_icon itself, so a caller may pass it straight back.
  if (&icon == &m_icon) return;
  m_icon.Assign(icon);
  UpdateNotifyIcon(TrayParts::Icon);
}

void TrayIcon::SetEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  UpdateNotifyIcon(TrayParts::All);
}

void TrayIcon::SetHint(const std::string& hint) {
  if (hint == m_hint) return;
  m_hint = hint;
  UpdateNotifyIcon(TrayParts::Tip);
}

// Without an icon handle or while disabled this sends Delete, even if nothing is shown, as when
// SetHint runs before SetEnabled(true).
void TrayIcon::UpdateNotifyIcon(TrayParts parts) {
  TrayIconRecord record = Record();
  if (m_icon.Handle() != 0 && m_enabled) {
    record.icon = m_icon.Handle();
    if (m_iconShown) {
      record.parts = parts;
      m_tray.NotifyIcon(TrayRequest::Modify, record);
    } else {
      m_tray.NotifyIcon(TrayRequest::Add, record);
      m_iconShown = true;
    }
  } else {
    m_tray.NotifyIcon(TrayRequest::Delete, record);
    m_iconShown = false;
  }
}

void TrayIcon::HandleEvent(TrayEvent event) {
  switch (event) {
    case TrayEvent::MouseMove:
      Fire(OnMouseMove);
      break;
    case TrayEvent::LeftDown:
      Fire(OnLeftBtnClick);
      if (PopupMenuLeft != nullptr) OpenMenu(PopupMenuLeft, AutoShowLeft, ItemIndexLeft);
      break;
    case TrayEvent::LeftDoubleClick:
      Fire(OnLeftBtnDblClick);
      // Runs the same item that OpenMenu marks as default, under the same conditions.
      if (PopupMenuLeft != nullptr && AutoShowLeft && InRange(PopupMenuLeft, ItemIndexLeft)) {
        PopupMenuLeft->Items(static_cast<std::size_t>(ItemIndexLeft)).Click();
      }
      break;
    case TrayEvent::RightDown:
      Fire(OnRightBtnClick);
      if (PopupMenuRight != nullptr) OpenMenu(PopupMenuRight, AutoShowRight, ItemIndexRight);
      break;
  }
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
  // Windows closes a popup menu on a click elsewhere only if its owner window is in the
  // foreground.
  m_tray.SetForegroundWindow(m_notifyWindow);
  menu->Popup(x, y);
}

}  // namespace launchor
