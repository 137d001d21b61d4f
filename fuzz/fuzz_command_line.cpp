// The command-line scan: any raw command line gives arguments by the scan's rules and one mode,
// the one its first argument asks for; a first argument that asks for nothing is refused, never
// taken for the interactive start. The argument of -n, taken as an entry line, gets one dry-run
// line of the fixed shape, whatever variables the environment holds, and leaves the desktop as it
// was.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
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
  const std::string first = arguments.size() > 1 ? arguments[1] : std::string();
  const auto is = [&](std::initializer_list<const char*> switches) {
    for (const char* option : switches) {
      if (SameText(first, option)) return true;
    }
    return false;
  };
  const bool flag = is({"-m", "+m", "-t", "+t"});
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
      Check(arguments.size() > 1 && exists(first) && startup.argument == first);
      Check(!is({"-l", "-?", "/?", "--help"}));
      break;
    case StartMode::ListGroups:
      Check(is({"-l"}));
      break;
    case StartMode::Help:
      Check(is({"-?", "/?", "--help"}));
      break;
    case StartMode::NameMissing:
      Check(arguments.size() == 2 && is({"-a", "-c", "-n"}) && startup.argument == first);
      break;
    case StartMode::UnknownSwitch:
    case StartMode::NotFound:
      // Only what names neither a file nor any of the switches is refused, and it is named.
      Check(startup.argument == first && !exists(first) && !flag);
      Check(!is({"-e", "-a", "-c", "-n", "-l", "-?", "/?", "--help"}));
      Check((startup.mode == StartMode::UnknownSwitch) ==
            (first.size() > 1 && (first[0] == '-' || first[0] == '+' || first[0] == '/') &&
             first.find_first_of("\\/", 1) == std::string::npos));
      break;
    case StartMode::Interactive:
      Check(startup.argument.empty());
      // Nothing, a flag, or -e alone.
      Check(arguments.size() < 2 ||
            (!exists(first) && (flag || (is({"-e"}) && arguments.size() == 2))));
      break;
  }
  return 0;
}
