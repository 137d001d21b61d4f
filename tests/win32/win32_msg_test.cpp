#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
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
  const int answer = real.form.Program().Messages().Execute(
      MsgType::mbConfirmation, 0, 1, {std::string("group"), std::string("Work")});
  const std::optional<SeenBox> box = watcher.Result();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, "Remove group Work ?");
  EXPECT_EQ(box->icon, "question");
  ASSERT_EQ(box->buttons.size(), 2u);
  EXPECT_EQ(answer, IDYES);
  EXPECT_EQ(real.form.Program().Messages().BoxResult(), IDYES);
  EXPECT_FALSE(mainEnabled);
  EXPECT_FALSE(toolEnabled);
  EXPECT_FALSE(toolTopMost);
  EXPECT_TRUE(::IsWindowEnabled(real.MainWindow()));
  EXPECT_TRUE(::IsWindowEnabled(toolHandle));
  EXPECT_TRUE(IsTopMost(toolHandle));
}

TEST(Win32Msg, UnhandledExceptionIsShownLiterallyInAStopBox) {
  RealForm real;
  BoxWatcher watcher(IDOK);
  real.application.Dispatch(nullptr, [] { throw EFOpenError("Cannot open file C:\\50%done.txt"); });
  const std::optional<SeenBox> box = watcher.Result();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, "Launchor");
  EXPECT_EQ(box->text, "Cannot open file C:\\50%done.txt");
  EXPECT_EQ(box->icon, "stop");
}

}  // namespace
}  // namespace launchor::testing
