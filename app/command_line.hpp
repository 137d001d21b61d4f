#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace launchor {

// Splits a raw command line as the platform does: blanks and control characters separate
// arguments, double quotes group blanks and are removed, an empty quoted argument is skipped.
// Argument 0, the executable, is the first element.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Group runs a group (-e), ArrangeGroup places its programs' running windows and starts nothing
// (-a), CloseGroup asks them to close (-c), DryRun tells what its run would do (-n).
enum class StartMode { Interactive, ListFile, Group, ArrangeGroup, CloseGroup, DryRun };

struct Startup {
  StartMode mode = StartMode::Interactive;
  std::string argument;  // the list file or the group's name
};

// Scans the arguments after argument 0: the switches -m, +t, +m, -t anywhere and in any case
// set and clear the two flags; "-e NAME", "-a NAME", "-c NAME" or "-n NAME" as the first two
// arguments picks the group's run, arrangement, closing or dry run and ends the scan; an existing
// file as the first argument picks list-file mode.
Startup ScanArguments(const std::vector<std::string>& arguments,
                      const std::function<bool(const std::string&)>& fileExists, bool& noStartMenu,
                      bool& exitAfterRun);

}  // namespace launchor
