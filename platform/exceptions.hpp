#pragma once

#include <stdexcept>
#include <string>

// Errors of platform operations travel as exceptions of this one hierarchy up to the application
// object's exception handler, which shows their message. Expected outcomes (a start that failed)
// are return values, never exceptions.
namespace launchor {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message)
      : std::runtime_error(message), m_message(message) {}
  // Kept apart from what(), which ends at the first NUL, so that every message is shown whole.
  const std::string& Message() const noexcept { return m_message; }

 private:
  std::string m_message;
};

#define LAUNCHOR_EXCEPTION(Name, Base)                           \
  class Name : public Base {                                     \
   public:                                                       \
    explicit Name(const std::string& message) : Base(message) {} \
  }

// The silent abort: the application drops it without calling its handler.
LAUNCHOR_EXCEPTION(EAbort, Exception);
LAUNCHOR_EXCEPTION(EConvertError, Exception);
LAUNCHOR_EXCEPTION(EInvalidCast, Exception);
LAUNCHOR_EXCEPTION(EMsgError, Exception);
LAUNCHOR_EXCEPTION(ETreeFileError, Exception);
LAUNCHOR_EXCEPTION(EStreamError, Exception);
LAUNCHOR_EXCEPTION(EFOpenError, EStreamError);
LAUNCHOR_EXCEPTION(EFCreateError, EStreamError);
LAUNCHOR_EXCEPTION(EWriteError, EStreamError);
LAUNCHOR_EXCEPTION(EReadError, EStreamError);

#undef LAUNCHOR_EXCEPTION

}  // namespace launchor
