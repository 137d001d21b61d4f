// Where the words of a run for scripts go: answers to standard output, errors to standard error,
// each only when its stream goes somewhere (a console or a redirection), boxes otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script_output.hpp"
#include "fakes/fake_platform.hpp"
#include "fakes/fake_standard_streams.hpp"
#include "platform/exceptions.hpp"

namespace launchor {
namespace {

using fakes::FakeStandardStreams;

// The message boxes over fakes only, so that each test can ask which boxes were shown and what
// each stream got. Members are built in the order they stand: the pump needs the clock, the
// application needs windows and pump, and msg needs the application, so none may move above what
// it is built from.
struct WordsFixture {
  fakes::CallLog log;
  fakes::FakeClock clock;
  fakes::FakePump pump{clock};
  fakes::FakeWindowSystem windows{log};
  Application application{windows, pump, 0x100};
  MessageBoxes msg{nullptr, application};
  FakeStandardStreams streams;

  WordsFixture() {
    msg.BoxCaption = "Launchor";
    // Messages are numbered from 1: Execute with 1 and "Work" gives "Work was not found !". The
    // third mixes both line ends, to show that standard error gets "\r\n" for either.
    msg.SetMessages({"%s was not found !", "Replace %s ?", "Line one\r\nline two\nline three"});
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& box : windows.boxes) texts.push_back(box.text);
    return texts;
  }
};

TEST(ScriptOutput, ErrorsGoToStandardErrorWhenItGoesSomewhere) {
  enum class Kind { Tell, Question, Stop, Lines };
  struct Case {
    const char* name;
    StreamTarget error;
    bool routed;  // the run is one for scripts
    Kind kind;
    // Decides two checks: with a text, standard error gets it and no box is shown; empty, the
    // stream stays empty and there is one box.
    std::string line;  // what standard error gets; empty: a box
  } cases[] = {
      {"a warning, to a console", StreamTarget::Console, true, Kind::Tell,
       "Launchor: Work was not found !\r\n"},
      {"a warning, to a file or pipe", StreamTarget::Redirected, true, Kind::Tell,
       "Launchor: Work was not found !\r\n"},
      {"a warning with nowhere to go", StreamTarget::None, true, Kind::Tell, ""},
      {"the interactive program keeps its boxes", StreamTarget::Redirected, false, Kind::Tell, ""},
      {"a question asks a person", StreamTarget::Redirected, true, Kind::Question, ""},
      {"the exception handler's stop, its text as it is", StreamTarget::Redirected, true,
       Kind::Stop, "Launchor: Cannot open 100%s.LNR\r\n"},
      {"each line of the text a line", StreamTarget::Console, true, Kind::Lines,
       "Launchor: Line one\r\nline two\r\nline three\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WordsFixture f;
    f.streams.error = c.error;
    f.streams.output = StreamTarget::Redirected;
    if (c.routed) f.msg.TellOnStandardError(f.streams);
    // None is neither of the answers expected below, so a call that gives no answer fails the row.
    BoxAnswer answer = BoxAnswer::None;
    switch (c.kind) {
      case Kind::Tell:
        answer = f.msg.Execute(MsgType::Exclamation, 0, 1, {std::string("Work")});
        break;
      case Kind::Question:
        // Yes differs from the Ok of a message, so the answer checked below can only have come
        // from the box.
        f.windows.answer = BoxAnswer::Yes;
        answer = f.msg.Execute(MsgType::Confirmation, 0, 2, {std::string("x")});
        break;
      case Kind::Stop:
        // The text holds "%s" with no argument to fill it: used as a format, it would not come out
        // unchanged.
        f.msg.HandleAppException(nullptr, EFOpenError("Cannot open 100%s.LNR"));
        answer = f.msg.BoxResult();
        break;
      case Kind::Lines:
        answer = f.msg.Execute(MsgType::Information, 0, 3, {});
        break;
    }
    EXPECT_EQ(f.streams.Error(), c.line);
    EXPECT_EQ(f.Boxes().size(), c.line.empty() ? 1u : 0u);
    // A message that was written instead of shown still answers Ok, so callers need not know which
    // way it went.
    EXPECT_EQ(answer, c.kind == Kind::Question ? BoxAnswer::Yes : BoxAnswer::Ok);
    EXPECT_EQ(f.streams.Output(), "");  // errors never mix into the answers
  }
}

TEST(ScriptOutput, AnErrorStreamThatTakesNothingLeavesTheBox) {
  WordsFixture f;
  f.streams.error = StreamTarget::Redirected;
  // The stream counts as redirected but takes no text. The message must then fall back to the box,
  // without the "Launchor: " that lines on standard error start with.
  f.streams.refuses = true;
  f.msg.TellOnStandardError(f.streams);
  f.msg.Execute(MsgType::Exclamation, 0, 1, {std::string("Work")});
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{"Work was not found !"});
}

TEST(ScriptOutput, AnErrorBoxStillEndsWhatItEnds) {
  // An error raises after its box, whether the box was shown or written.
  WordsFixture f;
  f.streams.error = StreamTarget::Redirected;
  f.msg.TellOnStandardError(f.streams);
  EXPECT_THROW(f.msg.Execute(MsgType::Error, 0, 1, {std::string("Work")}), EMsgError);
  EXPECT_EQ(f.streams.Error(), "Launchor: Work was not found !\r\n");
  EXPECT_TRUE(f.Boxes().empty());
}

TEST(ScriptOutput, AnswersGoToStandardOutputElseInABox) {
  const std::string text = "Work\r\n100%s Работа 東京\r\n";
  struct Case {
    StreamTarget output;
    bool written;
  } cases[] = {
      {StreamTarget::Console, true},
      {StreamTarget::Redirected, true},
      {StreamTarget::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.output));
    WordsFixture f;
    f.streams.output = c.output;
    // Standard error is open as well, so that answers sent there by mistake would be seen.
    f.streams.error = StreamTarget::Redirected;
    EXPECT_TRUE(GiveScriptOutput(f.streams, f.msg, text));
    // Written text keeps its last line end, which only the box leaves out.
    EXPECT_EQ(f.streams.Output(), c.written ? text : "");
    EXPECT_EQ(f.streams.Error(), "");
    if (c.written) {
      EXPECT_TRUE(f.Boxes().empty());
    } else {
      // The text as it is, a percent sign no directive, without the last line's end.
      EXPECT_EQ(f.Boxes(), std::vector<std::string>{"Work\r\n100%s Работа 東京"});
      EXPECT_EQ(f.windows.boxes[0].style.icon, BoxIcon::Information);
    }
  }
  WordsFixture refused;
  refused.streams.output = StreamTarget::Redirected;
  refused.streams.refuses = true;
  // A stream that is there and refuses the text makes the result false, whereas no stream at all
  // gives true by way of the box.
  EXPECT_FALSE(GiveScriptOutput(refused.streams, refused.msg, text));
}

}  // namespace
}  // namespace launchor
