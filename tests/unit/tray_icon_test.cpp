#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/trayicon/tray_icon.hpp"
#include "fakes/fake_platform.hpp"
#include "fakes/fake_tray.hpp"
#include "platform/exceptions.hpp"

namespace launchor {
namespace {

struct TrayFixture {
  fakes::CallLog log;
  fakes::FakeClock clock;
  fakes::FakePump pump{clock};
  fakes::FakeWindowSystem windows{log};
  fakes::FakeIconSystem icons;
  fakes::FakeTraySystem tray;
  fakes::FakeMenuSystem menus;
  Application application{windows, pump, 0x100};
  OwnedIcon applicationIcon{icons, icons.CopyIcon(1)};
  std::unique_ptr<TrayIcon> icon;
  std::vector<std::string> events;

  TrayFixture() {
    application.Icon = &applicationIcon;
    menus.calls = &tray.calls;
    icon = std::make_unique<TrayIcon>(nullptr, application, tray, icons);
    icon->OnMouseMove = [this](Object*) { events.push_back("move"); };
    icon->OnLeftBtnClick = [this](Object*) { events.push_back("left"); };
    icon->OnLeftBtnDblClick = [this](Object*) { events.push_back("double"); };
    icon->OnRightBtnClick = [this](Object*) { events.push_back("right"); };
  }
  // A menu of the given number of items whose clicks are recorded.
  std::unique_ptr<PopupMenu> Menu(int items) {
    auto menu = std::make_unique<PopupMenu>(nullptr, menus, 0x100);
    for (int i = 0; i < items; ++i) {
      menu->Add("item " + std::to_string(i)).OnClick = [this, i](Object*) {
        events.push_back("click " + std::to_string(i));
      };
    }
    return menu;
  }
  std::string Requests() const {
    std::string text;
    for (const auto& request : tray.requests) {
      const char* requests[] = {"add", "modify", "delete"};
      const char* parts[] = {"all", "icon", "tip"};
      text += std::string(requests[static_cast<int>(request.request)]) + " " +
              parts[static_cast<int>(request.record.parts)] +
              " id=" + std::to_string(request.record.id) +
              " icon=" + std::to_string(request.record.icon) + " tip=" + request.record.tip + "; ";
    }
    return text;
  }
};

TEST(TrayIcon, StartsOutOfTheNotificationArea) {
  TrayFixture f;
  EXPECT_TRUE(f.tray.requests.empty());
  EXPECT_FALSE(f.icon->Enabled());
  EXPECT_TRUE(f.icon->AutoShowLeft);
  EXPECT_TRUE(f.icon->AutoShowRight);
  EXPECT_EQ(f.icon->NotifyWindow(), f.tray.window);
  EXPECT_NE(f.icon->Icon().Handle(), f.applicationIcon.Handle());  // its own copy
  EXPECT_NE(f.icon->Icon().Handle(), 0u);
}

TEST(TrayIcon, StateTable) {
  TrayFixture f;
  const NativeHandle own = f.icon->Icon().Handle();
  const std::string ownIcon = std::to_string(own);
  f.icon->Tag = 7;
  f.icon->SetHint("Launchor");
  f.icon->SetEnabled(true);
  f.icon->SetEnabled(true);
  f.icon->SetHint("Launchor");
  f.icon->SetHint("Other");
  f.icon->SetIcon(f.icon->Icon());
  OwnedIcon another(f.icons, f.icons.CopyIcon(2));
  f.icon->SetIcon(another);
  const std::string copied = std::to_string(f.icon->Icon().Handle());
  f.icon->Tag = 8;  // read anew for every request
  f.icon->SetEnabled(false);
  f.icon->SetHint("Hidden");
  EXPECT_EQ(f.Requests(), "delete all id=7 icon=0 tip=Launchor; add all id=7 icon=" + ownIcon +
                              " tip=Launchor; modify tip id=7 icon=" + ownIcon +
                              " tip=Other; modify icon id=7 icon=" + copied +
                              " tip=Other; delete all id=8 icon=0 tip=Other; "
                              "delete all id=8 icon=0 tip=Hidden; ");
  for (const auto& request : f.tray.requests) EXPECT_EQ(request.record.window, f.tray.window);
  EXPECT_FALSE(f.icon->IconShown());
}

TEST(TrayIcon, WithoutAnIconNothingIsAdded) {
  TrayFixture f;
  f.application.Icon = nullptr;
  TrayIcon bare(nullptr, f.application, f.tray, f.icons);
  bare.SetEnabled(true);
  ASSERT_EQ(f.tray.requests.size(), 1u);
  EXPECT_EQ(f.tray.requests[0].request, TrayRequest::Delete);
  EXPECT_FALSE(bare.IconShown());
}

TEST(TrayIcon, HintIsCutSafelyToTheTipField) {
  struct Case {
    std::string hint;
    std::string tip;
  } cases[] = {
      {std::string(63, 'h'), std::string(63, 'h')},
      {std::string(64, 'h'), std::string(63, 'h')},
      {std::string(200, 'h') + "tail", std::string(63, 'h')},
      {std::string(1000, '%'), std::string(63, '%')},
      {"", ""},
  };
  for (const Case& c : cases) {
    TrayFixture f;
    f.icon->SetEnabled(true);
    f.icon->SetHint(c.hint);
    EXPECT_EQ(f.tray.requests.back().record.tip, c.tip);
  }
}

TEST(TrayIcon, TheTipCountsCharactersAndNeverSplitsOne) {
  struct Case {
    std::string hint;
    std::string tip;
  } cases[] = {
      {std::string(62, 'h') + "жж", std::string(62, 'h') + "ж"},
      {"Работа: 63 буквы кириллицей и не больше, остальное отрезается прочь",
       "Работа: 63 буквы кириллицей и не больше, остальное отрезается п"},
  };
  for (const Case& c : cases) {
    TrayFixture f;
    f.icon->SetEnabled(true);
    f.icon->SetHint(c.hint);
    EXPECT_EQ(f.tray.requests.back().record.tip, c.tip);
  }
}

TEST(TrayIcon, NotificationDispatch) {
  struct Case {
    TrayEvent mouse;
    std::vector<std::string> events;
    std::vector<std::string> calls;
  } cases[] = {
      {TrayEvent::MouseMove, {"move"}, {}},
      {TrayEvent::LeftDown,
       {"left"},
       {"GetCursorPos", "SetForegroundWindow 17408", "Popup 1200,1000"}},
      {TrayEvent::LeftDoubleClick, {"double"}, {}},  // AutoShowLeft false: the event alone
      {TrayEvent::RightDown,
       {"right"},
       {"GetCursorPos", "SetForegroundWindow 17408", "Popup 1200,1000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mouse));
    TrayFixture f;
    auto left = f.Menu(2);
    auto right = f.Menu(2);
    f.icon->PopupMenuLeft = left.get();
    f.icon->PopupMenuRight = right.get();
    f.icon->AutoShowLeft = false;
    f.tray.Send(c.mouse);
    EXPECT_EQ(f.events, c.events);
    EXPECT_EQ(f.tray.calls, c.calls);
  }
}

TEST(TrayIcon, DefaultMarkOnlyForAnIndexInRange) {
  struct Case {
    int index;
    bool autoShow;
    int expectedDefault;  // the one item marked, or -1 for the marks as they were (item 1)
  } cases[] = {{3, true, 3}, {0, true, 0},  {4, true, 4},
               {5, true, 1}, {-1, true, 1}, {3, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    TrayFixture f;
    auto right = f.Menu(5);
    right->Items(1).SetDefault(true);
    f.icon->PopupMenuRight = right.get();
    f.icon->ItemIndexRight = c.index;
    f.icon->AutoShowRight = c.autoShow;
    f.tray.Send(TrayEvent::RightDown);
    ASSERT_EQ(f.menus.shown.size(), 1u);  // the menu opens in every case
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(f.menus.shown[0].items[i].isDefault, i == c.expectedDefault) << i;
    }
  }
}

TEST(TrayIcon, DoubleClickRunsTheLeftDefaultItemWithoutOpeningTheMenu) {
  struct Case {
    bool autoShow;
    int index;
    std::vector<std::string> events;
  } cases[] = {
      {true, 1, {"double", "click 1"}},
      {false, 1, {"double"}},
      {true, 2, {"double"}},
      {true, -1, {"double"}},
  };
  for (const Case& c : cases) {
    TrayFixture f;
    auto left = f.Menu(2);
    f.icon->PopupMenuLeft = left.get();
    f.icon->AutoShowLeft = c.autoShow;
    f.icon->ItemIndexLeft = c.index;
    f.tray.Send(TrayEvent::LeftDoubleClick);
    EXPECT_EQ(f.events, c.events);
    EXPECT_TRUE(f.menus.shown.empty());
  }
}

TEST(TrayIcon, MissingMenusAndHandlersLeaveTheRest) {
  TrayFixture f;
  f.tray.Send(TrayEvent::RightDown);
  f.tray.Send(TrayEvent::LeftDown);
  f.tray.Send(TrayEvent::LeftDoubleClick);
  EXPECT_EQ(f.events, (std::vector<std::string>{"right", "left", "double"}));
  EXPECT_TRUE(f.menus.shown.empty());
  f.icon->OnRightBtnClick = nullptr;
  auto right = f.Menu(1);
  f.icon->PopupMenuRight = right.get();
  f.tray.Send(TrayEvent::RightDown);
  EXPECT_EQ(f.menus.shown.size(), 1u);
}

TEST(TrayIcon, ChosenItemRunsAfterTheMenuCloses) {
  TrayFixture f;
  auto right = f.Menu(3);
  right->Alignment = PopupAlignment::Right;
  right->Items(0).Enabled = false;
  right->Items(1).Break = MenuBreak::Break;
  int popups = 0;
  right->OnPopup = [&](Object*) { ++popups; };
  f.icon->PopupMenuRight = right.get();
  f.menus.choice = 2;
  f.tray.Send(TrayEvent::RightDown);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(f.events, (std::vector<std::string>{"right", "click 2"}));
  const auto& shown = f.menus.shown.at(0);
  EXPECT_EQ(shown.alignment, PopupAlignment::Right);
  EXPECT_FALSE(shown.items[0].enabled);
  EXPECT_EQ(shown.items[1].menuBreak, MenuBreak::Break);
  f.menus.choice = 0;  // a disabled item does nothing
  f.tray.Send(TrayEvent::RightDown);
  EXPECT_EQ(f.events.back(), "right");
}

TEST(TrayIcon, DestructionRemovesAShownIconAndFreesWhatItOwns) {
  TrayFixture f;
  f.icon->Tag = 3;
  f.icon->SetEnabled(true);
  f.icon.reset();
  EXPECT_EQ(f.Requests().substr(f.Requests().rfind("delete")), "delete all id=3 icon=0 tip=; ");
  EXPECT_EQ(f.tray.calls.back(), "DeallocateHWnd 17408");
  EXPECT_FALSE(f.tray.windowLive);
  EXPECT_EQ(f.icons.live.size(), 1u);  // only the application's icon is left
}

TEST(TrayIcon, ShownIconIsAddedAgainWhenTheTaskbarIsCreated) {
  TrayFixture f;
  f.tray.RestartShell();
  EXPECT_TRUE(f.tray.requests.empty());  // not shown: nothing to add
  f.icon->SetEnabled(true);
  f.tray.RestartShell();
  ASSERT_EQ(f.tray.requests.size(), 2u);
  EXPECT_EQ(f.tray.requests[1].request, TrayRequest::Add);
  EXPECT_EQ(f.tray.requests[1].record.parts, TrayParts::All);
  EXPECT_TRUE(f.icon->IconShown());
}

TEST(TrayIcon, ErrorsOfHandlersGoToTheApplication) {
  TrayFixture f;
  std::vector<std::string> errors;
  f.application.OnException = [&](Object*, const std::exception& e) { errors.push_back(e.what()); };
  f.icon->OnMouseMove = [](Object*) { throw Exception("handler failed"); };
  EXPECT_NO_THROW(f.tray.Send(TrayEvent::MouseMove));
  EXPECT_EQ(errors, (std::vector<std::string>{"handler failed"}));
}

}  // namespace
}  // namespace launchor
