#pragma once

#include <windows.h>

#include <optional>

#include "app/main_form.hpp"
#include "launch/entry_image.hpp"
#include "launchor_version.hpp"
#include "platform/win32/win32_platform.hpp"
#include "platform/win32/win32_standard_streams.hpp"
#include "ui/win32/win32_controls.hpp"
#include "ui/win32/win32_desktop.hpp"
#include "ui/win32/win32_images.hpp"
#include "ui/win32/win32_ui.hpp"

namespace launchor::win32 {

// The program over the real platform: the system's services, the application object, the
// controller, and the main form once the interactive start makes it. Making it makes no window,
// font or icon: the application's hidden window (the owner of every box) is made when it is first
// needed, the main form, the tray icon and the program's icon by the interactive start, and the
// main window's controls when it first shows, with the common controls. So a list-file or group
// run, or a start that stays in the tray, pays only for what it uses.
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
  HotKeySystem hotKeys;
  Desktop desktop;
  Environment environment;
  StandardStreams streams;
  // The looking-up thread has a shell and files of its own: a look-up still waiting for a disk
  // when the program ends uses nothing that the program's end destroys.
  ImageLookup images{[shell = Shell(), files = FileSystem(),
                      drives = KnownDrives()](const std::string& key) mutable {
    return LookUpImage(key, shell, files, drives);
  }};
  std::optional<TopLevelWindow> applicationWindow;
  Application application{windows, pump};
  std::optional<OwnedIcon> programIcon;
  ControlHost controls{application};
  Controller controller{{application, shell, clock, devices, files, registry, instances, dialogs,
                         hotKeys, desktop, environment, streams, ExecutablePath()}};
  // Made by the interactive start alone.
  std::optional<MainForm> mainForm;

  Program() {
    application.Title = kProductTitle;
    application.SetWindowMaker([this] { return MakeApplicationWindow(); });
    desktop.HandleErrorsWith([this] { application.HandleException(nullptr); });
  }

  // The main form, made on the first call.
  MainForm& MakeForm() {
    if (!mainForm) {
      mainForm.emplace(controller, FormServices{application, shell, files, ExecutablePath(),
                                                controls, menus, tray, icons, &images, [this] {
                                                  application.Icon = &programIcon.emplace(
                                                      icons, LoadProgramIcon());
                                                }});
    }
    return *mainForm;
  }

 private:
  // Posted to the application's window when the session's end could not save the tree: the
  // window and the error show once the system has its answer.
  static constexpr UINT kShowSessionSaveFailure = WM_APP + 1;

  // The application's window ends the program when it is closed or the session ends, so that
  // nothing stays behind without a way to stop it. A changed tree is saved before the session
  // may end; when it cannot be, the end is held with the reason, as editors with unsaved work
  // hold it.
  NativeHandle MakeApplicationWindow() {
    applicationWindow.emplace(application.Title, true);
    applicationWindow->SetHandler(
        [this](unsigned message, std::uintptr_t wParam, std::intptr_t, std::intptr_t& result) {
          HWND window = reinterpret_cast<HWND>(applicationWindow->Handle());
          switch (message) {
            case WM_CLOSE:
              application.Terminate();
              return true;
            case WM_QUERYENDSESSION: {
              std::string reason;
              if (controller.SaveForSessionEnd(reason)) {
                ::ShutdownBlockReasonDestroy(window);
                result = TRUE;
              } else {
                ::ShutdownBlockReasonCreate(window, Wide(reason).c_str());
                ::PostMessageW(window, kShowSessionSaveFailure, 0, 0);
                result = FALSE;
              }
              return true;
            }
            case WM_ENDSESSION:
              if (wParam != 0) {
                std::string reason;
                controller.SaveForSessionEnd(reason);
                application.Terminate();
              }
              return true;
            case kShowSessionSaveFailure:
              application.Dispatch(nullptr, [this] { controller.ShowSessionSaveFailure(); });
              return true;
            default:
              return false;
          }
        });
    return applicationWindow->Handle();
  }
};

}  // namespace launchor::win32
