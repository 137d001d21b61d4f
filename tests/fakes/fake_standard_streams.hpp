#pragma once

#include <string>
#include <string_view>

#include "platform/standard_streams.hpp"

namespace launchor::fakes {

// Standard streams that go where a test says, and keep what was written to each. By default
// neither goes anywhere, as for a program started from a shortcut.
class FakeStandardStreams final : public IStandardStreams {
 public:
  StreamTarget output = StreamTarget::None;
  StreamTarget error = StreamTarget::None;
  std::string written[2];  // what reached the output and the error stream
  bool refuses = false;    // every write fails, as into a full disk or a pipe whose reader ended
  int asked = 0;           // how often a stream's target was asked

  StreamTarget Target(StandardStream stream) override {
    ++asked;
    return stream == StandardStream::Output ? output : error;
  }
  bool Write(StandardStream stream, std::string_view text) override {
    if (Target(stream) == StreamTarget::None || refuses) return false;
    written[stream == StandardStream::Output ? 0 : 1] += text;
    return true;
  }
  const std::string& Output() const { return written[0]; }
  const std::string& Error() const { return written[1]; }
};

}  // namespace launchor::fakes
