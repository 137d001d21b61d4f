#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/main_form.hpp"
#include "fakes/fake_controls.hpp"
#include "fakes/fake_files.hpp"
#include "fakes/fake_platform.hpp"
#include "fakes/fake_tray.hpp"
#include "launchor_version.hpp"
#include "ui/application.hpp"

namespace launchor::fakes {

inline constexpr NativeHandle kApplicationWindow = 0x100;
inline constexpr NativeHandle kMainWindow = 0x200;
inline constexpr char kExecutable[] = "C:\\Tools\\Launchor.exe";
inline constexpr char kTreeFile[] = "C:\\Tools\\Launchor.LNR";

// The main form over recording fakes: what a test needs to run entry lines and read what the
// program did. Its window is made at once, as the interactive start makes it, unless the test is
// of the start-up itself.
enum class Window { Made, NotMade };
struct FormFixture {
  explicit FormFixture(Window window = Window::Made) {
    if (window == Window::Made) form.MakeWindow();
  }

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
  FakeDialogSystem dialogs;
  Application application{windows, pump, kApplicationWindow};
  MainForm form{{application, shell, clock, devices, files, registry, controls, menus, tray, icons,
                 instances, dialogs, kExecutable}};
};

// Starts the interactive program on a tree file (none when empty) as the program entry does.
inline void StartInteractive(FormFixture& f, const std::string& tree,
                             const std::string& arguments = "") {
  if (!tree.empty()) f.files.files[kTreeFile] = tree;
  f.application.Title = kProductTitle;
  ASSERT_EQ(f.form.StartUp("Launchor.exe " + arguments), std::nullopt);
}

// The captions of a menu's items, in order.
inline std::vector<std::string> Captions(const PopupMenu& menu) {
  std::vector<std::string> captions;
  for (std::size_t i = 0; i < menu.Count(); ++i) captions.push_back(menu.Items(i).Caption);
  return captions;
}

}  // namespace launchor::fakes
