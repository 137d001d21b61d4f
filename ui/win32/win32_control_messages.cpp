// What the user does to the controls' windows, turned into the controls' events: what every
// control hears, and the children's own messages. No exception leaves a window procedure: the
// application's handler gets it.
#include "ui/win32/win32_controls_impl.hpp"
#include "ui/win32/win32_keys.hpp"

#include <windowsx.h>

namespace launchor::win32 {

namespace {

MouseButton ButtonOf(UINT message) {
  switch (message) {
    case WM_RBUTTONUP:
      return MouseButton::Right;
    case WM_MBUTTONUP:
      return MouseButton::Middle;
    default:
      return MouseButton::Left;
  }
}

}  // namespace

LRESULT CALLBACK ChildSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
  auto* impl = reinterpret_cast<ControlHost::Impl*>(data);
  Control* control = impl->Find(window);
  if (control == nullptr) return late::DefSubclassProc(window, message, wParam, lParam);
  try {
    return impl->ChildMessage(*control, window, message, wParam, lParam);
  } catch (...) {
    return late::DefSubclassProc(window, message, wParam, lParam);
  }
}

bool ControlHost::Impl::CommonMessage(Control& control, UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT& result) {
  switch (message) {
    case WM_MOUSEMOVE:
      if (control.Kind() != ControlKind::Form && control.Kind() != ControlKind::Panel) return false;
      Dispatch(control, [&] { HintControl(application, &control); });
      return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      Form* form = FormOf(&control);
      if (form == nullptr) return false;
      const Key key = KeyOfVirtualKey(wParam);
      // The character the key typed is queued already: it waits until the form has seen the
      // key, so that a key the form takes types nothing into the control (a tree's search and
      // its beep) while its command runs a loop of its own.
      HWND window = AsWindow(control.Handle());
      MSG typed{};
      const bool held =
          ::PeekMessageW(&typed, window, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD) ||
          ::PeekMessageW(&typed, window, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE | PM_NOYIELD);
      bool passed = true;
      Dispatch(*form, [&] { passed = form->KeyDown(key, KeyShift()); });
      if (passed) {
        if (held) ::PostMessageW(window, typed.message, typed.wParam, typed.lParam);
        return false;
      }
      result = 0;
      return true;
    }
    case WM_CONTEXTMENU: {
      // wParam is the window clicked in. A tree view tells its parent rather than itself, so a
      // control's menu may arrive at the parent's window.
      Control* target = Find(reinterpret_cast<HWND>(wParam));
      if (target == nullptr || target->ContextMenu == nullptr) target = &control;
      if (target->ContextMenu == nullptr) return false;
      // From the keyboard (-1): under the selected node, or at the control's corner.
      if (lParam == -1) {
        Dispatch(*target, [&] { target->KeyboardContextPopup(); });
      } else {
        Dispatch(*target,
                 [&] { target->ContextPopup(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); });
      }
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

void ControlHost::Impl::ShowHint(Control& control, HWND window, LPARAM point) {
  if (const TreeViewSync* tree = TreeOf(window)) {
    const auto& view = static_cast<const TreeView&>(control);
    const TreeNode* node = tree->NodeAt({GET_X_LPARAM(point), GET_Y_LPARAM(point)});
    const std::string hint = node != nullptr && view.NodeHint ? view.NodeHint(*node) : "";
    if (!hint.empty()) return application.SetHint(hint);
  }
  HintControl(application, &control);
}

LRESULT ControlHost::Impl::ChildMessage(Control& control, HWND window, UINT message, WPARAM wParam,
                                        LPARAM lParam) {
  LRESULT result = 0;
  if (message == kTreeFillMore || message == kTreeImagesReady) {
    if (TreeViewSync* tree = TreeOf(window)) {
      if (message == kTreeFillMore) {
        tree->FillMore();
      } else {
        tree->ImagesArrived();
      }
    }
    return 0;
  }
  if (message == WM_MOUSEMOVE) Dispatch(control, [&] { ShowHint(control, window, lParam); });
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
      result = late::DefSubclassProc(window, message, wParam, lParam);
      if (control.Kind() == ControlKind::SpeedButton) {
        const UINT dpi = StateOf(control).dpi;
        const int x = UnscaleByDpi(GET_X_LPARAM(lParam), dpi);
        const int y = UnscaleByDpi(GET_Y_LPARAM(lParam), dpi);
        Dispatch(control, [&] { control.MouseUp(ButtonOf(message), KeyShift(), x, y); });
      }
      return result;
    }
    case WM_MOUSEMOVE:
      if (control.Kind() == ControlKind::SpeedButton && !controls[window].hot) {
        controls[window].hot = true;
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
      controls[window].hot = false;
      ::InvalidateRect(window, nullptr, FALSE);
      break;
    case WM_NCDESTROY:
      late::RemoveWindowSubclass(window, ChildSubclass, kSubclassId);
      break;
    default:
      break;
  }
  return late::DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace launchor::win32
