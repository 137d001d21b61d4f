// The command-line scan: any raw command line gives arguments by the scan's rules and one of the
// three modes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/command_line.hpp"
#include "check.hpp"
#include "platform/text.hpp"

using namespace launchor;
using launchor::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string commandLine(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> arguments = SplitCommandLine(commandLine);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    Check(arguments[i].find('"') == std::string::npos);  // quotes are removed
    Check(i == 0 || !arguments[i].empty());              // empty quoted arguments are skipped
    characters += arguments[i].size();
  }
  Check(characters <= commandLine.size());

  // A file "exists" when its name holds an "f".
  const auto exists = [](const std::string& name) { return name.find('f') != std::string::npos; };
  bool noStartMenu = false;
  bool exitAfterRun = false;
  const Startup startup = ScanArguments(arguments, exists, noStartMenu, exitAfterRun);
  const auto named = [&](const char* option) {
    return arguments.size() > 2 && SameText(arguments[1], option) &&
           startup.argument == arguments[2];
  };
  switch (startup.mode) {
    case StartMode::Group:
      Check(named("-e"));
      break;
    case StartMode::ArrangeGroup:
      Check(named("-a"));
      break;
    case StartMode::CloseGroup:
      Check(named("-c"));
      break;
    case StartMode::DryRun:
      Check(named("-n"));
      break;
    case StartMode::ListFile:
      Check(arguments.size() > 1 && exists(arguments[1]) && startup.argument == arguments[1]);
      break;
    case StartMode::Interactive:
      Check(startup.argument.empty());
      Check(arguments.size() < 2 || !exists(arguments[1]));
      for (const char* option : {"-e", "-a", "-c", "-n"}) {
        Check(arguments.size() < 3 || !SameText(arguments[1], option));
      }
      break;
  }
  return 0;
}
