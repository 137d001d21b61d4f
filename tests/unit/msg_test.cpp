#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/messagebox/msg.hpp"
#include "fakes/fake_platform.hpp"
#include "launchor_version.hpp"
#include "platform/exceptions.hpp"
#include "ui/controls.hpp"

namespace launchor {
namespace {

using fakes::CallLog;

constexpr NativeHandle kAppWindow = 0x100;

struct MsgFixture {
  CallLog log;
  fakes::FakeClock clock;
  fakes::FakePump pump{clock};
  fakes::FakeWindowSystem windows{log};
  Application application{windows, pump, kAppWindow};
  std::vector<std::unique_ptr<Form>> forms;
  MessageBoxes msg{nullptr, application};

  MsgFixture() { msg.SetMessages({"First %s", "Second", "%s was not found !"}); }

  Form& AddForm(NativeHandle handle, bool enabled, bool visible, TFormStyle style) {
    forms.push_back(std::make_unique<Form>(&application, windows, handle));
    forms.back()->FormStyle = style;
    windows.windows[handle] = {enabled, visible, style == TFormStyle::fsStayOnTop};
    return *forms.back();
  }
  BoxStyle LastStyle() const { return windows.boxes.back().style; }
};

TEST(Msg, TextAndCaptionChoice) {
  struct Case {
    int captionNo, messageNo;
    std::string text, caption;
  } cases[] = {
      {0, 0, "fallback", "Box"},
      {0, -1, "fallback", "Box"},
      {0, 4, "fallback", "Box"},
      {0, 2, "Second", "Box"},
      {1, 3, "x was not found !", "Cap %s"},  // a caption is never formatted
      {2, 1, "First x", "Box"},
  };
  for (const Case& c : cases) {
    MsgFixture f;
    f.msg.BoxMessage = "fallback";
    f.msg.BoxCaption = "Box";
    f.msg.SetCaptions({"Cap %s"});
    f.msg.Execute(MsgType::Information, c.captionNo, c.messageNo, {std::string("x")});
    ASSERT_EQ(f.windows.boxes.size(), 1u);
    EXPECT_EQ(f.windows.boxes[0].text, c.text);
    EXPECT_EQ(f.windows.boxes[0].caption, c.caption);
    EXPECT_EQ(f.windows.boxes[0].owner, kAppWindow);
  }
}

TEST(Msg, PlaceholderLeavesATextWithoutDirectivesUnchanged) {
  MsgFixture f;
  f.msg.Execute(MsgType::Exclamation, 0, 2, {nullptr});
  EXPECT_EQ(f.windows.boxes.at(0).text, "Second");
}

TEST(Msg, StyleOfEveryType) {
  struct Case {
    MsgType type;
    BoxIcon icon;
    BoxButtons buttons;
  } cases[] = {
      {MsgType::Information, BoxIcon::Information, BoxButtons::Ok},
      {MsgType::Exclamation, BoxIcon::Exclamation, BoxButtons::Ok},
      {MsgType::Confirmation, BoxIcon::Question, BoxButtons::YesNo},
      {MsgType::Selection, BoxIcon::Question, BoxButtons::YesNoCancel},
      {MsgType::Retry, BoxIcon::Question, BoxButtons::RetryCancel},
      {MsgType::Ignore, BoxIcon::Question, BoxButtons::AbortRetryIgnore},
      {MsgType::Stop, BoxIcon::Stop, BoxButtons::Ok},
      {MsgType::Error, BoxIcon::Stop, BoxButtons::Ok},
      {MsgType::Terminate, BoxIcon::Exclamation, BoxButtons::Ok},
  };
  for (const Case& c : cases) {
    for (bool icons : {true, false}) {
      for (int button = 1; button <= 3; ++button) {
        EXPECT_EQ(MsgBoxStyle(c.type, icons, button),
                  (BoxStyle{c.buttons, icons ? c.icon : BoxIcon::None, button}));
      }
    }
  }
  // Out of the tables: a type still to be chosen, a default button that is none.
  EXPECT_EQ(MsgBoxStyle(MsgType::Default, true, 1),
            (BoxStyle{BoxButtons::Ok, BoxIcon::Information, 1}));
  EXPECT_EQ(MsgBoxStyle(MsgType::Stop, true, 0), (BoxStyle{BoxButtons::Ok, BoxIcon::Stop, 1}));
  EXPECT_EQ(MsgBoxStyle(MsgType::Stop, true, 4), (BoxStyle{BoxButtons::Ok, BoxIcon::Stop, 1}));
  MsgFixture f;
  f.msg.ShowIcons = false;
  f.msg.BoxButton = 2;
  f.msg.Execute(MsgType::Confirmation, 0, 2, {nullptr});
  EXPECT_EQ(f.LastStyle(), (BoxStyle{BoxButtons::YesNo, BoxIcon::None, 2}));
}

TEST(Msg, DefaultTypeFollowsTheFormattedText) {
  struct Case {
    std::string text;
    FormatArg arg;
    BoxStyle style;
  } cases[] = {
      {"Really? Yes!", nullptr, {BoxButtons::YesNo, BoxIcon::Question}},
      {"Done !", nullptr, {BoxButtons::Ok, BoxIcon::Exclamation}},
      {"Plain", nullptr, {BoxButtons::Ok, BoxIcon::Information}},
      // a "?" an argument brought in counts
      {"Name: %s", std::string("why?"), {BoxButtons::YesNo, BoxIcon::Question}},
  };
  for (const Case& c : cases) {
    MsgFixture f;
    f.msg.BoxMessage = c.text;
    const FormatArg args[] = {c.arg};
    f.msg.Execute(MsgType::Default, 0, 0, args);
    EXPECT_EQ(f.LastStyle(), c.style) << c.text;
  }
}

TEST(Msg, BoxButtonCorrection) {
  for (int button : {0, 4, -7}) {
    MsgFixture f;
    f.msg.BoxButton = button;
    f.msg.BoxMessage.clear();
    EXPECT_EQ(f.msg.Execute(MsgType::Information, 0, 0, {nullptr}), BoxAnswer::None);
    EXPECT_EQ(f.msg.BoxButton, button);  // an empty text changes nothing
    f.msg.Execute(MsgType::Confirmation, 0, 2, {nullptr});
    EXPECT_EQ(f.msg.BoxButton, 1);
    EXPECT_EQ(f.LastStyle().defaultButton, 1);
  }
}

TEST(Msg, EmptyTextShowsNothing) {
  MsgFixture f;
  f.msg.SetMessages({"", "Shown"});
  int events = 0;
  f.msg.OnMessage = [&](Object*) { ++events; };
  f.windows.answer = BoxAnswer::Yes;
  f.msg.Execute(MsgType::Information, 0, 2, {nullptr});
  EXPECT_EQ(f.msg.Execute(MsgType::Terminate, 0, 1, {nullptr}), BoxAnswer::None);
  EXPECT_EQ(f.msg.BoxResult(), BoxAnswer::Yes);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(f.windows.boxes.size(), 1u);
  EXPECT_FALSE(f.application.Terminated());
}

TEST(Msg, FailingFormatTouchesNoForm) {
  MsgFixture f;
  f.AddForm(0x10, true, true, TFormStyle::fsStayOnTop);
  int events = 0;
  f.msg.OnMessage = [&](Object*) { ++events; };
  f.msg.BoxButton = 9;
  EXPECT_THROW(f.msg.Execute(MsgType::Exclamation, 0, 1, {nullptr}), EConvertError);
  EXPECT_THROW(f.msg.Execute(MsgType::Exclamation, 0, 1, {}), EConvertError);
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.windows.cursor, Cursor::HourGlass);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(f.msg.BoxResult(), BoxAnswer::None);
  EXPECT_EQ(f.msg.BoxButton, 1);
}

TEST(Msg, FormsAreKeptOutOfTheWayAndRestored) {
  MsgFixture f;
  f.AddForm(0x10, true, true, TFormStyle::fsStayOnTop);
  f.AddForm(0x20, false, true, TFormStyle::fsNormal);     // disabled before: stays disabled
  f.AddForm(0x30, true, false, TFormStyle::fsStayOnTop);  // hidden: not lowered
  f.windows.focus = 0x31;
  std::vector<fakes::FakeWindow> whileOpen;
  f.windows.whileBoxOpen = [&] {
    for (NativeHandle h : {0x10, 0x20, 0x30}) whileOpen.push_back(f.windows.windows[h]);
  };
  f.msg.Execute(MsgType::Information, 0, 2, {nullptr});
  EXPECT_EQ(f.windows.cursor, Cursor::Default);
  ASSERT_EQ(whileOpen.size(), 3u);
  EXPECT_FALSE(whileOpen[0].enabled);
  EXPECT_FALSE(whileOpen[0].topMost);
  EXPECT_FALSE(whileOpen[1].enabled);
  EXPECT_FALSE(whileOpen[2].enabled);
  EXPECT_EQ(f.log, (CallLog{"EnableWindow 16 false", "SetZOrder 16 NoTopMost", "SetZOrder 16 Top",
                            "EnableWindow 48 false", "ShowMessageBox [Second] [] Ok Information 1",
                            "SetZOrder 16 TopMost", "EnableWindow 16 true", "EnableWindow 48 true",
                            "SetFocus 49"}));
  EXPECT_TRUE(f.windows.windows[0x10].topMost);
  EXPECT_FALSE(f.windows.windows[0x20].enabled);
}

TEST(Msg, FormsAreRestoredWhenTheBoxFails) {
  MsgFixture f;
  f.AddForm(0x10, true, true, TFormStyle::fsStayOnTop);
  f.windows.throwInBox = true;
  EXPECT_THROW(f.msg.Execute(MsgType::Information, 0, 2, {nullptr}), std::runtime_error);
  EXPECT_TRUE(f.windows.windows[0x10].enabled);
  EXPECT_TRUE(f.windows.windows[0x10].topMost);
}

TEST(Msg, NestedBoxLeavesTheOuterBoxsFormsDisabled) {
  MsgFixture f;
  f.AddForm(0x10, true, true, TFormStyle::fsNormal);
  bool enabledAfterInner = true;
  f.windows.whileBoxOpen = [&] {
    f.msg.Execute(MsgType::Information, 0, 2, {nullptr});
    enabledAfterInner = f.windows.windows[0x10].enabled;
  };
  f.msg.Execute(MsgType::Information, 0, 2, {nullptr});
  EXPECT_FALSE(enabledAfterInner);
  EXPECT_TRUE(f.windows.windows[0x10].enabled);
  EXPECT_EQ(f.windows.boxes.size(), 2u);
}

TEST(Msg, ResultIsReadableInOnMessage) {
  MsgFixture f;
  f.windows.answer = BoxAnswer::No;
  BoxAnswer seen = BoxAnswer::None;
  Object* sender = nullptr;
  f.msg.OnMessage = [&](Object* s) {
    seen = f.msg.BoxResult();
    sender = s;
  };
  EXPECT_EQ(f.msg.Execute(MsgType::Confirmation, 0, 2, {nullptr}), BoxAnswer::No);
  EXPECT_EQ(seen, BoxAnswer::No);
  EXPECT_EQ(sender, &f.msg);
}

TEST(Msg, TerminateEndsTheApplicationAfterTheBox) {
  MsgFixture f;
  EXPECT_EQ(f.msg.Execute(MsgType::Terminate, 0, 2, {nullptr}), BoxAnswer::Ok);
  EXPECT_EQ(f.LastStyle(), (BoxStyle{BoxButtons::Ok, BoxIcon::Exclamation}));
  EXPECT_TRUE(f.application.Terminated());
  EXPECT_EQ(f.windows.quitRequests, 1);
}

TEST(Msg, ErrorAbandonsTheOperationOnceWithoutASecondBox) {
  MsgFixture f;
  bool after = false;
  f.application.Dispatch(nullptr, [&] {
    f.msg.Execute(MsgType::Error, 0, 2, {nullptr});
    after = true;
  });
  EXPECT_FALSE(after);
  ASSERT_EQ(f.windows.boxes.size(), 1u);
  EXPECT_EQ(f.LastStyle(), (BoxStyle{BoxButtons::Ok, BoxIcon::Stop}));
  // The one-shot is spent: the next unhandled exception is shown again.
  f.application.Dispatch(nullptr, [] { throw EFOpenError("Cannot open file x"); });
  ASSERT_EQ(f.windows.boxes.size(), 2u);
  EXPECT_EQ(f.windows.boxes[1].text, "Cannot open file x");
}

TEST(Msg, CaughtErrorLeavesTheOneShotForTheNextException) {
  MsgFixture f;
  EXPECT_THROW(f.msg.Execute(MsgType::Error, 0, 2, {nullptr}), EMsgError);
  f.application.Dispatch(nullptr, [] { throw Exception("dropped silently"); });
  f.application.Dispatch(nullptr, [] { throw Exception("shown"); });
  ASSERT_EQ(f.windows.boxes.size(), 2u);
  EXPECT_EQ(f.windows.boxes[1].text, "shown");
}

// Our own exceptions show their whole message; any other std::exception shows its what().
TEST(Msg, UnhandledExceptionsAreShownLiterallyInStopBoxes) {
  const std::string withNul("nul\0inside", 10);
  struct Case {
    std::string message;
    bool own;
    std::string shown;  // empty: no box
  } cases[] = {
      {"Cannot open file C:\\50%done.txt", true, "Cannot open file C:\\50%done.txt"},
      {"%s %d %% %", true, "%s %d %% %"},
      {withNul, true, withNul},
      {withNul, false, "nul"},
      {"out of range", false, "out of range"},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    MsgFixture f;
    f.msg.BoxCaption = "Launchor";
    f.msg.BoxButton = 2;
    f.application.Dispatch(nullptr, [&] {
      if (c.own) throw EFOpenError(c.message);
      throw std::out_of_range(c.message);
    });
    EXPECT_EQ(f.msg.BoxMessage, c.shown);
    ASSERT_EQ(f.windows.boxes.size(), c.shown.empty() ? 0u : 1u);
    if (c.shown.empty()) continue;
    EXPECT_EQ(f.windows.boxes[0].text, c.shown);
    EXPECT_EQ(f.windows.boxes[0].caption, "Launchor");
    EXPECT_EQ(f.LastStyle(), (BoxStyle{BoxButtons::Ok, BoxIcon::Stop, 2}));
  }
}

TEST(Msg, SilentAbortNeverReachesTheHandler) {
  MsgFixture f;
  f.application.Dispatch(nullptr, [] { throw EAbort("x"); });
  EXPECT_TRUE(f.windows.boxes.empty());
}

TEST(Msg, HandlerChainingOfConstructorAndDestructor) {
  CallLog log;
  fakes::FakeClock clock;
  fakes::FakePump pump{clock};
  fakes::FakeWindowSystem windows{log};
  Application application{windows, pump, kAppWindow};
  std::vector<std::string> previous;
  application.OnException = [&](Object*, const std::exception& e) { previous.push_back(e.what()); };
  {
    MessageBoxes msg(nullptr, application);
    application.Dispatch(nullptr, [] { throw Exception("to the component"); });
    EXPECT_TRUE(previous.empty());
    EXPECT_EQ(windows.boxes.size(), 1u);
  }
  application.Dispatch(nullptr, [] { throw Exception("to the previous handler"); });
  EXPECT_EQ(previous, (std::vector<std::string>{"to the previous handler"}));

  // Without any handler the platform's own display shows a stop box captioned with the title.
  application.OnException = nullptr;
  application.Title = kProductTitle;
  application.Dispatch(nullptr, [] { throw Exception("own display"); });
  EXPECT_EQ(windows.boxes.back().caption, kProductTitle);
  EXPECT_EQ(windows.boxes.back().style, (BoxStyle{BoxButtons::Ok, BoxIcon::Stop}));
}

}  // namespace
}  // namespace launchor
