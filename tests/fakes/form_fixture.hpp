#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/main_form.hpp"
#include "fakes/controller_fixture.hpp"
#include "fakes/fake_controls.hpp"
#include "fakes/fake_files.hpp"
#include "fakes/fake_platform.hpp"
#include "fakes/fake_tray.hpp"
#include "launchor_version.hpp"
#include "ui/application.hpp"

namespace launchor::fakes {

// The main form over recording fakes: what a test needs to run entry lines and read what the
// program did. Its window is made at once, as the interactive start makes it, unless the test is
// of the start-up itself.
enum class Window { Made, NotMade };
struct FormFixture : ProgramFakes {
  explicit FormFixture(Window window = Window::Made) {
    if (window == Window::Made) form.MakeWindow();
  }

  FakeControlHost controls{kMainWindow};
  FakeMenuSystem menus;
  FakeTraySystem tray;
  FakeIconSystem icons;
  FakeImageLookup images;
  Controller controller{Services()};
  MainForm form{controller,
                {application, shell, files, kExecutable, controls, menus, tray, icons, &images}};

  // As the program entry starts: the controller's start-up, then the interactive start when it
  // gives no exit code.
  std::optional<int> StartUp(const std::string& commandLine) {
    const std::optional<int> exitCode = controller.StartUp(commandLine);
    if (!exitCode) form.InteractiveStart();
    return exitCode;
  }
  Controller& Program() { return controller; }
};

// A group added in the window as Add group adds it: before the selected group, else the first.
inline void AddGroupInWindow(FormFixture& f, const std::string& name) {
  f.dialogs.answers.push_back(name);
  f.form.EditMenuItem("Add group").Click();
}

// The captions of a menu's items, in order.
inline std::vector<std::string> Captions(const PopupMenu& menu) {
  std::vector<std::string> captions;
  for (std::size_t i = 0; i < menu.Count(); ++i) captions.push_back(menu.Items(i).Caption);
  return captions;
}

}  // namespace launchor::fakes
