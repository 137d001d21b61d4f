#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace launchor {

// One typed value of a format argument list. The empty pointer is the placeholder that callers
// pass where a message has nothing to fill in; it is no text, so a %s that meets it fails.
class FormatArg {
 public:
  FormatArg(std::nullptr_t) : m_value(nullptr) {}
  FormatArg(std::string text) : m_value(std::move(text)) {}
  FormatArg(const char* text) : m_value(CText{text}) {}
  FormatArg(std::int64_t number) : m_value(number) {}
  FormatArg(int number) : m_value(static_cast<std::int64_t>(number)) {}

  // The argument as text for %s, or nullptr when it is no text.
  const std::string* AsText(std::string& scratch) const;
  const std::int64_t* AsNumber() const { return std::get_if<std::int64_t>(&m_value); }

 private:
  struct CText {
    const char* text;
  };
  std::variant<std::nullptr_t, std::string, CText, std::int64_t> m_value;
};

using FormatArgs = std::span<const FormatArg>;

// %s takes the next argument as text, %d the next as a number, %% gives one percent sign.
// Arguments that no directive uses are ignored. Any other directive, a lone % at the end, a
// directive with no argument left or with an argument of the wrong kind raises EConvertError.
std::string Format(std::string_view text, FormatArgs args);
std::string Format(std::string_view text, std::initializer_list<FormatArg> args);

}  // namespace launchor
