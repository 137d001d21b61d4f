#pragma once

#include <string>

#include "ui/application.hpp"
#include "ui/component.hpp"
#include "ui/icon.hpp"
#include "ui/menus.hpp"
#include "ui/tray.hpp"

namespace launchor {

// One icon with a tip in the notification area, its mouse notifications turned into events and
// popup menus for the left and the right button.
class TrayIcon : public Component {
 public:
  TrayIcon(Component* owner, Application& application, ITraySystem& tray, IIconSystem& icons);
  ~TrayIcon() override;

  const OwnedIcon& Icon() const { return m_icon; }
  void SetIcon(const OwnedIcon& icon);
  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  const std::string& Hint() const { return m_hint; }
  void SetHint(const std::string& hint);

  PopupMenu* PopupMenuLeft = nullptr;
  PopupMenu* PopupMenuRight = nullptr;
  bool AutoShowRight = true;
  bool AutoShowLeft = true;
  int ItemIndexRight = 0;
  int ItemIndexLeft = 0;
  NotifyEvent OnLeftBtnClick;
  NotifyEvent OnLeftBtnDblClick;
  NotifyEvent OnRightBtnClick;
  NotifyEvent OnMouseMove;

  NativeHandle NotifyWindow() const { return m_notifyWindow; }
  bool IconShown() const { return m_iconShown; }

  // Brings the notification-area icon in line with Enabled, Icon and Hint; parts say what a
  // modify request changes.
  void UpdateNotifyIcon(TrayParts parts);
  // The user's mouse over the icon: its event, and the popup menu of its button.
  void HandleEvent(TrayEvent event);

 private:
  // The request record as every request starts it: all parts, the current Tag and hint.
  TrayIconRecord Record() const;
  void OpenMenu(PopupMenu* menu, bool autoShow, int itemIndex);
  static bool InRange(PopupMenu* menu, int index);
  void Fire(const NotifyEvent& event) {
    if (event) event(this);
  }

  Application& m_application;
  ITraySystem& m_tray;
  OwnedIcon m_icon;
  bool m_enabled = false;
  std::string m_hint;
  bool m_iconShown = false;
  NativeHandle m_notifyWindow;
};

}  // namespace launchor
