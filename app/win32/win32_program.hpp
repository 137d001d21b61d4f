#pragma once

#include "app/main_form.hpp"
#include "platform/win32/win32_platform.hpp"

namespace launchor::win32 {

// The program over the real platform: the system's services, the application object with its
// own hidden window, and the main form with its window.
struct Program {
  WindowSystem windows;
  EventPump pump;
  Shell shell;
  Clock clock;
  DosDevices devices;
  FileSystem files;
  Registry registry;
  TopLevelWindow applicationWindow{"Launchor 1.5", true};
  TApplication application{windows, pump, applicationWindow.Handle()};
  TopLevelWindow mainWindow{"Launchor", false};
  TForm1 form{{application, shell, clock, devices, files, registry, ExecutablePath()},
              mainWindow.Handle()};

  Program() { application.Title = "Launchor 1.5"; }
};

}  // namespace launchor::win32
