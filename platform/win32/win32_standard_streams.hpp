#pragma once

#include <windows.h>

#include <optional>

#include "platform/standard_streams.hpp"

namespace launchor::win32 {

// The standard streams of a program of the windows subsystem: only those it inherited, since
// the system gives such a program none of its console's. A stream it was given that is a console
// is written through the console's wide calls, any other (a file, a pipe, the NUL device) in
// UTF-8. Without one, the console of the program that started it is the stream, when there is
// one: attached only for each write and left again at once, so that the programs a run starts
// afterwards still get consoles of their own.
class StandardStreams final : public IStandardStreams {
 public:
  StreamTarget Target(StandardStream stream) override;
  bool Write(StandardStream stream, std::string_view text) override;

 private:
  struct Seen {
    StreamTarget target = StreamTarget::None;
    HANDLE handle = nullptr;  // the inherited handle; none for the starter's console screen
    bool attach = false;      // a console of the starter's, attached for each write
  };
  const Seen& Look(StandardStream stream);

  std::optional<Seen> m_seen[2];
};

}  // namespace launchor::win32
