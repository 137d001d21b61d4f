/*
 * Fills a pattern from left to right, replacing %s with text and %d with a whole number, each
 * taking the next argument. A mismatch between pattern and arguments raises EConvertError instead
 * of giving partial text.
 */
#include "platform/format.hpp"

#include "platform/exceptions.hpp"

namespace launchor {

// A stored string is returned in place; C text is copied into scratch, which must outlive the
// pointer. Numbers and null C text give null, which %s treats as an error.
const std::string* FormatArg::AsText(std::string& scratch) const {
  if (const auto* text = std::get_if<std::string>(&m_value)) return text;
  if (const auto* ctext = std::get_if<CText>(&m_value)) {
    if (ctext->text == nullptr) return nullptr;
    scratch = ctext->text;
    return &scratch;
  }
  return nullptr;
}

namespace {

[[noreturn]] void RaiseFormatError(std::string_view text) {
  throw EConvertError("Format '" + std::string(text) + "' invalid or incompatible with argument");
}

}  // namespace

std::string Format(std::string_view text, FormatArgs args) {
  std::string result;
  result.reserve(text.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      result += text[i];
      continue;
    }
    // A lone "%" at the end has no directive to read.
    if (i + 1 == text.size()) RaiseFormatError(text);
    const char directive = text[++i];
    if (directive == '%') {
      result += '%';
      continue;
    }
    // "%%" was handled above and uses up no argument. Too few arguments raise here, while surplus
    // ones are ignored.
    if ((directive != 's' && directive != 'd') || next == args.size()) RaiseFormatError(text);
    const FormatArg& arg = args[next++];
    if (directive == 's') {
      std::string scratch;
      const std::string* value = arg.AsText(scratch);
      if (value == nullptr) RaiseFormatError(text);
      result += *value;
    } else {
      const std::int64_t* value = arg.AsNumber();
      if (value == nullptr) RaiseFormatError(text);
      result += std::to_string(*value);
    }
  }
  return result;
}

std::string Format(std::string_view text, std::initializer_list<FormatArg> args) {
  return Format(text, FormatArgs(args.begin(), args.size()));
}

}  // namespace launchor
