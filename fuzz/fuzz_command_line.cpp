// The command-line scan: any raw command line gives arguments by the scan's rules and one of the
// modes. The argument of -n, taken as an entry line, gets one dry-run line of the fixed shape,
// whatever variables the environment holds, and leaves the desktop as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/command_line.hpp"
#include "check.hpp"
#include "fakes/fake_desktop.hpp"
#include "fakes/fake_environment.hpp"
#include "fakes/fake_platform.hpp"
#include "launch/dry_run.hpp"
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
    case StartMode::DryRun: {
      Check(named("-n"));
      fakes::FakeClock clock;
      fakes::FakePump pump{clock};
      fakes::FakeDesktop desktop{pump, clock};
      desktop.programs = {{7, "C:\\Tools\\app.exe"}};
      desktop.windows.push_back({{0x10, 7}, {}, ""});
      fakes::FakeEnvironment environment{{"A", "%A%"}, {"B", " [REUSE] [SUBST Q: x] "}, {"C", ""}};
      const TargetPaths paths{environment, "E:\\Launchor"};
      const std::vector<std::string> lines = DryRunLines({startup.argument}, paths, desktop);
      Check(lines.size() == 1 && lines[0].starts_with("1  "));
      Check(lines[0].find('\n') == std::string::npos ||
            startup.argument.find('\n') != std::string::npos);
      Check(desktop.placed.empty() && desktop.broughtToFront.empty());
      break;
    }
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
