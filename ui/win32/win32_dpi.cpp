/*
 * Finds the DPI of a window and supplies the message font, window frame and icons that fit a given
 * DPI. The DPI, font and frame functions each try a per-DPI function of user32.dll, looked up by
 * name once and kept in a static, and fall back to a system-wide call when it is absent or fails.
 */
#include "ui/win32/win32_dpi.hpp"

namespace launchor::win32 {

namespace {

template <class Function>
Function User32(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

UINT SystemDpi() {
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

}  // namespace

UINT WindowDpi(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = User32<GetDpiForWindowFn>("GetDpiForWindow");
  const UINT dpi = getDpiForWindow != nullptr ? getDpiForWindow(window) : 0;
  // GetDpiForWindow gives 0 for an invalid window, which takes the same path as a missing
  // function: callers can divide by the result.
  return dpi != 0 ? dpi : SystemDpi();
}

LOGFONTW MessageFont(UINT dpi) {
  // The per-DPI form exists only for the wide record.
  using ForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  static const auto forDpi = User32<ForDpiFn>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (forDpi != nullptr && forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi)) {
    return metrics.lfMessageFont;
  }
  // The system-wide metrics are for the system DPI: bring the height to the window's.
  metrics.cbSize = sizeof(metrics);
  if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    LOGFONTW fallback{};
    // A negative height means character height, not cell height: 12 at 144 DPI gives -18.
    fallback.lfHeight = -ScaleByDpi(12, dpi);
    lstrcpynW(fallback.lfFaceName, L"MS Shell Dlg 2", LF_FACESIZE);
    return fallback;
  }
  // MulDiv keeps the sign: -12 at a system DPI of 96 becomes -18 for 144.
  metrics.lfMessageFont.lfHeight = ::MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                            static_cast<int>(SystemDpi()));
  return metrics.lfMessageFont;
}

void AdjustFrame(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) {
  using AdjustFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = User32<AdjustFn>("AdjustWindowRectExForDpi");
  // The fallback takes no DPI, so its frame has the system's measures whatever dpi says.
  if (adjustForDpi == nullptr || !adjustForDpi(&rect, style, FALSE, exStyle, dpi)) {
    ::AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  }
}

HICON LoadSizedIcon(int resource, int size) {
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource),
                                         IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace launchor::win32
