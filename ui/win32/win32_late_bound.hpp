#pragma once

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <uxtheme.h>

// The libraries that only the window uses (the common controls, the common dialogs, the visual
// styles) are loaded with the first call that needs them, not when the program starts: mapping
// and starting them doubles the time and the memory of a list-file or group run, which never
// makes a window. A library loaded here stays loaded; the program's manifest picks the version
// of the common controls, as it does for an import.
namespace launchor::win32 {

// The address of a function of a system library, loaded on first use. Raises Exception
// ("FUNCTION is missing from LIBRARY") when the system has no such function.
FARPROC LateBoundAddress(const char* library, const char* function);

template <class Function>
Function* LateBound(const char* library, const char* function) {
  // Through the one function pointer type that converts to every other without a warning.
  return reinterpret_cast<Function*>(
      reinterpret_cast<void (*)()>(LateBoundAddress(library, function)));
}

// Each function looks its address up once, at its first call.
#define LAUNCHOR_LATE_BOUND(library, function, parameters, arguments)                \
  inline auto function parameters {                                                  \
    static const auto address = LateBound<decltype(::function)>(library, #function); \
    return address arguments;                                                        \
  }

namespace late {
LAUNCHOR_LATE_BOUND("comctl32.dll", InitCommonControlsEx, (const INITCOMMONCONTROLSEX* init),
                    (init))
LAUNCHOR_LATE_BOUND("comctl32.dll", SetWindowSubclass,
                    (HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data),
                    (window, procedure, id, data))
LAUNCHOR_LATE_BOUND("comctl32.dll", RemoveWindowSubclass,
                    (HWND window, SUBCLASSPROC procedure, UINT_PTR id), (window, procedure, id))
LAUNCHOR_LATE_BOUND("comctl32.dll", DefSubclassProc,
                    (HWND window, UINT message, WPARAM wParam, LPARAM lParam),
                    (window, message, wParam, lParam))
LAUNCHOR_LATE_BOUND("comdlg32.dll", GetOpenFileNameW, (OPENFILENAMEW * dialog), (dialog))
LAUNCHOR_LATE_BOUND("comdlg32.dll", CommDlgExtendedError, (), ())
LAUNCHOR_LATE_BOUND("uxtheme.dll", OpenThemeData, (HWND window, LPCWSTR classes), (window, classes))
LAUNCHOR_LATE_BOUND("uxtheme.dll", CloseThemeData, (HTHEME theme), (theme))
LAUNCHOR_LATE_BOUND("uxtheme.dll", DrawThemeBackground,
                    (HTHEME theme, HDC dc, int part, int state, LPCRECT rect, LPCRECT clip),
                    (theme, dc, part, state, rect, clip))
}  // namespace late

#undef LAUNCHOR_LATE_BOUND

}  // namespace launchor::win32
