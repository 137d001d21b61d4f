#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/icon.hpp"
#include "ui/menus.hpp"
#include "ui/tray.hpp"

namespace launchor::fakes {

class FakeIconSystem final : public IIconSystem {
 public:
  std::map<NativeHandle, int> live;  // icon handle and how many copies of it exist
  NativeHandle next = 0x9000;
  NativeHandle CopyIcon(NativeHandle icon) override {
    ++live[++next];
    (void)icon;
    return next;
  }
  void DestroyIcon(NativeHandle icon) override {
    if (--live[icon] == 0) live.erase(icon);
  }
};

class FakeTraySystem final : public ITraySystem {
 public:
  struct Request {
    TrayRequest request;
    TrayIconRecord record;
  };
  std::vector<Request> requests;
  std::vector<std::string> calls;  // window, cursor and foreground calls in order
  TrayWindowHandlers handlers;
  NativeHandle window = 0x4400;
  bool windowLive = false;
  int cursorX = 1200, cursorY = 1000;

  bool NotifyIcon(TrayRequest request, const TrayIconRecord& record) override {
    requests.push_back({request, record});
    return true;
  }
  NativeHandle AllocateHWnd(TrayWindowHandlers windowHandlers) override {
    handlers = std::move(windowHandlers);
    windowLive = true;
    return window;
  }
  void DeallocateHWnd(NativeHandle handle) override {
    calls.push_back("DeallocateHWnd " + std::to_string(handle));
    windowLive = false;
  }
  void GetCursorPos(int& x, int& y) override {
    calls.push_back("GetCursorPos");
    x = cursorX;
    y = cursorY;
  }
  void SetForegroundWindow(NativeHandle handle) override {
    calls.push_back("SetForegroundWindow " + std::to_string(handle));
  }
  // The user's mouse over the icon, as the system would report it.
  void Send(TrayEvent event) { handlers.event(event); }
  // Explorer restarted.
  void RestartShell() { handlers.shellRestarted(); }
};

// Popup menus that record how they were shown and pick a scripted item.
class FakeMenuSystem final : public IMenuSystem {
 public:
  struct Shown {
    std::vector<MenuItemView> items;
    int x, y;
    PopupAlignment alignment;
    NativeHandle owner;
  };
  std::vector<Shown> shown;
  int choice = -1;
  std::vector<std::string>* calls = nullptr;  // to put the popup in order with other calls
  std::vector<int> highlights;                // items the user moves over, in order
  std::function<void()> whileOpen;            // runs while the menu is open

  int TrackPopupMenu(const std::vector<MenuItemView>& items, int x, int y, PopupAlignment alignment,
                     NativeHandle owner, const std::function<void(int)>& highlighted) override {
    shown.push_back({items, x, y, alignment, owner});
    if (calls != nullptr) calls->push_back("Popup " + std::to_string(x) + "," + std::to_string(y));
    for (int index : highlights) highlighted(index);
    if (whileOpen) whileOpen();
    return choice;
  }
};

}  // namespace launchor::fakes
