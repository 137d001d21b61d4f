// What a pause costs: the processor time a 3-second [DELAY] pause takes through the real
// platform, against the spin of a tick-counter loop with a zero-length sleep for reference.
//   pause_cpu.exe [milliseconds]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "app/win32/win32_program.hpp"
#include "win32/pause_launcher.hpp"

namespace {

using namespace launchor;

double CpuMilliseconds() {
  FILETIME created, exited, kernel, user;
  ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto ms = [](const FILETIME& t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                               t.dwLowDateTime) /
           10000.0;
  };
  return ms(kernel) + ms(user);
}

// One line per figure for bench/run.sh's table: FIGURE key value (CPU milliseconds).
void Measure(const char* key, const std::function<void()>& pause) {
  const double cpuBefore = CpuMilliseconds();
  pause();
  std::printf("FIGURE %s %.1f\n", key, CpuMilliseconds() - cpuBefore);
}

}  // namespace

int main(int argc, char** argv) {
  const DWORD milliseconds = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 3000;
  win32::Program program;
  testing::PauseLauncher launcher(program);

  Measure("pause.wait",
          [&] { launcher.WaitMilliseconds(static_cast<std::int32_t>(milliseconds)); });
  Measure("pause.spin", [&] {
    const DWORD start = ::GetTickCount();
    while (static_cast<std::int32_t>(::GetTickCount() - start) <
           static_cast<std::int32_t>(milliseconds)) {
      program.pump.ProcessMessages();
      ::Sleep(0);
    }
  });
  return 0;
}
