// A drag in a tree view: the buttons, pointer moves and keys that begin, move, drop and cancel it,
// and the timer that works while it lasts. No exception leaves a window procedure: the
// application's handler gets it.
#include "ui/win32/win32_controls_impl.hpp"

#include <windowsx.h>

#include <optional>

namespace launchor::win32 {

namespace {

constexpr UINT_PTR kDragTimer = 0x4C44;  // scrolls and opens nodes while a drag lasts
constexpr UINT kDragTimerMs = 100;

POINT PointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// A message to a tree view, with what its handlers share. A handler gives the message's result
// where it takes the message, and nothing where the tree's own handling goes on.
struct TreeMessage {
  ControlHost::Impl& host;
  Control& control;
  HWND window;
  TreeViewSync& tree;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool held;    // a drag waited for the pointer to move, or was under way, when the message came
  UINT dpi;     // the form's
  POINT point;  // the pointer in the client area (device pixels), for the mouse's messages

  std::optional<LRESULT> OnButtonDown() const;
  std::optional<LRESULT> OnMouseMove() const;
  std::optional<LRESULT> OnLButtonUp() const;
  std::optional<LRESULT> OnKeyDown() const;
  std::optional<LRESULT> OnHoldLost() const;
  std::optional<LRESULT> OnTimer() const;
};

std::optional<LRESULT> TreeMessage::OnButtonDown() const {
  if (held) {  // another button during a drag cancels it
    host.CancelTreeDrag(control, window);
    return 0;
  }
  // The tree's own handling (it selects the pressed node) comes first.
  const LRESULT result = late::DefSubclassProc(window, message, wParam, lParam);
  const MouseButton button = message == WM_LBUTTONDOWN   ? MouseButton::Left
                             : message == WM_RBUTTONDOWN ? MouseButton::Right
                                                         : MouseButton::Middle;
  host.Dispatch(control, [&] {
    control.MouseDown(button, KeyShift(), UnscaleByDpi(point.x, dpi), UnscaleByDpi(point.y, dpi));
  });
  if (control.DragWaiting() || control.Dragging()) {
    ::SetCapture(window);
    host.dragPress = point;
  }
  return result;
}

std::optional<LRESULT> TreeMessage::OnMouseMove() const {
  if (!held) return std::nullopt;
  if ((wParam & MK_LBUTTON) == 0) {  // released where we did not see it
    host.CancelTreeDrag(control, window);
    return std::nullopt;
  }
  const bool over = InClientArea(window, point);
  const bool wasDragging = control.Dragging();
  bool accept = false;
  host.Dispatch(control, [&] {
    accept = control.DragMove(UnscaleByDpi(point.x, dpi), UnscaleByDpi(point.y, dpi), over);
  });
  if (control.Dragging()) {
    if (!wasDragging) {
      tree.BeginDragImage(host.dragPress);
      ::SetTimer(window, kDragTimer, kDragTimerMs, nullptr);
    }
    tree.MoveDragImage(point, accept);
  }
  return 0;
}

std::optional<LRESULT> TreeMessage::OnLButtonUp() const {
  if (!held) return std::nullopt;
  const bool over = InClientArea(window, point);
  const bool dragged = control.Dragging();
  ::KillTimer(window, kDragTimer);
  tree.EndDragImage();
  host.Dispatch(control, [&] {
    control.DragRelease(UnscaleByDpi(point.x, dpi), UnscaleByDpi(point.y, dpi), over);
  });
  host.EndTreeDrag(window);
  if (dragged) return 0;
  return std::nullopt;  // a plain click: the tree sees its button come up
}

// Escape cancels a drag.
std::optional<LRESULT> TreeMessage::OnKeyDown() const {
  if (!held || wParam != VK_ESCAPE) return std::nullopt;
  host.CancelTreeDrag(control, window);
  return 0;
}

// The pointer taken by another window, a cancelled mode or the focus gone: the drag is
// cancelled. The tree taking the pointer itself is the drag's own hold.
std::optional<LRESULT> TreeMessage::OnHoldLost() const {
  if (held && (message != WM_CAPTURECHANGED || reinterpret_cast<HWND>(lParam) != window)) {
    host.CancelTreeDrag(control, window);
  }
  return std::nullopt;
}

std::optional<LRESULT> TreeMessage::OnTimer() const {
  if (wParam != kDragTimer) return std::nullopt;
  if (control.Dragging()) {
    POINT at{};
    ::GetCursorPos(&at);
    ::ScreenToClient(window, &at);
    tree.DragTick(at);
  }
  return 0;
}

}  // namespace

void ControlHost::Impl::EndTreeDrag(HWND window) {
  ::KillTimer(window, kDragTimer);
  if (TreeViewSync* tree = TreeOf(window)) tree->EndDragImage();
  if (::GetCapture() == window) ::ReleaseCapture();
}

void ControlHost::Impl::CancelTreeDrag(Control& control, HWND window) {
  control.CancelDrag();
  EndTreeDrag(window);
}

bool ControlHost::Impl::TreeMouseMessage(Control& control, HWND window, UINT message, WPARAM wParam,
                                         LPARAM lParam, LRESULT& result) {
  TreeViewSync* tree = TreeOf(window);
  if (tree == nullptr) return false;
  const TreeMessage treeMessage{*this,
                                control,
                                window,
                                *tree,
                                message,
                                wParam,
                                lParam,
                                control.DragWaiting() || control.Dragging(),
                                StateOf(control).dpi,
                                PointOf(lParam)};
  std::optional<LRESULT> handled;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      handled = treeMessage.OnButtonDown();
      break;
    case WM_MOUSEMOVE:
      handled = treeMessage.OnMouseMove();
      break;
    case WM_LBUTTONUP:
      handled = treeMessage.OnLButtonUp();
      break;
    case WM_KEYDOWN:
      handled = treeMessage.OnKeyDown();
      break;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
    case WM_KILLFOCUS:
      handled = treeMessage.OnHoldLost();
      break;
    case WM_TIMER:
      handled = treeMessage.OnTimer();
      break;
    default:
      break;
  }
  if (!handled) return false;
  result = *handled;
  return true;
}

}  // namespace launchor::win32
