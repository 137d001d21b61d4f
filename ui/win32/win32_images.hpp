#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "ui/icon.hpp"
#include "ui/win32/win32_ui.hpp"

namespace launchor::win32 {

// Looks pictures up on a thread of its own, the most recently asked first, and keeps each one
// for the run. The thread and the window that brings pictures back to the window's thread are
// made with the first question: a run that shows nothing asks none.
class ImageLookup final : public IImageLookup {
 public:
  using LookUp = std::function<ShellImage(const std::string& key)>;
  // lookUp runs on the looking-up thread.
  explicit ImageLookup(LookUp lookUp);
  ~ImageLookup() override;
  ImageLookup(const ImageLookup&) = delete;
  ImageLookup& operator=(const ImageLookup&) = delete;

  std::optional<ShellImage> Find(const std::string& key) override;
  void Listen(std::function<void()> arrived) override;
  void Wait(std::uint32_t milliseconds) override;

 private:
  struct Shared;
  Shared* m_shared;
  // Hears, on the window's thread, that pictures arrived.
  std::optional<TopLevelWindow> m_window;
  std::function<void()> m_arrived;
};

// The system's image list of small pictures, whose indexes ShellImage gives: the shell makes it
// with the first question, which takes it a while, and gives the same one after.
HANDLE SystemSmallImages();

}  // namespace launchor::win32
