#pragma once

#include "app/main_form.hpp"
#include "platform/win32/win32_platform.hpp"
#include "ui/win32/win32_controls.hpp"
#include "ui/win32/win32_ui.hpp"

namespace launchor::win32 {

// The program over the real platform: the system's services, the application object with its
// own hidden window (the owner of every box), and the main form. Nothing here makes a window,
// a font or an icon of the main window by being made: the interactive start does that (the
// control host registers its classes with its first window, the program's icon is loaded by
// prepareWindow), so a list-file or group run pays only for what it uses.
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
  TopLevelWindow applicationWindow{"Launchor 1.5", true};
  TApplication application{windows, pump, applicationWindow.Handle()};
  TIcon programIcon{icons};
  ControlHost controls{application};
  TForm1 form{{application, shell, clock, devices, files, registry, controls, menus, tray, icons,
               instances, dialogs, ExecutablePath(), [this] {
                 programIcon.Assign(TIcon{icons, LoadProgramIcon()});
                 application.Icon = &programIcon;
               }}};

  Program() { application.Title = "Launchor 1.5"; }
};

}  // namespace launchor::win32
