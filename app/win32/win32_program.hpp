#pragma once

#include "app/main_form.hpp"
#include "launchor_version.hpp"
#include "ui/win32/win32_controls.hpp"
#include "ui/win32/win32_ui.hpp"
#include "platform/win32/win32_platform.hpp"

namespace launchor::win32 {

// The program over the real platform: the system's services, the application object with its
// own hidden window, and the main form with its window and controls.
struct Program {
  WindowSystem windows;
  EventPump pump;
  Shell shell;
  Clock clock;
  DosDevices devices;
  FileSystem files;
  Registry registry;
  MenuSystem menus;
  TraySystem tray;
  IconSystem icons;
  InstanceLock instances;
  DialogSystem dialogs;
  TopLevelWindow applicationWindow{kProductTitle, true};
  TApplication application{windows, pump, applicationWindow.Handle()};
  TIcon programIcon{icons, LoadProgramIcon()};
  ControlHost controls{application};
  TForm1 form{{application, shell, clock, devices, files, registry, controls, menus, tray, icons,
               instances, dialogs, ExecutablePath()}};

  Program() {
    application.Title = kProductTitle;
    application.Icon = &programIcon;
  }
};

}  // namespace launchor::win32
