#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "platform/exceptions.hpp"
#include "win32/real_form.hpp"
#include "win32/watcher.hpp"

namespace launchor::testing {
namespace {

bool IsTopMost(HWND window) { return (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

TEST(Win32Msg, FormsAreDisabledAndLoweredWhileTheBoxIsOpen) {
  RealForm real;
  win32::TopLevelWindow toolWindow("Tool", false);
  Form tool(&real.application, real.windows, toolWindow.Handle());
  tool.FormStyle = TFormStyle::fsStayOnTop;
  const HWND toolHandle = reinterpret_cast<HWND>(toolWindow.Handle());
  ::ShowWindow(real.MainWindow(), SW_SHOWNOACTIVATE);
  ::ShowWindow(toolHandle, SW_SHOWNOACTIVATE);
  ::SetWindowPos(toolHandle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_TRUE(IsTopMost(toolHandle));

  bool mainEnabled = true, toolEnabled = true, toolTopMost = true;
  BoxWatcher watcher(IDYES, 1, [&] {
    mainEnabled = ::IsWindowEnabled(real.MainWindow());
    toolEnabled = ::IsWindowEnabled(toolHandle);
    toolTopMost = IsTopMost(toolHandle);
  });
  const BoxAnswer answer = real.form.Controller().Messages().Execute(
      MsgType::Confirmation, 0, 1, {std::string("group"), std::string("Work")});
  const std::optional<SeenBox> box = watcher.Result();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, "Remove group Work ?");
  EXPECT_EQ(box->icon, "question");
  ASSERT_EQ(box->buttons.size(), 2u);
  EXPECT_EQ(answer, BoxAnswer::Yes);
  EXPECT_EQ(real.form.Controller().Messages().BoxResult(), BoxAnswer::Yes);
  EXPECT_FALSE(mainEnabled);
  EXPECT_FALSE(toolEnabled);
  EXPECT_FALSE(toolTopMost);
  EXPECT_TRUE(::IsWindowEnabled(real.MainWindow()));
  EXPECT_TRUE(::IsWindowEnabled(toolHandle));
  EXPECT_TRUE(IsTopMost(toolHandle));
}

TEST(Win32Msg, BoxShowsTheStylesButtonsAndIconAndGivesTheButtonPressed) {
  struct Case {
    BoxStyle style;
    const char* icon;
    std::vector<int> buttons;  // identifiers, sorted
    int defaultId;
    int pressed;
    BoxAnswer answer;
  } cases[] = {
      {{BoxButtons::Ok, BoxIcon::Information, 1}, "information", {IDOK}, IDOK, IDOK, BoxAnswer::Ok},
      {{BoxButtons::YesNo, BoxIcon::Question, 2},
       "question",
       {IDYES, IDNO},
       IDNO,
       IDNO,
       BoxAnswer::No},
      {{BoxButtons::YesNoCancel, BoxIcon::Exclamation, 3},
       "exclamation",
       {IDCANCEL, IDYES, IDNO},
       IDCANCEL,
       IDCANCEL,
       BoxAnswer::Cancel},
      {{BoxButtons::RetryCancel, BoxIcon::Stop, 1},
       "stop",
       {IDCANCEL, IDRETRY},
       IDRETRY,
       IDRETRY,
       BoxAnswer::Retry},
      {{BoxButtons::AbortRetryIgnore, BoxIcon::None, 2},
       "",
       {IDABORT, IDRETRY, IDIGNORE},
       IDRETRY,
       IDIGNORE,
       BoxAnswer::Ignore},
  };
  win32::WindowSystem windows;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    int defaultId = 0;
    BoxWatcher watcher(c.pressed, 1, [&] {
      // The box opens with the focus on its default button.
      const HWND box = FindVisibleWindow(::GetCurrentProcessId(), "#32770");
      GUITHREADINFO thread{};
      thread.cbSize = sizeof(thread);
      if (::GetGUIThreadInfo(::GetWindowThreadProcessId(box, nullptr), &thread)) {
        defaultId = ::GetDlgCtrlID(thread.hwndFocus);
      }
    });
    const BoxAnswer answer = windows.ShowMessageBox(0, "Text", "Caption", c.style, {});
    const std::optional<SeenBox> box = watcher.Result();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->icon, c.icon);
    std::vector<int> buttons;
    for (const auto& button : box->buttons) buttons.push_back(button.first);
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(defaultId, c.defaultId);
    EXPECT_EQ(answer, c.answer);
  }
}

// A box that names programs which may be asking their user something: it shows clear of their
// windows, and Enter, meant for one of their questions, presses nothing in it.
TEST(Win32Msg, ABoxKeptClearStandsBesideTheWindowsAndEnterPressesNothing) {
  win32::WindowSystem windows;
  HWND owner = ::CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                 nullptr, ::GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(owner, nullptr);
  // Where the system puts a box: the middle of the primary monitor.
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  const RECT middle{width / 4, height / 4, width * 3 / 4, height * 3 / 4};
  RECT shown{};
  bool enterClosed = true;
  BoxWatcher watcher(IDNO, 1, [&] {
    const HWND box = FindVisibleWindow(::GetCurrentProcessId(), kDialogClass);
    ::GetWindowRect(box, &shown);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof(thread);
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(box, nullptr), &thread);
    const HWND focus = thread.hwndFocus != nullptr ? thread.hwndFocus : box;
    ::PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 1);
    ::PostMessageW(focus, WM_CHAR, L'\r', 1);
    ::PostMessageW(focus, WM_KEYUP, VK_RETURN, 0xC0000001);
    enterClosed = WaitUntil([&] { return !::IsWindowVisible(box); }, 2000);
  });
  const BoxAnswer answer =
      windows.ShowMessageBox(reinterpret_cast<NativeHandle>(owner), "Text", "Caption",
                             {BoxButtons::YesNo, BoxIcon::Exclamation, 0},
                             {{middle.left, middle.top, middle.right, middle.bottom}});
  ASSERT_TRUE(watcher.Result().has_value());
  RECT overlap{};
  EXPECT_FALSE(::IntersectRect(&overlap, &shown, &middle))
      << shown.left << "," << shown.top << " - " << shown.right << "," << shown.bottom;
  EXPECT_FALSE(enterClosed);
  EXPECT_EQ(answer, BoxAnswer::No);
  ::DestroyWindow(owner);
}

TEST(Win32Msg, UnhandledExceptionIsShownLiterallyInAStopBox) {
  RealForm real;
  BoxWatcher watcher(IDOK);
  // The "%d" in "50%done" would be altered if the message were used as a format text, so it must
  // come through unchanged.
  real.application.Dispatch(nullptr, [] { throw EFOpenError("Cannot open file C:\\50%done.txt"); });
  const std::optional<SeenBox> box = watcher.Result();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, "Launchor");
  EXPECT_EQ(box->text, "Cannot open file C:\\50%done.txt");
  EXPECT_EQ(box->icon, "stop");
}

}  // namespace
}  // namespace launchor::testing
