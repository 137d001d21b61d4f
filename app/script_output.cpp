#include "app/script_output.hpp"

namespace launchor {

bool GiveScriptOutput(IStandardStreams& streams, MessageBoxes& messages, const std::string& text) {
  if (streams.Target(StandardStream::Output) != StreamTarget::None) {
    return streams.Write(StandardStream::Output, text);
  }
  // A box shows the lines without their last line end.
  std::string shown = text;
  while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
  if (shown.empty()) return true;
  messages.ShowText(MsgType::Information, shown);
  return true;
}

}  // namespace launchor
