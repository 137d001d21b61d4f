// Placeholder until the capture dialog lands: the dialog is cancelled.
#include "ui/win32/win32_ui.hpp"

namespace launchor::win32 {

bool DialogSystem::CaptureQuery(NativeHandle, const std::vector<CaptureRow>&, std::vector<bool>&) {
  return false;
}

}  // namespace launchor::win32
