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

namespace {

bool IsFlagSwitch(std::string_view argument) {
  return SameText(argument, "-m") || SameText(argument, "+m") || SameText(argument, "-t") ||
         SameText(argument, "+t");
}

bool IsHelpSwitch(std::string_view argument) {
  return argument == "-?" || argument == "/?" || SameText(argument, "--help");
}

// An argument written as a switch: a sign and a word without a folder in it. "/x" and "-x" are
// switches; "/Lists/work.txt" or "-old\\work.txt" are paths.
bool LooksLikeSwitch(std::string_view argument) {
  return argument.size() > 1 && (argument[0] == '-' || argument[0] == '+' || argument[0] == '/') &&
         argument.find_first_of("\\/", 1) == std::string_view::npos;
}

}  // namespace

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
    const bool close = SameText(argument, "-c");
    const bool dryRun = SameText(argument, "-n");
    if ((run || arrange || close || dryRun) && arguments.size() > 2) {
      startup.mode = run       ? StartMode::Group
                     : arrange ? StartMode::ArrangeGroup
                     : dryRun  ? StartMode::DryRun
                               : StartMode::CloseGroup;
      startup.argument = arguments[2];
      startup.atLogon = run && arguments.size() > 3 && SameText(arguments[3], kLogonRunSwitch);
      break;
    }
    // A script whose variable for the name was empty passes nothing after the switch: doing
    // nothing and saying 0 would hide it. -e alone has always started the interactive program.
    if (arrange || close || dryRun) {
      startup = {StartMode::NameMissing, argument};
      break;
    }
    if (SameText(argument, "-l")) {
      startup.mode = StartMode::ListGroups;
      break;
    }
    if (IsHelpSwitch(argument)) {
      startup.mode = StartMode::Help;
      break;
    }
    if (fileExists(argument)) {
      startup = {StartMode::ListFile, argument};
    } else if (LooksLikeSwitch(argument)) {
      if (!run && !IsFlagSwitch(argument)) {
        startup = {StartMode::UnknownSwitch, argument};
        break;
      }
    } else {
      startup = {StartMode::NotFound, argument};
      break;
    }
  }
  return startup;
}

}  // namespace launchor
