// What the user does to the controls' windows, turned into the controls' events. No exception
// leaves a window procedure: the application's handler gets it.
#include "ui/win32/win32_controls_impl.hpp"

#include <uxtheme.h>
#include <vssym32.h>
#include <windowsx.h>

#include <algorithm>

namespace launchor::win32 {

namespace {

TMouseButton ButtonOf(UINT message) {
  switch (message) {
    case WM_RBUTTONUP:
      return TMouseButton::mbRight;
    case WM_MBUTTONUP:
      return TMouseButton::mbMiddle;
    default:
      return TMouseButton::mbLeft;
  }
}

}  // namespace

LRESULT CALLBACK ChildSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
  auto* impl = reinterpret_cast<ControlHost::Impl*>(data);
  TControl* control = impl->Find(window);
  if (control == nullptr) return ::DefSubclassProc(window, message, wParam, lParam);
  try {
    return impl->ChildMessage(*control, window, message, wParam, lParam);
  } catch (...) {
    return ::DefSubclassProc(window, message, wParam, lParam);
  }
}

bool ControlHost::Impl::CommonMessage(TControl& control, UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT& result) {
  switch (message) {
    case WM_MOUSEMOVE:
      if (control.Kind() != ControlKind::Form && control.Kind() != ControlKind::Panel) return false;
      Dispatch(control, [&] { application.HintControl(&control); });
      return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      TForm* form = FormOf(&control);
      std::uint16_t key = static_cast<std::uint16_t>(wParam);
      if (form == nullptr) return false;
      Dispatch(*form, [&] { key = form->KeyDown(key, KeyShift()); });
      if (key != 0) return false;
      result = 0;
      return true;
    }
    case WM_CONTEXTMENU: {
      // wParam is the window clicked in. A tree view tells its parent rather than itself, so a
      // control's menu may arrive at the parent's window.
      TControl* target = Find(reinterpret_cast<HWND>(wParam));
      if (target == nullptr || target->PopupMenu == nullptr) target = &control;
      if (target->PopupMenu == nullptr) return false;
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (lParam == -1) {
        // From the keyboard: under the selected node, or at the control's corner.
        const auto tree = trees.find(AsWindow(target->Handle()));
        point = {0, 0};
        if (tree != trees.end()) {
          point = tree->second->SelectedPoint();
        } else {
          ::ClientToScreen(AsWindow(target->Handle()), &point);
        }
      }
      Dispatch(*target, [&] { target->ContextPopup(point.x, point.y); });
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

LRESULT ControlHost::Impl::ChildMessage(TControl& control, HWND window, UINT message, WPARAM wParam,
                                        LPARAM lParam) {
  LRESULT result = 0;
  if (message == WM_MOUSEMOVE) Dispatch(control, [&] { application.HintControl(&control); });
  if (control.Kind() == ControlKind::TreeView &&
      TreeMouseMessage(control, window, message, wParam, lParam, result)) {
    return result;
  }
  if (CommonMessage(control, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      // The button's own handling (its click) comes first.
      result = ::DefSubclassProc(window, message, wParam, lParam);
      if (control.Kind() == ControlKind::SpeedButton) {
        const UINT dpi = StateOf(control).dpi;
        const int x = UnscaleByDpi(GET_X_LPARAM(lParam), dpi);
        const int y = UnscaleByDpi(GET_Y_LPARAM(lParam), dpi);
        Dispatch(control, [&] { control.MouseUp(ButtonOf(message), KeyShift(), x, y); });
      }
      return result;
    }
    case WM_MOUSEMOVE:
      if (control.Kind() == ControlKind::SpeedButton && !hot[window]) {
        hot[window] = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
        ::TrackMouseEvent(&track);
        ::InvalidateRect(window, nullptr, FALSE);
      }
      break;
    case WM_SETFOCUS:
      // A speed button never keeps the focus: the tree keeps its keys.
      if (control.Kind() == ControlKind::SpeedButton && wParam != 0) {
        ::SetFocus(reinterpret_cast<HWND>(wParam));
        return 0;
      }
      break;
    case WM_MOUSELEAVE:
      hot[window] = false;
      ::InvalidateRect(window, nullptr, FALSE);
      break;
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(window, ChildSubclass, kSubclassId);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(window, message, wParam, lParam);
}

void ControlHost::Impl::DrawSpeedButton(const TControl& control, const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT rect = item.rcItem;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool isHot = hot[item.hwndItem];
  ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
  if (HTHEME theme = ::OpenThemeData(item.hwndItem, L"TOOLBAR")) {
    const int state = disabled ? TS_DISABLED : pressed ? TS_PRESSED : isHot ? TS_HOT : TS_NORMAL;
    if (state != TS_NORMAL && state != TS_DISABLED) {
      ::DrawThemeBackground(theme, dc, TP_BUTTON, state, &rect, nullptr);
    }
    ::CloseThemeData(theme);
  } else if (!disabled && (pressed || isHot)) {
    ::DrawEdge(dc, &rect, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  }
  const UINT dpi = StateOf(control).dpi;
  const int glyph = ScaleByDpi(16, dpi);
  const int gap = ScaleByDpi(4, dpi);
  const std::string& caption = control.Caption();
  HGDIOBJ old = ::SelectObject(dc, StateOf(control).font);
  SIZE text{};
  ::GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
  const auto found = glyphs.find(item.hwndItem);
  const bool hasGlyph = found != glyphs.end();
  const int width = text.cx + (hasGlyph ? glyph + gap : 0);
  const int shift = pressed ? 1 : 0;
  int left = rect.left + std::max(0, static_cast<int>(rect.right - rect.left - width) / 2) + shift;
  const int middle = (rect.top + rect.bottom) / 2 + shift;
  if (hasGlyph) {
    ::DrawIconEx(dc, left, middle - glyph / 2, found->second, glyph, glyph, 0, nullptr, DI_NORMAL);
    left += glyph + gap;
  }
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  RECT textRect{left, rect.top + shift, rect.right, rect.bottom + shift};
  ::DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  ::SelectObject(dc, old);
}

void ControlHost::Impl::Paint(TControl& control, HWND window) {
  PAINTSTRUCT paint{};
  HDC dc = ::BeginPaint(window, &paint);
  if (const auto* panel = dynamic_cast<const TPanel*>(&control)) {
    RECT rect{};
    ::GetClientRect(window, &rect);
    const auto edge = [&](TBevelCut cut, UINT raised, UINT sunken) {
      if (cut == TBevelCut::bvNone) return;
      ::DrawEdge(dc, &rect, cut == TBevelCut::bvRaised ? raised : sunken, BF_RECT | BF_ADJUST);
    };
    edge(panel->BevelOuter, BDR_RAISEDOUTER, BDR_SUNKENOUTER);
    edge(panel->BevelInner, BDR_RAISEDINNER, BDR_SUNKENINNER);
  }
  ::EndPaint(window, &paint);
}

LRESULT ControlHost::Impl::FormMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TControl* found = Find(window);
  if (found == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
  TControl& control = *found;
  LRESULT result = 0;
  if (CommonMessage(control, message, wParam, lParam, result)) return result;
  const bool isForm = control.Kind() == ControlKind::Form;
  switch (message) {
    case WM_COMMAND:
      if (TControl* child = Find(reinterpret_cast<HWND>(lParam));
          child != nullptr && HIWORD(wParam) == BN_CLICKED) {
        Dispatch(*child, [child] { child->Click(); });
        return 0;
      }
      break;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      const auto tree = trees.find(header.hwndFrom);
      if (tree == trees.end()) break;
      bool handled = false;
      Dispatch(control, [&] { handled = tree->second->Notify(header, result); });
      if (handled) return result;
      break;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const TControl* button = Find(item.hwndItem);
      if (button == nullptr || button->Kind() != ControlKind::SpeedButton) break;
      DrawSpeedButton(*button, item);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
      const auto* label = dynamic_cast<const TLabel*>(Find(reinterpret_cast<HWND>(lParam)));
      if (label == nullptr || label->Color != TLabel::FontColor::MenuText) break;
      HDC dc = reinterpret_cast<HDC>(wParam);
      ::SetTextColor(dc, ::GetSysColor(COLOR_MENUTEXT));
      ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_PAINT:
      if (isForm) break;
      Paint(control, window);
      return 0;
    case WM_LBUTTONDOWN:
      if (isForm) break;
      ::SetCapture(window);
      return 0;
    case WM_LBUTTONUP: {
      if (isForm || ::GetCapture() != window) break;
      ::ReleaseCapture();
      RECT rect{};
      ::GetClientRect(window, &rect);
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (::PtInRect(&rect, point)) Dispatch(control, [&] { control.Click(); });
      return 0;
    }
    case WM_SIZE:
      if (!isForm || wParam == SIZE_MINIMIZED || placing) break;
      {
        const UINT dpi = StateOf(control).dpi;
        const int width = UnscaleByDpi(LOWORD(lParam), dpi);
        const int height = UnscaleByDpi(HIWORD(lParam), dpi);
        const FlagScope sizing(sizingFromWindow);
        Dispatch(control, [&] { static_cast<TForm&>(control).SetClientSize(width, height); });
      }
      return 0;
    case WM_CLOSE:
      if (!isForm) break;
      Dispatch(control, [&] { static_cast<TForm&>(control).Close(); });
      return 0;
    case WM_DPICHANGED: {
      if (!isForm) break;
      FormState& state = StateOf(control);
      state.dpi = LOWORD(wParam);
      state.MakeFonts();
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      {
        const FlagScope placingNow(placing);
        ::SetWindowPos(window, nullptr, suggested.left, suggested.top,
                       suggested.right - suggested.left, suggested.bottom - suggested.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
      }
      Dispatch(control, [&] { RescaleAll(control); });
      return 0;
    }
    default:
      break;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace launchor::win32
