#include "app/command_line.hpp"

#include "platform/text.hpp"

namespace launchor {

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  while (true) {
    while (i < commandLine.size() && static_cast<unsigned char>(commandLine[i]) <= ' ') ++i;
    if (i == commandLine.size()) break;
    std::string argument;
    bool quoted = false;
    for (; i < commandLine.size(); ++i) {
      const char c = commandLine[i];
      if (c == '"') {
        quoted = !quoted;
      } else if (!quoted && static_cast<unsigned char>(c) <= ' ') {
        break;
      } else {
        argument += c;
      }
    }
    // Argument 0 is kept even when empty, so that the arguments that follow keep their numbers.
    if (!argument.empty() || arguments.empty()) {
      arguments.push_back(std::move(argument));
    }
  }
  return arguments;
}

Startup ScanArguments(const std::vector<std::string>& arguments,
                      const std::function<bool(const std::string&)>& fileExists, bool& noStartMenu,
                      bool& exitAfterRun) {
  Startup startup;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (SameText(argument, "-m")) noStartMenu = true;
    if (SameText(argument, "+t")) exitAfterRun = true;
    if (SameText(argument, "+m")) noStartMenu = false;
    if (SameText(argument, "-t")) exitAfterRun = false;
    if (i != 1) continue;
    const bool run = SameText(argument, "-e");
    const bool arrange = SameText(argument, "-a");
    const bool dryRun = SameText(argument, "-n");
    if ((run || arrange || dryRun || SameText(argument, "-c")) && arguments.size() > 2) {
      startup.mode = run       ? StartMode::Group
                     : arrange ? StartMode::ArrangeGroup
                     : dryRun  ? StartMode::DryRun
                               : StartMode::CloseGroup;
      startup.argument = arguments[2];
      break;
    }
    if (fileExists(argument)) {
      startup.mode = StartMode::ListFile;
      startup.argument = argument;
    }
  }
  return startup;
}

}  // namespace launchor
