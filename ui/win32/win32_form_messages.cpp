// What the forms and panels hear, from the user, the system and their children, turned into the
// controls' events; and what they draw. No exception leaves a window procedure: the
// application's handler gets it.
#include "ui/win32/win32_controls_impl.hpp"

#include <vssym32.h>
#include <windowsx.h>

#include <algorithm>
#include <optional>

#include "platform/win32/win32_text.hpp"

namespace launchor::win32 {

namespace {

// A message to a form or a panel, with what its handlers share. A handler gives the message's
// result where it takes the message, and nothing where the system's handling goes on.
struct OwnWindowMessage {
  // The references serve a single message: FormMessage builds this record on its stack and drops
  // it on return.
  ControlHost::Impl& host;
  Control& control;
  HWND window;
  WPARAM wParam;
  LPARAM lParam;
  bool isForm;  // a form, not a panel

  std::optional<LRESULT> OnCommand() const;
  std::optional<LRESULT> OnNotify() const;
  std::optional<LRESULT> OnDrawItem() const;
  std::optional<LRESULT> OnCtlColorStatic() const;
  std::optional<LRESULT> OnPanelPaint() const;
  std::optional<LRESULT> OnPanelLButtonDown() const;
  std::optional<LRESULT> OnPanelLButtonUp() const;
  std::optional<LRESULT> OnFormSize() const;
  std::optional<LRESULT> OnFormClose() const;
  std::optional<LRESULT> OnDpiChanged() const;
};

// A child button clicked.
std::optional<LRESULT> OwnWindowMessage::OnCommand() const {
  Control* child = host.Find(reinterpret_cast<HWND>(lParam));
  if (child == nullptr || HIWORD(wParam) != BN_CLICKED) return std::nullopt;
  host.Dispatch(*child, [child] { child->Click(); });
  return 0;
}

// A child tree view's notifications.
std::optional<LRESULT> OwnWindowMessage::OnNotify() const {
  const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
  TreeViewSync* tree = host.TreeOf(header.hwndFrom);
  if (tree == nullptr) return std::nullopt;
  bool handled = false;
  LRESULT result = 0;
  host.Dispatch(control, [&] { handled = tree->Notify(header, result); });
  if (handled) return result;
  return std::nullopt;
}

std::optional<LRESULT> OwnWindowMessage::OnDrawItem() const {
  const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  const Control* button = host.Find(item.hwndItem);
  if (button == nullptr || button->Kind() != ControlKind::SpeedButton) return std::nullopt;
  host.DrawSpeedButton(*button, item);
  return TRUE;
}

// A label in the menu's text colour.
std::optional<LRESULT> OwnWindowMessage::OnCtlColorStatic() const {
  const Control* label = host.Find(reinterpret_cast<HWND>(lParam));
  if (label == nullptr || label->Kind() != ControlKind::Label ||
      static_cast<const Label*>(label)->Color != Label::FontColor::MenuText) {
    return std::nullopt;
  }
  HDC dc = reinterpret_cast<HDC>(wParam);
  ::SetTextColor(dc, ::GetSysColor(COLOR_MENUTEXT));
  ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

std::optional<LRESULT> OwnWindowMessage::OnPanelPaint() const {
  // A form's painting goes to DefWindowProcW, while a panel draws its own bevels.
  if (isForm) return std::nullopt;
  host.Paint(control, window);
  return 0;
}

// A panel is clicked where the left button goes down and comes up inside it.
std::optional<LRESULT> OwnWindowMessage::OnPanelLButtonDown() const {
  // The capture brings the release to this window even when the pointer has left it, so that
  // OnPanelLButtonUp can tell a click from a press dragged away.
  if (isForm) return std::nullopt;
  ::SetCapture(window);
  return 0;
}

std::optional<LRESULT> OwnWindowMessage::OnPanelLButtonUp() const {
  // Without the capture the press began elsewhere or the hold was lost, so there is no click. The
  // capture is released before Click runs, so that its handler does not start with the pointer
  // held.
  if (isForm || ::GetCapture() != window) return std::nullopt;
  ::ReleaseCapture();
  // The coordinates are signed because a captured pointer can be left of or above the panel: -5
  // read with LOWORD would become 65531.
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (InClientArea(window, point)) host.Dispatch(control, [&] { control.Click(); });
  return 0;
}

// The user sized the form's window: the form takes its client area, unless the host itself
// placed the window.
std::optional<LRESULT> OwnWindowMessage::OnFormSize() const {
  // A minimized window reports an empty client area, which must not become the form's size.
  if (!isForm || wParam == SIZE_MINIMIZED || host.placing) return std::nullopt;
  const UINT dpi = host.StateOf(control).dpi;
  const int width = UnscaleByDpi(LOWORD(lParam), dpi);
  const int height = UnscaleByDpi(HIWORD(lParam), dpi);
  // Rounding makes the way back inexact: at 144 DPI a client width of 601 becomes 401 design
  // pixels, which would scale to 602. The flag stays set through the whole dispatch so that the
  // window keeps the size the user gave it.
  const FlagScope sizing(host.sizingFromWindow);
  host.Dispatch(control, [&] { static_cast<Form&>(control).SetClientSize(width, height); });
  return 0;
}

std::optional<LRESULT> OwnWindowMessage::OnFormClose() const {
  if (!isForm) return std::nullopt;
  // The message ends here, so the system's default of destroying the window does not run; what
  // becomes of it is left to Close.
  host.Dispatch(control, [&] { static_cast<Form&>(control).Close(); });
  return 0;
}

// The form moved to a monitor of another DPI: it takes the place the system suggests, and its
// fonts and controls are made anew for the DPI.
std::optional<LRESULT> OwnWindowMessage::OnDpiChanged() const {
  if (!isForm) return std::nullopt;
  FormState& state = host.StateOf(control);
  // The DPI is stored first because MakeFonts reads it, and Scale reads it for every later
  // conversion to device pixels.
  state.dpi = LOWORD(wParam);
  state.MakeFonts();
  const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
  {
    // SetWindowPos can send WM_SIZE before it returns; the flag makes OnFormSize pass over it, so
    // the form's design size stays as it was. The inner block clears the flag before the controls
    // are rescaled.
    const FlagScope placing(host.placing);
    ::SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  host.Dispatch(control, [&] { host.RescaleAll(control); });
  return 0;
}

}  // namespace

LRESULT ControlHost::Impl::FormMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Control* found = Find(window);
  if (found == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  Control& control = *found;
  LRESULT result = 0;
  // CommonMessage has the first say: what it takes does not reach the handlers below.
  if (CommonMessage(control, message, wParam, lParam, result)) return result;
  const OwnWindowMessage own{*this,  control, window,
                             wParam, lParam,  control.Kind() == ControlKind::Form};
  std::optional<LRESULT> handled;
  switch (message) {
    case WM_COMMAND:
      handled = own.OnCommand();
      break;
    case WM_NOTIFY:
      handled = own.OnNotify();
      break;
    case WM_DRAWITEM:
      handled = own.OnDrawItem();
      break;
    case WM_CTLCOLORSTATIC:
      handled = own.OnCtlColorStatic();
      break;
    case WM_PAINT:
      handled = own.OnPanelPaint();
      break;
    case WM_LBUTTONDOWN:
      handled = own.OnPanelLButtonDown();
      break;
    case WM_LBUTTONUP:
      handled = own.OnPanelLButtonUp();
      break;
    case WM_SIZE:
      handled = own.OnFormSize();
      break;
    case WM_CLOSE:
      handled = own.OnFormClose();
      break;
    case WM_DPICHANGED:
      handled = own.OnDpiChanged();
      break;
    default:
      break;
  }
  // This tests whether there is a result, not its value: a handler that returns 0 has still taken
  // the message.
  if (handled) return *handled;
  return ::DefWindowProcW(window, message, wParam, lParam);
}

void ControlHost::Impl::DrawSpeedButton(const Control& control, const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT rect = item.rcItem;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const WindowState& button = controls[item.hwndItem];
  const bool isHot = button.hot;
  ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
  if (HTHEME theme = late::OpenThemeData(item.hwndItem, L"TOOLBAR")) {
    const int state = disabled ? TS_DISABLED : pressed ? TS_PRESSED : isHot ? TS_HOT : TS_NORMAL;
    if (state != TS_NORMAL && state != TS_DISABLED) {
      late::DrawThemeBackground(theme, dc, TP_BUTTON, state, &rect, nullptr);
    }
    late::CloseThemeData(theme);
  } else if (!disabled && (pressed || isHot)) {
    ::DrawEdge(dc, &rect, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  }
  const UINT dpi = StateOf(control).dpi;
  const int glyph = ScaleByDpi(16, dpi);
  const int gap = ScaleByDpi(4, dpi);
  const std::wstring caption = Wide(control.Caption());
  HGDIOBJ old = ::SelectObject(dc, StateOf(control).font);
  SIZE text{};
  ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
  const bool hasGlyph = button.glyph != nullptr;
  const int width = text.cx + (hasGlyph ? glyph + gap : 0);
  const int shift = pressed ? 1 : 0;
  int left = rect.left + std::max(0, static_cast<int>(rect.right - rect.left - width) / 2) + shift;
  const int middle = (rect.top + rect.bottom) / 2 + shift;
  if (hasGlyph) {
    ::DrawIconEx(dc, left, middle - glyph / 2, button.glyph, glyph, glyph, 0, nullptr, DI_NORMAL);
    left += glyph + gap;
  }
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  RECT textRect{left, rect.top + shift, rect.right, rect.bottom + shift};
  ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  ::SelectObject(dc, old);
}

void ControlHost::Impl::Paint(Control& control, HWND window) {
  PAINTSTRUCT paint{};
  HDC dc = ::BeginPaint(window, &paint);
  if (control.Kind() == ControlKind::Panel) {
    const auto* panel = static_cast<const Panel*>(&control);
    RECT rect{};
    ::GetClientRect(window, &rect);
    const auto edge = [&](BevelCut cut, UINT raised, UINT sunken) {
      if (cut == BevelCut::bvNone) return;
      ::DrawEdge(dc, &rect, cut == BevelCut::bvRaised ? raised : sunken, BF_RECT | BF_ADJUST);
    };
    edge(panel->BevelOuter, BDR_RAISEDOUTER, BDR_SUNKENOUTER);
    edge(panel->BevelInner, BDR_RAISEDINNER, BDR_SUNKENINNER);
  }
  ::EndPaint(window, &paint);
}

}  // namespace launchor::win32
