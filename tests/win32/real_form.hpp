#pragma once

#include <windows.h>

#include "app/win32/win32_program.hpp"

namespace launchor::testing {

// The main form over the real Win32 platform, with real windows.
struct RealForm : win32::Program {
  MainForm& form = MakeForm();

  RealForm() { form.MakeWindow(); }
  HWND MainWindow() const { return reinterpret_cast<HWND>(form.Handle()); }
};

}  // namespace launchor::testing
