#include "launch/entry_syntax.hpp"

#include <limits>

#include "platform/exceptions.hpp"
#include "platform/format.hpp"
#include "platform/text.hpp"
#include "platform/unicode.hpp"

namespace launchor {

namespace {

constexpr std::string_view kExitAfterRun = "+T";
constexpr std::string_view kWait = " [WAIT]";
constexpr std::string_view kSubst = "[SUBST";
constexpr std::string_view kDelay = " [DELAY";
constexpr std::string_view kParameters = " [P] ";
constexpr std::string_view kElevated = "[ADMIN]";
constexpr std::string_view kReuse = "[REUSE]";
constexpr std::string_view kMinimized = "[MIN]";
constexpr std::string_view kMaximized = "[MAX]";
constexpr std::string_view kPlace = "[AT ";
// The numbers of a place: coordinates as the system's windows take them.
constexpr std::int32_t kPlaceLimit = 32767;
// How far after the "[" a modifier group's closing bracket is looked for, in characters.
constexpr std::size_t kGroupReach = 255;

// The literal must be in upper case, as only the line is folded. Callers apply the position to the
// line itself, so both must have the same byte offsets.
std::size_t FindModifier(const std::string& line, std::string_view literal) {
  return UpperCase(line).find(literal);
}

// A blank as the trimmed rule has it: any byte of 32 or less, so a TAB separates words too.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// The first occurrence of the literal that stands as a word of its own: at the line's start or
// after a blank, and at its end or before one. "+T" inside a web address (q=weather+today) or a
// folder's name (C:\Dev\C++Tools) is part of that text.
std::size_t FindWord(const std::string& line, std::string_view literal) {
  const std::string upper = UpperCase(line);
  for (std::size_t p = upper.find(literal); p != std::string::npos;
       p = upper.find(literal, p + 1)) {
    const std::size_t end = p + literal.size();
    if ((p == 0 || IsBlank(upper[p - 1])) && (end == upper.size() || IsBlank(upper[end]))) {
      return p;
    }
  }
  return std::string::npos;
}

// The window's show: [MIN] and [MAX] are one kind, so only the first of either counts.
void CutShow(std::string& line, LaunchRequest& request) {
  const std::string upper = UpperCase(line);
  const std::size_t min = upper.find(kMinimized);
  const std::size_t max = upper.find(kMaximized);
  if (min == std::string::npos && max == std::string::npos) return;
  const bool minimized = max == std::string::npos || (min != std::string::npos && min < max);
  request.Show = minimized ? WindowShow::Minimized : WindowShow::Maximized;
  line.erase(minimized ? min : max, kMinimized.size());
}

// One whole number of a place, trimmed: an optional minus and digits only.
bool PlaceNumber(std::string_view text, std::int32_t& value) {
  const std::string number = Trim(text);
  const bool negative = !number.empty() && number[0] == '-';
  const std::size_t first = negative ? 1 : 0;
  if (number.size() == first || number.size() - first > 5) return false;
  std::int32_t magnitude = 0;
  for (std::size_t i = first; i < number.size(); ++i) {
    if (number[i] < '0' || number[i] > '9') return false;
    magnitude = magnitude * 10 + (number[i] - '0');
  }
  if (magnitude > kPlaceLimit + (negative ? 1 : 0)) return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

// The four numbers of "x,y,width,height".
bool PlaceNumbers(std::string_view text, std::int32_t (&numbers)[4]) {
  std::size_t count = 0;
  for (;;) {
    const std::size_t comma = text.find(',');
    if (count == 4 || !PlaceNumber(text.substr(0, comma), numbers[count++])) return false;
    if (comma == std::string_view::npos) return count == 4;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

LaunchRequest ParseEntry(std::string_view entry) {
  LaunchRequest request;
  std::string line(entry);

  // Only the word's own two characters are cut: the blanks around it stay, so a line that has
  // always written "+T" as a word parses as it always did.
  if (const std::size_t p = FindWord(line, kExitAfterRun); p != std::string::npos) {
    request.ExitAfterRun = true;
    line.erase(p, kExitAfterRun.size());
  }

  if (const std::size_t p = FindModifier(line, kWait); p != std::string::npos) {
    request.WaitForExit = true;
    line.erase(p, kWait.size());
  }

  if (const std::size_t p = FindModifier(line, kSubst); p != std::string::npos) {
    // The group after "[": the keyword's five letters, one skipped character, then the letter,
    // one more skipped character and the path up to the bracket.
    const std::string_view group =
        FirstCharacters(std::string_view(line).substr(p + 1), kGroupReach);
    if (const std::size_t close = group.find(']'); close != std::string::npos) {
      const std::string_view field = close > 6 ? group.substr(6, close - 6) : std::string_view();
      request.IsSubstitution = true;
      if (!field.empty()) {
        request.SubstLetter = field[0];
        request.SubstPath = Trim(field.size() > 2 ? FirstCharacters(field.substr(2), kGroupReach)
                                                  : std::string_view());
      }
      return request;
    }
  }

  if (const std::size_t p = FindModifier(line, kDelay); p != std::string::npos) {
    // The group from "[": "[DELAY", one skipped character, the number text up to the bracket.
    const std::string_view group =
        FirstCharacters(std::string_view(line).substr(p + 1), kGroupReach);
    if (const std::size_t close = group.find(']'); close != std::string::npos) {
      request.DelayText = std::string(close > 7 ? group.substr(7, close - 7) : std::string_view());
      line.erase(p, close + 2);
    }
  }

  if (const std::size_t p = FindModifier(line, kElevated); p != std::string::npos) {
    request.Elevated = true;
    line.erase(p, kElevated.size());
  }

  if (const std::size_t p = FindModifier(line, kReuse); p != std::string::npos) {
    request.Reuse = true;
    line.erase(p, kReuse.size());
  }

  CutShow(line, request);

  if (const std::size_t p = FindModifier(line, kPlace); p != std::string::npos) {
    // The group from "[": "[AT ", then the place's numbers up to the bracket.
    const std::string_view group = FirstCharacters(std::string_view(line).substr(p), kGroupReach);
    if (const std::size_t close = group.find(']'); close != std::string::npos) {
      request.PlaceText = std::string(group.substr(kPlace.size(), close - kPlace.size()));
      line.erase(p, close + 1);
    }
  }

  if (const std::size_t p = FindModifier(line, kParameters); p != std::string::npos) {
    request.Target = Trim(std::string_view(line).substr(0, p));
    request.Parameters = Trim(
        FirstCharacters(std::string_view(line).substr(p + kParameters.size()), kMaxParameters));
  } else {
    request.Target = line;
  }

  request.ReportName = ExtractFileName(Trim(line));
  return request;
}

void ApplyDelay(LaunchRequest& request) {
  if (!request.DelayText) return;
  const std::int64_t seconds = ParseDelaySeconds(*request.DelayText);
  // Cleared only after the conversion, so the text is still there when that raises. A group
  // without digits or minus converts to -1 and so pauses one second before the start.
  request.DelayText.reset();
  if (seconds >= 0) {
    request.DelayAfter = seconds;
  } else {
    request.DelayBefore = -seconds;
  }
}

void ApplyPlace(LaunchRequest& request) {
  if (!request.PlaceText) return;
  const std::string text = *request.PlaceText;
  request.PlaceText.reset();
  std::int32_t n[4];
  if (!PlaceNumbers(text, n) || n[2] <= 0 || n[3] <= 0) {
    throw EConvertError("'" + Trim(text) + "' is not a window place: x,y,width,height");
  }
  // Each number is within 16 bits, so the far edges cannot overflow.
  request.Place = PixelRect{n[0], n[1], n[0] + n[2], n[1] + n[3]};
}

void RaiseUnconverted(const LaunchRequest& request) {
  if (request.DelayError) throw EConvertError(*request.DelayError);
  if (request.PlaceError) throw EConvertError(*request.PlaceError);
}

bool PlaceModifierHolds(const PixelRect& place) {
  return !place.Empty() && place.left >= -kPlaceLimit - 1 && place.left <= kPlaceLimit &&
         place.top >= -kPlaceLimit - 1 && place.top <= kPlaceLimit &&
         place.Width() <= kPlaceLimit && place.Height() <= kPlaceLimit;
}

std::string PlaceModifier(const PixelRect& place) {
  return Format("[AT %d,%d,%d,%d]", {place.left, place.top, place.Width(), place.Height()});
}

std::int32_t ParseDelaySeconds(std::string_view text) {
  std::string number = Trim(text);
  const bool negative = !number.empty() && number[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < number.size(); ++i) {
    // Skipped characters leave no gap: "1.5" gives 15 and "2-3" gives 23.
    if (number[i] >= '0' && number[i] <= '9') digits += number[i];
  }
  if (digits.empty() && !negative) return -1;

  const std::string converted = (negative ? "-" : "") + digits;
  const auto fail = [&converted] {
    return EConvertError("'" + converted + "' is not a valid integer value");
  };
  // Only a minus without digits gets here, and it is an error rather than the -1 default.
  if (digits.empty()) throw fail();
  // Magnitudes up to 2^31 are allowed for a negative number; leading zeros never overflow.
  const std::int64_t limit =
      static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
  std::int64_t magnitude = 0;
  for (char digit : digits) {
    magnitude = magnitude * 10 + (digit - '0');
    // Checked at each digit, so the 64-bit magnitude cannot overflow however long the text is:
    // 2147483648 fails, while -2147483648 passes.
    if (magnitude > limit) throw fail();
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string QuoteIfSpaced(std::string_view text) {
  std::string trimmed = Trim(text);
  if (trimmed.find(' ') == std::string::npos) return trimmed;
  if (trimmed.size() >= 2 && trimmed.front() == '"' && trimmed.back() == '"') return trimmed;
  return '"' + trimmed + '"';
}

std::string LaunchDirectory(std::string_view target) {
  // A target in enclosing quotes starts in the folder it names, as an unquoted one.
  const std::string file = Unquoted(target);
  const std::size_t delimiter = LastPathDelimiter(file);
  return delimiter == std::string::npos ? std::string() : file.substr(0, delimiter);
}

}  // namespace launchor
