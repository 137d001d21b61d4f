#pragma once

#include <string_view>

namespace launchor {

// The two streams a script reads of the program: its answers and its errors.
enum class StandardStream { Output, Error };

// Where one of them goes. A program started from a shortcut, the Run key or another program's
// window has neither; one started from a console prompt writes to that console; one whose stream
// a script redirected writes to the file, pipe or device it named.
enum class StreamTarget { None, Console, Redirected };

// The program's standard output and error, as the process inherited them or as the console it
// was started from offers them. Asked only by the runs for scripts, so that the interactive
// program never reaches for a console.
class IStandardStreams {
 public:
  virtual ~IStandardStreams() = default;
  virtual StreamTarget Target(StandardStream stream) = 0;
  // Writes UTF-8 text where the stream goes: to a console through its wide calls, to a file or
  // pipe as UTF-8 without a byte-order mark. False when not all of it could be written (a stream
  // that goes nowhere, a full disk, a pipe whose reader ended).
  virtual bool Write(StandardStream stream, std::string_view text) = 0;
};

}  // namespace launchor
