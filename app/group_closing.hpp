#pragma once

#include <string>
#include <vector>

#include "components/messagebox/msg.hpp"
#include "launch/target_paths.hpp"
#include "platform/desktop.hpp"
#include "platform/files.hpp"
#include "platform/services.hpp"
#include "ui/application.hpp"

namespace launchor {

// How long a closing waits for the windows it asked to close: a program that asks whether to
// save is left to its user after that.
inline constexpr std::uint32_t kCloseDeadlineMilliseconds = 10000;

// Close group, from the editing menu, the tray menu's Close and -c: every window the group's
// entries open asked to close, the wait for them while the program keeps answering, and the box
// that names what is still open then.
class GroupClosing {
 public:
  struct Services {
    Application& application;
    IClock& clock;
    IDesktop& desktop;
    IFileSystem& files;
    MessageBoxes& messages;
    // The run's paths: targets expanded and made whole as their entries start them.
    const TargetPaths* paths = nullptr;
  };
  explicit GroupClosing(Services services) : m_services(services) {}

  // Closes the windows of the entry lines; false when one is still open, which a box has told.
  bool Close(const std::vector<std::string>& lines);
  // The -c run: the group's lines taken straight from the tree file; the process's exit code: 1
  // when the group is not there or a window is still open.
  int CloseGroupInFile(const std::string& treeFileName, bool fileExists, const std::string& name);

 private:
  Services m_services;
};

}  // namespace launchor
