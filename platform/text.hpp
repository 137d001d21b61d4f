#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text rules shared by every subsystem. Text is UTF-8, and the rules are byte rules on it: only
// the ASCII letters a to z take part in case folding, so accented letters must match exactly, and
// a text and its upper-cased copy keep the same length and positions.
namespace launchor {

// Removes every leading and trailing character with a code of 32 or less.
std::string Trim(std::string_view text);
// The text trimmed and, where it stands in quotes, without them and the blanks inside them.
std::string Unquoted(std::string_view text);
// The file name ends in ".exe", in any case: it names a program file.
bool HasProgramExtension(std::string_view file);

char UpperAscii(char c);
std::string UpperCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);

// Position of the last "\" or ":" in the text, or npos.
std::size_t LastPathDelimiter(std::string_view path);

// The part after the last "\" or ":" (the whole text when it has neither).
std::string ExtractFileName(std::string_view path);

// Replaces the extension (from the last "." after the last "\" or ":"), or appends it when the
// name has none: the rule by which the tree file, the export file and the help files are named.
std::string ChangeFileExt(std::string_view path, std::string_view extension);

// The lines of a text file: a line ends at CR LF, CR or LF (behind a line one CR and then one
// LF are skipped, so LF CR ends a line and an empty one); a line end at the very end adds no
// empty line; a NUL ends the text.
std::vector<std::string> SplitLines(std::string_view text);

// The position of the first NUL in the text, or its size.
std::size_t TextEnd(std::string_view text);

// The position of the first CR, LF or NUL at or after from, or the text's size.
std::size_t LineEnd(std::string_view text, std::size_t from);

// The same lines, each handed to visit as a view into the text.
template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t end = LineEnd(text, position);
    if (end < text.size() && text[end] == '\0') {
      if (end > position) visit(text.substr(position, end - position));
      return;
    }
    visit(text.substr(position, end - position));
    position = end;
    if (position < text.size() && text[position] == '\r') ++position;
    if (position < text.size() && text[position] == '\n') ++position;
  }
}

}  // namespace launchor
