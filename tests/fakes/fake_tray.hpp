#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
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

// Pictures found from a table. A key asked for is found only once the look-ups have run: within
// a wait, or when a test lets them arrive.
class FakeImageLookup final : public IImageLookup {
 public:
  std::map<std::string, ShellImage> known;  // what a look-up finds; any other key, none
  std::vector<std::string> asked;           // each key the program asked for, in order

  std::optional<ShellImage> Find(const std::string& key) override {
    if (const auto found = m_found.find(key); found != m_found.end()) return found->second;
    if (std::find(asked.begin(), asked.end(), key) == asked.end()) asked.push_back(key);
    return std::nullopt;
  }
  void Listen(std::function<void()> arrived) override { m_arrived = std::move(arrived); }
  void Wait(std::uint32_t) override { LookUp(); }
  // The looked-up pictures come in, and the listener hears it.
  void Arrive() {
    LookUp();
    if (m_arrived) m_arrived();
  }

 private:
  void LookUp() {
    for (const std::string& key : asked) {
      const auto found = known.find(key);
      m_found[key] = found == known.end() ? ShellImage{} : found->second;
    }
  }
  std::map<std::string, ShellImage> m_found;
  std::function<void()> m_arrived;
};

}  // namespace launchor::fakes
