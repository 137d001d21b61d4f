// Work away from the window's thread and on the system's timer: the picture look-up and the
// desktop's poll. What they use lives as long as they do, the window's thread keeps answering
// while it waits for them, and no error of theirs crosses the system's call.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/exceptions.hpp"
#include "platform/win32/win32_nested_loops.hpp"
#include "platform/win32/win32_platform.hpp"
#include "ui/win32/win32_desktop.hpp"
#include "ui/win32/win32_images.hpp"
#include "ui/win32/win32_ui.hpp"
#include "win32/watcher.hpp"

namespace launchor::testing {
namespace {

constexpr UINT kRelease = WM_APP + 7;

// An event that a look-up waits for, closed when the last holder lets it go.
struct Gate {
  HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ~Gate() { ::CloseHandle(event); }
};

TEST(Win32ImageLookup, TheMenusWaitForPicturesKeepsTheWindowAnswering) {
  auto gate = std::make_shared<Gate>();
  win32::ImageLookup images([gate](const std::string&) {
    ::WaitForSingleObject(gate->event, 10000);
    return ShellImage{3, false};
  });
  images.Listen([] {});
  // A message of this thread's window opens the gate: it is handled only if the wait serves
  // the queue.
  bool handled = false;
  win32::TopLevelWindow window("", true);
  window.SetHandler([&](unsigned message, std::uintptr_t, std::intptr_t, std::intptr_t&) {
    if (message != kRelease) return false;
    handled = true;
    ::SetEvent(gate->event);
    return true;
  });
  EXPECT_FALSE(images.Find("a.exe").has_value());
  ASSERT_TRUE(::PostMessageW(reinterpret_cast<HWND>(window.Handle()), kRelease, 0, 0));
  images.Wait(5000);
  EXPECT_TRUE(handled);
  const std::optional<ShellImage> found = images.Find("a.exe");
  ASSERT_TRUE(found.has_value()) << "the wait ended before the picture came";
  EXPECT_EQ(found->index, 3);
}

TEST(Win32ImageLookup, ALateLookUpKeepsWhatItUses) {
  auto gate = std::make_shared<Gate>();
  // What the look-up uses is its own: it lives on while the look-up waits past the end.
  auto used = std::make_shared<int>(7);
  std::weak_ptr<int> watched = used;
  HANDLE started = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  {
    win32::ImageLookup images([gate, used = std::move(used), started, done](const std::string&) {
      ::SetEvent(started);
      ::WaitForSingleObject(gate->event, 30000);
      const ShellImage image{*used, false};
      ::SetEvent(done);
      return image;
    });
    images.Listen([] {});
    images.Find("slow.exe");
    ASSERT_EQ(::WaitForSingleObject(started, 10000), WAIT_OBJECT_0);
  }  // ends while the look-up still waits
  EXPECT_FALSE(watched.expired());
  ::SetEvent(gate->event);
  EXPECT_EQ(::WaitForSingleObject(done, 10000), WAIT_OBJECT_0);
  ::CloseHandle(done);
  ::CloseHandle(started);
}

// The window hears of pictures at once, then at most so often; pictures that come soon after
// the last news are told all the same, a little later, even when nothing more is asked.
TEST(Win32ImageLookup, PicturesThatComeSoonAfterTheLastNewsAreToldToo) {
  win32::ImageLookup images([](const std::string& key) {
    return ShellImage{key == "first.exe" ? 1 : 2, false};
  });
  int told = 0;
  std::optional<ShellImage> second;
  images.Listen([&] {
    ++told;
    second = images.Find("second.exe");
  });
  const auto heard = [&](int times) {
    return WaitUntil([&] {
      MSG msg;
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
      return told >= times;
    });
  };
  images.Find("first.exe");
  ASSERT_TRUE(heard(1));
  // Asked for by the first news itself, and found well within the while after it.
  EXPECT_FALSE(second.has_value());
  ASSERT_TRUE(heard(2));
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->index, 2);
}

// A poll that raises once, as a placement can when memory runs out.
struct FailingPoll final : IDesktopPoll {
  int polls = 0;
  void Poll() override {
    if (++polls == 1) throw EFOpenError("the desktop could not be read");
  }
};

TEST(Win32Desktop, AnErrorOfAPollGoesToTheHandlerNotAcrossTheTimer) {
  win32::Desktop desktop;
  std::string told;
  desktop.HandleErrorsWith([&] {
    try {
      throw;
    } catch (const Exception& error) {
      told = error.Message();
    }
  });
  FailingPoll poll;
  ASSERT_TRUE(desktop.StartPolling(poll));
  // The timer's ticks come through this thread's queue.
  EXPECT_TRUE(WaitUntil([&] {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    return poll.polls >= 2;
  }));
  desktop.StopPolling();
  EXPECT_EQ(told, "the desktop could not be read");
}

// A poll that counts its ticks.
struct CountingPoll final : IDesktopPoll {
  int polls = 0;
  void Poll() override { ++polls; }
};

// A command-line run waits on the queue, without a deadline, while windows are awaited: each tick
// must wake that wait and run in it, with no window of the program's made (a group run that shows
// nothing has none to serve), and none may come once the polling stopped.
TEST(Win32Desktop, ItsTicksWakeAWaitOnTheQueueAndRunInIt) {
  win32::Desktop desktop;
  win32::EventPump pump;
  CountingPoll poll;
  const unsigned windowsMade = win32::t_windowsMade;
  ASSERT_TRUE(desktop.StartPolling(poll));
  EXPECT_TRUE(WaitUntil([&] {
    if (pump.WaitForEvents(5000, 0) != WakeReason::Events) return false;
    pump.ProcessMessages();
    return poll.polls >= 3;
  }));
  EXPECT_EQ(win32::t_windowsMade, windowsMade);
  desktop.StopPolling();
  const int polled = poll.polls;
  pump.ProcessMessages();
  EXPECT_EQ(poll.polls, polled);
  // Started again, it polls again.
  ASSERT_TRUE(desktop.StartPolling(poll));
  EXPECT_TRUE(WaitUntil([&] {
    pump.WaitForEvents(5000, 0);
    pump.ProcessMessages();
    return poll.polls > polled;
  }));
  desktop.StopPolling();
}

}  // namespace
}  // namespace launchor::testing
