#pragma once

// The inside of the Win32 control host, shared by its files.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <map>
#include <utility>

#include "ui/win32/win32_controls.hpp"
#include "ui/win32/win32_dpi.hpp"
#include "ui/win32/win32_flag_scope.hpp"
#include "ui/win32/win32_handles.hpp"
#include "ui/win32/win32_late_bound.hpp"
#include "ui/win32/win32_tree_view.hpp"

namespace launchor::win32 {

inline constexpr UINT_PTR kSubclassId = 1;

inline Form* FormOf(Control* control) {
  while (control->Parent() != nullptr) control = control->Parent();
  return control->Kind() == ControlKind::Form ? static_cast<Form*>(control) : nullptr;
}

// A point (device pixels) inside the window's client area.
inline bool InClientArea(HWND window, POINT point) {
  RECT client{};
  ::GetClientRect(window, &client);
  return ::PtInRect(&client, point) != FALSE;
}

inline ShiftState KeyShift() {
  ShiftState shift = 0;
  if (::GetKeyState(VK_SHIFT) < 0) shift |= kSsShift;
  if (::GetKeyState(VK_MENU) < 0) shift |= kSsAlt;
  if (::GetKeyState(VK_CONTROL) < 0) shift |= kSsCtrl;
  return shift;
}

// The fonts and tooltip of one form at its DPI, made with its first control.
struct FormState {
  UINT dpi = 96;
  bool controlsReady = false;
  HFONT font = nullptr;
  HFONT bold = nullptr;
  HWND tooltip = nullptr;

  void MakeFonts() {
    if (font != nullptr) ::DeleteObject(font);
    if (bold != nullptr) ::DeleteObject(bold);
    LOGFONTW face = MessageFont(dpi);
    font = ::CreateFontIndirectW(&face);
    face.lfWeight = FW_BOLD;
    bold = ::CreateFontIndirectW(&face);
  }
  ~FormState() {
    if (font != nullptr) ::DeleteObject(font);
    if (bold != nullptr) ::DeleteObject(bold);
  }
};

struct ControlHost::Impl {
  Application& application;
  // Each control's window: its control; for a speed button, the glyph it shows now and whether
  // the pointer is over it; for a form, its state, which its window's last messages still use;
  // for a tree view, the view's sync with its model.
  struct WindowState {
    Control* control = nullptr;
    HICON glyph = nullptr;
    bool hot = false;
    std::unique_ptr<FormState> form = nullptr;
    std::unique_ptr<TreeViewSync> tree = nullptr;
  };
  std::map<HWND, WindowState> controls;
  bool classesRegistered = false;
  // Set while the host itself moves a window, so that the size it reports is not taken back.
  bool placing = false;
  // Set while the form takes the size of its window, so that it is not pushed back to it.
  bool sizingFromWindow = false;
  // Where the left button went down in a tree view that may begin a drag (device pixels).
  POINT dragPress{};

  explicit Impl(Application& app) : application(app) {}
  ~Impl() {
    for (const auto& [window, state] : controls) {
      if (state.glyph != nullptr) ::DestroyIcon(state.glyph);
    }
  }

  Control* Find(HWND window) const {
    const auto found = controls.find(window);
    return found == controls.end() ? nullptr : found->second.control;
  }
  TreeViewSync* TreeOf(HWND window) const {
    const auto found = controls.find(window);
    return found == controls.end() ? nullptr : found->second.tree.get();
  }
  FormState& StateOf(const Control& control) {
    const Form* form = FormOf(const_cast<Control*>(&control));
    return *controls.at(AsWindow(form->Handle())).form;
  }
  int Scale(const Control& control, int value) { return ScaleByDpi(value, StateOf(control).dpi); }

  void ApplyBounds(Control& control);
  void ApplyFont(Control& control);
  void ApplyGlyph(Control& control);
  void ApplyTooltip(Control& control);
  void ApplyAll(Control& control);
  void RescaleAll(Control& control);
  LRESULT FormMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT ChildMessage(Control& control, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool CommonMessage(Control& control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The hint of the control under the pointer, or of the tree's node there.
  void ShowHint(Control& control, HWND window, LPARAM point);
  // The left button in the tree view and a drag of it; true when the message was handled.
  bool TreeMouseMessage(Control& control, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                        LRESULT& result);
  // Ends a drag's pictures and its hold on the pointer.
  void EndTreeDrag(HWND window);
  // The control's drag is cancelled, and ended as above.
  void CancelTreeDrag(Control& control, HWND window);
  void Paint(Control& control, HWND window);
  void DrawSpeedButton(const Control& control, const DRAWITEMSTRUCT& item);
  void ForgetGlyph(HWND window) {
    const auto found = controls.find(window);
    if (found == controls.end() || found->second.glyph == nullptr) return;
    ::DestroyIcon(found->second.glyph);
    found->second.glyph = nullptr;
  }

  template <class Handler>
  void Dispatch(Control& control, Handler&& handler) {
    application.Dispatch(&control, std::forward<Handler>(handler));
  }
};

LRESULT CALLBACK ChildSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data);

}  // namespace launchor::win32
