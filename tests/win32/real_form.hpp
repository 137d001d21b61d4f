#pragma once

#include <windows.h>

#include <string>

#include "app/main_form.hpp"
#include "platform/win32/win32_platform.hpp"

namespace launchor::testing {

// The main form over the real Win32 platform, with real windows.
struct RealForm {
  win32::WindowSystem windows;
  win32::EventPump pump;
  win32::Shell shell;
  win32::Clock clock;
  win32::DosDevices devices;
  win32::TopLevelWindow applicationWindow{"Launchor 1.5", true};
  TApplication application{windows, pump, applicationWindow.Handle()};
  win32::TopLevelWindow mainWindow{"Launchor", false};
  TForm1 form{{application, shell, clock, devices}, mainWindow.Handle()};

  HWND MainWindow() const { return reinterpret_cast<HWND>(mainWindow.Handle()); }
};

}  // namespace launchor::testing
