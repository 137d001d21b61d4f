#pragma once

#include <string>
#include <vector>

#include "app/controller.hpp"
#include "fakes/fake_controls.hpp"
#include "fakes/fake_desktop.hpp"
#include "fakes/fake_environment.hpp"
#include "fakes/fake_files.hpp"
#include "fakes/fake_hotkeys.hpp"
#include "fakes/fake_platform.hpp"
#include "fakes/fake_standard_streams.hpp"
#include "ui/application.hpp"

// The services of the program over recording fakes, for the tests and the program's fuzzer.
namespace launchor::fakes {

inline constexpr NativeHandle kApplicationWindow = 0x100;
inline constexpr NativeHandle kMainWindow = 0x200;
inline constexpr char kExecutable[] = "C:\\Tools\\Launchor.exe";
inline constexpr char kTreeFile[] = "C:\\Tools\\Launchor.LNR";

// The window as the program sees it: the owner of its dialogs, and what it was asked to do.
class FakeView final : public IControllerView {
 public:
  explicit FakeView(CallLog& log) : m_log(log) {}

  bool enabled = true;
  int shown = 0;
  int reloaded = 0;
  int shortcutsShown = 0;
  int groupMenus = 0;

  NativeHandle DialogOwner() override { return kMainWindow; }
  void SetWindowEnabled(bool enable) override {
    enabled = enable;
    m_log.push_back(enable ? "EnableWindow 512 true" : "EnableWindow 512 false");
  }
  void ShowWindow() override { ++shown; }
  void TreeReloaded() override { ++reloaded; }
  void ShortcutsChanged() override { ++shortcutsShown; }
  void PopGroupMenu() override { ++groupMenus; }

 private:
  CallLog& m_log;
};

// The services of the program over recording fakes, and the boxes they showed.
struct ProgramFakes {
  CallLog log;
  FakeClock clock;
  FakePump pump{clock};
  FakeShell shell{log};
  FakeDosDevices devices{log};
  FakeWindowSystem windows{log};
  FakeFileSystem files;
  FakeRegistry registry;
  FakeInstanceLock instances;
  FakeDialogSystem dialogs;
  FakeHotKeySystem hotKeys;
  FakeDesktop desktop{pump, clock};
  FakeEnvironment environment;
  FakeStandardStreams streams;
  Application application{windows, pump, kApplicationWindow};

  ControllerServices Services() {
    return {application, shell,   clock,   devices,     files,   registry,   instances,
            dialogs,     hotKeys, desktop, environment, streams, kExecutable};
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& box : windows.boxes) texts.push_back(box.text);
    return texts;
  }
};

}  // namespace launchor::fakes
