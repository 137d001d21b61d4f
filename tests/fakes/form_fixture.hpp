#pragma once

#include "app/main_form.hpp"
#include "fakes/fake_controls.hpp"
#include "fakes/fake_files.hpp"
#include "fakes/fake_platform.hpp"
#include "fakes/fake_tray.hpp"
#include "platform/application.hpp"

namespace launchor::fakes {

inline constexpr NativeHandle kApplicationWindow = 0x100;
inline constexpr NativeHandle kMainWindow = 0x200;
inline constexpr char kExecutable[] = "C:\\Tools\\Launchor.exe";
inline constexpr char kTreeFile[] = "C:\\Tools\\Launchor.LNR";

// The main form over recording fakes: what a test needs to run entry lines and read what the
// program did.
struct FormFixture {
  CallLog log;
  FakeClock clock;
  FakePump pump{clock};
  FakeShell shell{log};
  FakeDosDevices devices{log};
  FakeWindowSystem windows{log};
  FakeFileSystem files;
  FakeRegistry registry;
  FakeControlHost controls{kMainWindow};
  FakeMenuSystem menus;
  FakeTraySystem tray;
  FakeIconSystem icons;
  FakeInstanceLock instances;
  TApplication application{windows, pump, kApplicationWindow};
  TForm1 form{{application, shell, clock, devices, files, registry, controls, menus, tray, icons,
               instances, kExecutable}};
};

}  // namespace launchor::fakes
