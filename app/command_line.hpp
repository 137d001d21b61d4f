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
// (-a), CloseGroup asks them to close (-c), DryRun tells what its run would do (-n); ListGroups
// writes the groups' names (-l), Help the switches (-?, /?, --help). The last three are command
// lines that ask nothing that can be done: a switch that needs a group's name without one
// (NameMissing), a switch Launchor does not have (UnknownSwitch), and a first argument that names
// no file (NotFound), which a script's typo makes of a list file's path.
enum class StartMode {
  Interactive,
  ListFile,
  Group,
  ArrangeGroup,
  CloseGroup,
  DryRun,
  ListGroups,
  Help,
  NameMissing,
  UnknownSwitch,
  NotFound,
};

struct Startup {
  StartMode mode = StartMode::Interactive;
  std::string argument;  // the list file or the group's name; the argument a refusal names
  // A group's run is the group's logon run: the switch after its name, which a logon run's
  // command line carries (and a copy that does not know it passes over).
  bool atLogon = false;
};

// The switch that follows the name in a logon run's command line: "-e NAME --logon".
inline constexpr char kLogonRunSwitch[] = "--logon";

// Scans the arguments after argument 0: the switches -m, +t, +m, -t anywhere and in any case
// set and clear the two flags; "-e NAME", "-a NAME", "-c NAME" or "-n NAME" as the first two
// arguments picks the group's run, arrangement, closing or dry run and ends the scan ("-e NAME
// --logon" the group's logon run), and so do -l and the help as the first argument; an existing
// file as the first argument picks list-file mode. Any other first argument is refused, except -e
// alone, which starts the interactive program.
Startup ScanArguments(const std::vector<std::string>& arguments,
                      const std::function<bool(const std::string&)>& fileExists, bool& noStartMenu,
                      bool& exitAfterRun);

}  // namespace launchor
