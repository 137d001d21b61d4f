#pragma once

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <uxtheme.h>

#include <string>

// The libraries that only the window uses (the common controls, the common dialogs, the visual
// styles) are loaded with the first call that needs them, not when the program starts: mapping
// and starting them doubles the time and the memory of a list-file or group run, which never
// makes a window. A library loaded here stays loaded; the program's manifest picks the version
// of the common controls, as it does for an import.
namespace launchor::win32 {

// A library of the system, and whether the program's manifest picks its version side by side.
struct SystemLibrary {
  const char* name;
  bool sideBySide;
};

// Version 6 of the common controls, which the manifest asks for, lives in the side-by-side store;
// system32 holds version 5, which draws without visual styles.
inline constexpr SystemLibrary kCommonControls{"comctl32.dll", true};
inline constexpr SystemLibrary kCommonDialogs{"comdlg32.dll", false};
inline constexpr SystemLibrary kVisualStyles{"uxtheme.dll", false};

// A library by its bare name would be looked for in the program's folder first, where anyone who
// can write a file beside a portable program could plant their own. A system library is loaded
// from the system directory instead: by the loader's search flag where the system has it
// (Windows 8, and Windows 7 with its loader update), else by its full path, as Windows 7 SP1
// without that update still starts the program.
HMODULE LoadFromSystemDirectory(const std::wstring& name, bool bySearchFlag);
bool SystemHasSearchFlags();

// The address of a function of a system library, loaded on first use. Raises Exception
// ("FUNCTION is missing from LIBRARY") when the system has no such function.
FARPROC LateBoundAddress(const SystemLibrary& library, const char* function);

template <class Function>
Function* LateBound(const SystemLibrary& library, const char* function) {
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
LAUNCHOR_LATE_BOUND(kCommonControls, InitCommonControlsEx, (const INITCOMMONCONTROLSEX* init),
                    (init))
LAUNCHOR_LATE_BOUND(kCommonControls, SetWindowSubclass,
                    (HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data),
                    (window, procedure, id, data))
LAUNCHOR_LATE_BOUND(kCommonControls, RemoveWindowSubclass,
                    (HWND window, SUBCLASSPROC procedure, UINT_PTR id), (window, procedure, id))
LAUNCHOR_LATE_BOUND(kCommonControls, DefSubclassProc,
                    (HWND window, UINT message, WPARAM wParam, LPARAM lParam),
                    (window, message, wParam, lParam))
LAUNCHOR_LATE_BOUND(kCommonControls, ImageList_GetIcon, (HIMAGELIST list, int index, UINT flags),
                    (list, index, flags))
LAUNCHOR_LATE_BOUND(kCommonDialogs, GetOpenFileNameW, (OPENFILENAMEW * dialog), (dialog))
LAUNCHOR_LATE_BOUND(kCommonDialogs, CommDlgExtendedError, (), ())
LAUNCHOR_LATE_BOUND(kVisualStyles, OpenThemeData, (HWND window, LPCWSTR classes), (window, classes))
LAUNCHOR_LATE_BOUND(kVisualStyles, CloseThemeData, (HTHEME theme), (theme))
LAUNCHOR_LATE_BOUND(kVisualStyles, DrawThemeBackground,
                    (HTHEME theme, HDC dc, int part, int state, LPCRECT rect, LPCRECT clip),
                    (theme, dc, part, state, rect, clip))
}  // namespace late

#undef LAUNCHOR_LATE_BOUND

}  // namespace launchor::win32
