#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop.hpp"

// The entry syntax: fixed modifier literals found case-insensitively anywhere in a line (+T only
// where it stands as a word of its own), first occurrence only, cut out by position. No
// tokeniser, no escapes, no quoting of its own.
namespace launchor {

// What one entry line asks for.
struct LaunchRequest {
  std::string Target;
  std::string Parameters;  // at most 255 characters, trimmed
  bool WaitForExit = false;
  std::int64_t DelayBefore = 0;  // seconds
  std::int64_t DelayAfter = 0;   // seconds
  // The number text of a delay group, until ApplyDelay has read it.
  std::optional<std::string> DelayText;
  bool ExitAfterRun = false;
  // A complete drive-substitution group ends the line: nothing else of it is acted on. A group
  // with nothing between the keyword's separator and the bracket has no letter.
  bool IsSubstitution = false;
  std::optional<char> SubstLetter;
  std::string SubstPath;
  std::string ReportName;  // the name a failed start reports
  // [MIN] or [MAX]: how the program's window shows; [ADMIN]: started elevated.
  WindowShow Show = WindowShow::Normal;
  bool Elevated = false;
  // [REUSE]: a window of the program that runs already is taken instead of a new start.
  bool Reuse = false;
  // The number text of an [AT ...] group, until ApplyPlace has read it.
  std::optional<std::string> PlaceText;
  // What is wrong with a delay or a place whose number text does not convert, as a run's request
  // keeps it: the run stops at the line where it comes to start the entry.
  std::optional<std::string> DelayError;
  std::optional<std::string> PlaceError;
  // Where the program's first window goes, as a window's placement gives it: its rectangle in
  // workspace coordinates.
  std::optional<PixelRect> Place;

  // More than a plain start: its window is watched, or it starts elevated.
  bool Arranged() const {
    return Show != WindowShow::Normal || Elevated || Place.has_value() || PlaceText.has_value();
  }
};

inline constexpr std::size_t kMaxParameters = 255;

// Cuts the modifiers out of a copy of the line. Never fails: the delay's number text is only
// collected here, and converted by ApplyDelay, so that a bad number cannot undo what the line
// already set.
LaunchRequest ParseEntry(std::string_view line);

// Converts the delay group's number text into the pause before or after the start. Raises
// EConvertError for a number that does not convert.
void ApplyDelay(LaunchRequest& request);

// Converts the [AT ...] group's text, "x,y,width,height" in whole numbers, into the window's
// place. Raises EConvertError for a text that is not four numbers from -32768 to 32767 with a
// width and a height of at least 1.
void ApplyPlace(LaunchRequest& request);

// Raises, as EConvertError, the error of a delay that did not convert, else that of a place.
void RaiseUnconverted(const LaunchRequest& request);

// The [AT ...] group that gives a window this place, as a captured entry writes it.
std::string PlaceModifier(const PixelRect& place);
// An [AT ...] group can hold the place: the numbers ApplyPlace takes.
bool PlaceModifierHolds(const PixelRect& place);

// The number text of a delay group as signed seconds: negative pauses before the start. Every
// character but a leading minus and the digits is skipped; no digit at all gives -1.
std::int32_t ParseDelaySeconds(std::string_view text);

// The trimmed text, in double quotes when it holds a blank and is not already enclosed in them.
std::string QuoteIfSpaced(std::string_view text);

// The working directory of a start: the target, trimmed and out of its enclosing quotes, up to
// its last "\" or ":", without that last character; empty when the target has neither.
std::string LaunchDirectory(std::string_view target);

}  // namespace launchor
