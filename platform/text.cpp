#include "platform/text.hpp"

#include <cstdint>
#include <cstring>

namespace launchor {

namespace {
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

constexpr std::uint64_t kEveryByte = 0x0101010101010101u;

// Whether one of a word's eight bytes is zero.
bool HasZeroByte(std::uint64_t word) {
  return ((word - kEveryByte) & ~word & (kEveryByte << 7)) != 0;
}

// The first byte at or after from for which found holds; the run before it is passed over
// eight bytes at a time while none of them can be one (any), since the C library's search goes
// byte by byte on some systems, Wine's among them, and a long tree file is searched whole.
template <class AnyOf, class Found>
std::size_t FindFirst(std::string_view text, std::size_t from, AnyOf any, Found found) {
  std::size_t position = from;
  while (position + sizeof(std::uint64_t) <= text.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + position, sizeof(word));
    if (any(word)) break;
    position += sizeof(word);
  }
  while (position < text.size() && !found(text[position])) ++position;
  return position;
}
}  // namespace

std::size_t TextEnd(std::string_view text) {
  return FindFirst(
      text, 0, [](std::uint64_t word) { return HasZeroByte(word); },
      [](char c) { return c == '\0'; });
}

std::size_t LineEnd(std::string_view text, std::size_t from) {
  return FindFirst(
      text, from,
      [](std::uint64_t word) {
        return HasZeroByte(word) || HasZeroByte(word ^ (kEveryByte * '\r')) ||
               HasZeroByte(word ^ (kEveryByte * '\n'));
      },
      [](char c) { return c == '\0' || c == '\r' || c == '\n'; });
}

std::string Trim(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsTrimmed(text[first])) ++first;
  while (last > first && IsTrimmed(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

std::string Unquoted(std::string_view text) {
  std::string file = Trim(text);
  if (file.size() >= 2 && file.front() == '"' && file.back() == '"') {
    file = Trim(std::string_view(file).substr(1, file.size() - 2));
  }
  return file;
}

bool HasProgramExtension(std::string_view file) {
  return file.size() > 4 && SameText(file.substr(file.size() - 4), ".exe");
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

std::size_t LastPathDelimiter(std::string_view path) { return path.find_last_of("\\:"); }

std::string ExtractFileName(std::string_view path) {
  const std::size_t delimiter = LastPathDelimiter(path);
  return std::string(delimiter == std::string_view::npos ? path : path.substr(delimiter + 1));
}

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
  // Whichever of the three characters comes last decides: with ".txt", "c.ini" becomes "c.txt",
  // but "a.b\c" stops at the "\" and becomes "a.b\c.txt".
  const std::size_t dot = path.find_last_of(".\\:");
  const std::size_t stem = (dot != std::string_view::npos && path[dot] == '.') ? dot : path.size();
  std::string result(path.substr(0, stem));
  result += extension;
  return result;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

}  // namespace launchor
