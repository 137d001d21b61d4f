#pragma once

#include <string>

#include "components/messagebox/msg.hpp"
#include "platform/standard_streams.hpp"

namespace launchor {

// The answer of a run for scripts (the groups' list, the help): on the standard output stream
// when that goes somewhere, else in an information box, as a program started from a shortcut
// has no other place to show it. The text is UTF-8 with CR LF line ends and is shown as it is.
// False when it could not be given whole.
bool GiveScriptOutput(IStandardStreams& streams, MessageBoxes& messages, const std::string& text);

}  // namespace launchor
