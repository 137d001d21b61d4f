#pragma once

#include "app/main_form.hpp"
#include "fakes/fake_platform.hpp"
#include "platform/application.hpp"

namespace launchor::fakes {

inline constexpr NativeHandle kApplicationWindow = 0x100;
inline constexpr NativeHandle kMainWindow = 0x200;

// The main form over recording fakes: what a test needs to run entry lines and read what the
// program did.
struct FormFixture {
  CallLog log;
  FakeClock clock;
  FakePump pump{clock};
  FakeShell shell{log};
  FakeDosDevices devices{log};
  FakeWindowSystem windows{log};
  TApplication application{windows, pump, kApplicationWindow};
  TForm1 form{{application, shell, clock, devices}, kMainWindow};
};

}  // namespace launchor::fakes
