/*
 * Makes the Win32 windows behind a model of controls and keeps them in step with it. CreateControl
 * makes a window and enters it in the Impl's controls map, keyed by window handle; a Created
 * change then gives it its bounds, font, glyph and tooltip, and later changes push one property at
 * a time. DPI, fonts and tooltip are kept per form and reached through StateOf. The model counts
 * in DPI-independent units, scaled to pixels on the way in and back on the way out. Forms and
 * panels get their messages through a window procedure of their own, the other controls through
 * ChildSubclass. A parent's window has to exist before its children's.
 */
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <map>

#include "platform/win32/win32_nested_loops.hpp"
#include "platform/win32/win32_text.hpp"
#include "platform/win32/win32_window_data.hpp"
#include "ui/hints.hpp"
#include "ui/menus.hpp"
#include "ui/win32/win32_controls_impl.hpp"

namespace launchor::win32 {

namespace {

constexpr wchar_t kFormClass[] = L"LaunchorForm";
constexpr wchar_t kPanelClass[] = L"LaunchorPanel";

// Forms and panels: both are ours, and both receive their children's notifications.
LRESULT CALLBACK OwnWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* impl = WindowOwner<ControlHost::Impl>(window, message, lParam);
  if (impl == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  const SentMessageScope sent(window);
  try {
    return impl->FormMessage(window, message, wParam, lParam);
  } catch (...) {
    // The handlers give their errors to the application; nothing may cross the system's call.
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

// The form class takes its icon from resource 1 of the running executable. Both classes share one
// procedure, so FormMessage gets the messages of panels as well as of forms.
void RegisterClasses() {
  RegisterOwnClass(kFormClass, OwnWindowProcedure,
                   ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
  RegisterOwnClass(kPanelClass, OwnWindowProcedure);
}

// A bold label writes in the form's bold font; everything else in its plain one.
bool BoldLabel(const Control& control) {
  // The kind is tested first because it is what makes the cast to Label valid.
  return control.Kind() == ControlKind::Label && static_cast<const Label&>(control).Bold;
}

}  // namespace

ControlHost::ControlHost(Application& application) : m_impl(std::make_unique<Impl>(application)) {}

// Defaulted here, where Impl is a complete type, as destroying it through its unique_ptr requires.
ControlHost::~ControlHost() = default;

// Returns 0 when the window cannot be made, and then no entry is left in the controls map for it.
// A child starts with an empty rectangle at 0,0 and the system's font until ControlChanged is
// called with Created.
NativeHandle ControlHost::CreateControl(Control& control) {
  Impl& impl = *m_impl;
  // The program's classes are set up with the first window: a program that makes none (a
  // list-file or group run) never pays for them.
  if (!impl.classesRegistered) {
    RegisterClasses();
    impl.classesRegistered = true;
  }
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  HWND window = nullptr;
  if (control.Kind() == ControlKind::Form) {
    // The Impl travels as the creation parameter, so that the window procedure can pick it up from
    // the first messages. Those arrive inside this call, before the map has an entry for the
    // window.
    window = ::CreateWindowExW(0, kFormClass, Wide(control.Caption()).c_str(),
                               WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, &impl);
    if (window == nullptr) return 0;
    CountWindow();
    auto state = std::make_unique<FormState>();
    // The DPI is asked of the finished window, since CW_USEDEFAULT leaves it to the system where
    // the form lands.
    state->dpi = WindowDpi(window);
    impl.controls[window] = {.control = &control, .form = std::move(state)};
    return reinterpret_cast<NativeHandle>(window);
  }
  // The common controls, the fonts and the tooltip come with a form's first control: a form that
  // stays in the tray (and a list-file or group run) never pays for them.
  FormState& state = impl.StateOf(control);
  // Anything but a form needs a parent that already has its window: both are used here without a
  // check.
  HWND parent = AsWindow(control.Parent()->Handle());
  if (!state.controlsReady) {
    state.controlsReady = true;
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES |
                                                ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    late::InitCommonControlsEx(&init);
    state.MakeFonts();
    // One tooltip window serves all controls of the form; ApplyTooltip registers each of them in
    // it. As a popup owned by the form, it is destroyed by the system together with the form.
    state.tooltip = ::CreateWindowExW(
        WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
        AsWindow(FormOf(&control)->Handle()), nullptr, instance, nullptr);
  }
  // A control made late takes every setting it was given meanwhile.
  const DWORD child = WS_CHILD | WS_CLIPSIBLINGS | (control.Visible() ? WS_VISIBLE : 0) |
                      (control.ControlEnabled() ? 0 : WS_DISABLED);
  const wchar_t* className = nullptr;
  DWORD style = child;
  DWORD extendedStyle = 0;
  bool captioned = false;
  void* creation = nullptr;
  switch (control.Kind()) {
    case ControlKind::Panel:
      className = kPanelClass;
      style |= WS_CLIPCHILDREN;
      // Lets dialog-style keyboard navigation, such as Tab, step into the panel's children.
      extendedStyle = WS_EX_CONTROLPARENT;
      captioned = true;
      // Panels run OwnWindowProcedure, which needs the Impl. The system's classes get a null
      // parameter and reach the Impl through their subclass data instead.
      creation = &impl;
      break;
    case ControlKind::SpeedButton:
      // Drawn here: flat until the pointer is over it, as a toolbar's buttons are.
      className = L"BUTTON";
      style |= BS_OWNERDRAW;
      captioned = true;
      break;
    case ControlKind::Label:
      className = L"STATIC";
      // SS_NOTIFY makes a static control take mouse messages; without it the pointer passes
      // through to the parent, and ChildSubclass would see no movement to show a hint for.
      // SS_NOPREFIX shows an ampersand as it is written.
      style |= SS_LEFT | SS_NOPREFIX | SS_NOTIFY;
      captioned = true;
      break;
    case ControlKind::Image:
      className = L"STATIC";
      style |= SS_ICON | SS_CENTERIMAGE | SS_NOTIFY;
      break;
    case ControlKind::TreeView:
      className = WC_TREEVIEWW;
      style |= WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
               (static_cast<TreeView&>(control).ToolTips() ? 0 : TVS_NOTOOLTIPS) | TVS_EDITLABELS |
               TVS_DISABLEDRAGDROP;
      extendedStyle = WS_EX_CLIENTEDGE;
      break;
    // Forms have returned above; className stays null here and no window would be made.
    case ControlKind::Form:
      break;
  }
  if (className != nullptr) {
    // ApplyAll sets neither text, visibility nor enabled state, so these have to be right at
    // creation: the text here, the other two in the style bits.
    window = ::CreateWindowExW(extendedStyle, className,
                               captioned ? Wide(control.Caption()).c_str() : L"", style, 0, 0, 0, 0,
                               parent, nullptr, instance, creation);
  }
  if (window == nullptr) return 0;
  // The entry comes before the subclass: ChildSubclass looks the control up by its window and
  // leaves the message to the default handling when it finds none.
  impl.controls[window] = {&control};
  if (control.Kind() != ControlKind::Panel) {
    late::SetWindowSubclass(window, ChildSubclass, kSubclassId, reinterpret_cast<DWORD_PTR>(&impl));
  }
  if (control.Kind() == ControlKind::TreeView) {
    auto& view = static_cast<TreeView&>(control);
    // The sync object is stored in the map entry before Rebuild runs, so that messages raised
    // while the tree is being filled can already find it by its window.
    std::unique_ptr<TreeViewSync>& sync = impl.controls[window].tree;
    sync = std::make_unique<TreeViewSync>(view, window);
    sync->Rebuild();
  }
  return reinterpret_cast<NativeHandle>(window);
}

// The order matters, because DestroyWindow sends messages before it returns. The links from the
// window to the control, the tree and the Impl are cut first, then the window goes, and its map
// entry last.
void ControlHost::DestroyControl(Control& control) {
  HWND window = AsWindow(control.Handle());
  m_impl->ForgetGlyph(window);
  // The window's last messages find no control and no tree; a form's state stays for them.
  if (const auto found = m_impl->controls.find(window); found != m_impl->controls.end()) {
    found->second.control = nullptr;
    found->second.tree.reset();
  }
  if (control.Kind() != ControlKind::Panel && control.Kind() != ControlKind::Form) {
    late::RemoveWindowSubclass(window, ChildSubclass, kSubclassId);
  }
  ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  ::DestroyWindow(window);
  // Erased once the window is gone; the system may give the same handle value to a later window,
  // which must not meet an old entry.
  m_impl->controls.erase(window);
}

// Carries one change of the model over to the window. Changes made before the window exists are
// dropped here without loss of the setting, since CreateControl and the Created change read the
// control's current values.
void ControlHost::ControlChanged(Control& control, ControlChange change) {
  Impl& impl = *m_impl;
  HWND window = AsWindow(control.Handle());
  if (window == nullptr) return;  // the window takes it when it is made
  switch (change) {
    case ControlChange::Created:
      impl.ApplyAll(control);
      break;
    case ControlChange::Caption:
    case ControlChange::Bounds:
      if (change == ControlChange::Caption) {
        ::SetWindowTextW(window, Wide(control.Caption()).c_str());
      } else {
        impl.ApplyBounds(control);
      }
      // A label is drawn over its parent's background: the parent paints that part anew, or a
      // longer text that follows a shorter one shows gaps.
      if (control.Kind() == ControlKind::Label) {
        // The label's rectangle is read in screen coordinates and mapped to the parent's client
        // area, which RedrawWindow expects. The 2 maps both corners of the RECT as two points.
        RECT area{};
        ::GetWindowRect(window, &area);
        ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&area), 2);
        ::RedrawWindow(::GetParent(window), &area, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      }
      break;
    case ControlChange::Visible:
      ::ShowWindow(window, control.Visible() ? SW_SHOW : SW_HIDE);
      // Showing a panel or form also brings up the trees inside it, so all trees in the map are
      // asked, not just the control that changed.
      for (const auto& [handle, state] : impl.controls) {
        if (state.tree != nullptr) state.tree->EnsureFilled();
      }
      break;
    case ControlChange::Enabled:
      ::EnableWindow(window, control.ControlEnabled() ? TRUE : FALSE);
      // A speed button may have a separate glyph for its disabled state, so the choice is made
      // anew.
      impl.ApplyGlyph(control);
      break;
    case ControlChange::Hint:
      impl.ApplyTooltip(control);
      break;
    case ControlChange::Appearance:
      impl.ApplyFont(control);
      impl.ApplyGlyph(control);
      ::InvalidateRect(window, nullptr, TRUE);
      break;
    case ControlChange::ToolTips:
      if (control.Kind() == ControlKind::TreeView) {
        // The style bit is the negative of the property: ToolTips() being true clears
        // TVS_NOTOOLTIPS.
        const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
        ::SetWindowLongPtrW(window, GWL_STYLE,
                            static_cast<const TreeView&>(control).ToolTips()
                                ? style & ~TVS_NOTOOLTIPS
                                : style | TVS_NOTOOLTIPS);
      }
      break;
    case ControlChange::Images:
      if (TreeViewSync* tree = impl.TreeOf(window)) {
        tree->ImagesArrived();
        // The pointer may rest on an entry whose picture just came, and with it its hint.
        POINT point{};
        // WindowFromPoint makes sure that the tree itself is under the pointer and not another
        // window lying over it. The point is then turned into client coordinates and packed as
        // WM_MOUSEMOVE packs them, which is the form ShowHint reads.
        if (::GetCursorPos(&point) && ::WindowFromPoint(point) == window &&
            ::ScreenToClient(window, &point)) {
          impl.ShowHint(control, window, MAKELPARAM(point.x, point.y));
        }
      }
      break;
  }
}

// Measures in pixels with the font the control is drawn in, then converts to model units. Rounding
// up keeps the text from being clipped: at 144 DPI, 100 pixels are 66.7 units, and 66 would scale
// back to just 99 pixels. A control without a window gives a zero size.
Size ControlHost::TextExtent(const Control& control, const std::string& text) {
  if (control.Handle() == 0) return {};
  FormState& state = m_impl->StateOf(control);
  HWND window = AsWindow(control.Handle());
  HDC dc = ::GetDC(window);
  HGDIOBJ old = ::SelectObject(dc, BoldLabel(control) ? state.bold : state.font);
  SIZE size{};
  // An empty text would measure zero in height too. A space stands in for it to give the line's
  // height, and the width is set back to 0 below.
  const std::wstring measured = text.empty() ? L" " : Wide(text);
  ::GetTextExtentPoint32W(dc, measured.c_str(), static_cast<int>(measured.size()), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(window, dc);
  const int width = text.empty() ? 0 : size.cx;
  return {UnscaleByDpiUp(width, state.dpi), UnscaleByDpiUp(size.cy, state.dpi)};
}

// Centers the whole frame, not the client area, in the work area of the form's monitor, or of the
// primary one if the form is on none. In a work area of 1920 by 1040 at 0,0, a form of 800 by 600
// goes to 560,220.
void ControlHost::CenterOnScreen(Form& form) {
  HWND window = AsWindow(form.Handle());
  RECT frame{};
  ::GetWindowRect(window, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& area = monitor.rcWork;
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // A form larger than the work area would get a negative offset and lose its title bar or left
  // edge off the screen. The limit of 0 aligns it with the top left instead: at 2000 wide in 1920,
  // -40 becomes 0.
  const int left = area.left + std::max(0L, (area.right - area.left - width) / 2);
  const int top = area.top + std::max(0L, (area.bottom - area.top - height) / 2);
  // The flag has to stay up across SetWindowPos, which sends its move messages to the form before
  // it returns. ApplyBounds does the same.
  const FlagScope placing(m_impl->placing);
  ::SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ControlHost::BringToFront(Form& form) {
  HWND window = AsWindow(form.Handle());
  if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
  ::SetForegroundWindow(window);
  // While a box is open the forms are disabled, and a form brought up would lie over the box
  // that the user has to answer first: the box comes up over it.
  if (::IsWindowEnabled(window)) return;
  // GetLastActivePopup answers with the owner itself when no popup is open, hence the comparison
  // with owner below.
  HWND owner = AsWindow(m_impl->application.Handle());
  HWND box = owner != nullptr ? ::GetLastActivePopup(owner) : nullptr;
  if (box == nullptr || box == owner || !::IsWindowVisible(box)) return;
  ::SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ::SetForegroundWindow(box);
}

void ControlHost::Focus(Control& control) { ::SetFocus(AsWindow(control.Handle())); }

// The point comes in model units and is scaled to the pixels TreeViewSync works in. Null when the
// view has no tree window.
TreeNode* ControlHost::NodeAt(TreeView& view, int x, int y) {
  TreeViewSync* tree = m_impl->TreeOf(AsWindow(view.Handle()));
  if (tree == nullptr) return nullptr;
  return tree->NodeAt({m_impl->Scale(view, x), m_impl->Scale(view, y)});
}

// Without a tree window the change can be passed over: CreateControl calls Rebuild on a window
// made later.
void ControlHost::TreeChanged(TreeView& view, TreeChange change, TreeNode* node) {
  if (TreeViewSync* tree = m_impl->TreeOf(AsWindow(view.Handle())))
    tree->ModelChanged(change, node);
}

// The primary monitor's size in pixels, not converted to model units.
Size ControlHost::ScreenSize() {
  return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

// Where a menu opened from the keyboard belongs: at the tree's selection, or at the top left
// corner of the control's client area, converted to screen coordinates.
Point ControlHost::KeyboardMenuPoint(Control& control) {
  HWND window = AsWindow(control.Handle());
  if (const TreeViewSync* tree = m_impl->TreeOf(window)) {
    const POINT point = tree->SelectedPoint();
    return {point.x, point.y};
  }
  POINT point{0, 0};
  ::ClientToScreen(window, &point);
  return {point.x, point.y};
}

void ControlHost::Impl::ApplyBounds(Control& control) {
  HWND window = AsWindow(control.Handle());
  const FormState& state = StateOf(control);
  const Rect& bounds = control.Bounds();
  const FlagScope placingNow(placing);
  if (control.Kind() == ControlKind::Form) {
    // The size came from the window in the first place; setting it again from here would resize
    // the window while it is being sized.
    if (sizingFromWindow) return;
    // The bounds of a form are its client area; the frame around it is the system's.
    RECT frame{0, 0, ScaleByDpi(bounds.width, state.dpi), ScaleByDpi(bounds.height, state.dpi)};
    // The frame grows outward from the client rectangle, so left and top turn negative and the
    // full size is the difference of the edges. With 8-pixel borders, a client width of 400 gives
    // -8 to 408, which is 416. The form's position is left alone.
    AdjustFrame(frame, static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE)),
                static_cast<DWORD>(::GetWindowLongW(window, GWL_EXSTYLE)), state.dpi);
    ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    ::SetWindowPos(window, nullptr, ScaleByDpi(bounds.left, state.dpi),
                   ScaleByDpi(bounds.top, state.dpi), ScaleByDpi(bounds.width, state.dpi),
                   ScaleByDpi(bounds.height, state.dpi), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void ControlHost::Impl::ApplyFont(Control& control) {
  if (control.Kind() == ControlKind::Form || control.Kind() == ControlKind::Image) return;
  const FormState& state = StateOf(control);
  // WM_SETFONT does not hand over ownership: the fonts stay with the form's state and must outlive
  // their use by the control.
  HFONT font = BoldLabel(control) ? state.bold : state.font;
  ::SendMessageW(AsWindow(control.Handle()), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void ControlHost::Impl::ApplyGlyph(Control& control) {
  HWND window = AsWindow(control.Handle());
  const UINT dpi = StateOf(control).dpi;
  if (control.Kind() == ControlKind::SpeedButton) {
    const auto* button = static_cast<const SpeedButton*>(&control);
    // A disabled button without a disabled glyph (0) keeps its normal one. If that is 0 too, the
    // button is left with no icon.
    const int glyph = !button->ControlEnabled() && button->DisabledGlyph != 0
                          ? button->DisabledGlyph
                          : button->Glyph;
    ForgetGlyph(window);
    if (glyph != 0) {
      // The icon is kept in the map entry, from where ForgetGlyph lets go of it on the next change
      // or in DestroyControl. The size is 16 units, so 24 pixels at 144 DPI.
      if (HICON icon = LoadSizedIcon(glyph, ScaleByDpi(16, dpi))) controls[window].glyph = icon;
    }
    ::InvalidateRect(window, nullptr, TRUE);
  } else if (control.Kind() == ControlKind::Image) {
    const auto* image = static_cast<const Image*>(&control);
    if (image->Picture == 0) return;
    HICON icon = LoadSizedIcon(image->Picture, ScaleByDpi(32, dpi));
    auto old = reinterpret_cast<HICON>(
        ::SendMessageW(window, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0));
    // STM_SETICON returns the icon shown before, which the static control does not free. The
    // comparison keeps the icon now on show from being destroyed.
    if (old != nullptr && old != icon) ::DestroyIcon(old);
  }
}

void ControlHost::Impl::ApplyTooltip(Control& control) {
  if (control.Kind() == ControlKind::Form) return;
  const FormState& state = StateOf(control);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // TTF_IDISHWND makes uId the control's window handle, and TTF_SUBCLASS lets the tooltip watch
  // that window's mouse messages by itself. The form's window and uId together identify the tool,
  // so the removal below finds what an earlier call added. Removing first avoids duplicates and
  // clears a hint that has become empty.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = AsWindow(FormOf(&control)->Handle());
  tool.uId = static_cast<UINT_PTR>(control.Handle());
  ::SendMessageW(state.tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // Only a hint with a short part shows as a tooltip.
  std::wstring text = Wide(GetShortHint(control.Hint()));
  if (text.empty()) return;
  tool.lpszText = text.data();
  ::SendMessageW(state.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Runs at creation and again from RescaleAll after a DPI change, so each step must bear being
// repeated.
void ControlHost::Impl::ApplyAll(Control& control) {
  ApplyBounds(control);
  ApplyFont(control);
  ApplyGlyph(control);
  ApplyTooltip(control);
  if (control.Kind() == ControlKind::TreeView) {
    ::SendMessageW(AsWindow(control.Handle()), TVM_SETINDENT,
                   ScaleByDpi(static_cast<TreeView&>(control).Indent, StateOf(control).dpi), 0);
  }
}

// Everything that depends on the DPI, for a control and its children; the form keeps the place
// and size the system gave it for the new DPI.
void ControlHost::Impl::RescaleAll(Control& control) {
  // The form's state has to hold the new DPI and its fonts before this runs, since the Apply
  // methods read both from there.
  if (control.Handle() == 0) return;  // made later, at the DPI of then
  if (control.Kind() == ControlKind::Form) {
    ApplyFont(control);
  } else {
    ApplyAll(control);
  }
  for (Control* child : control.Controls()) RescaleAll(*child);
  // Text does not grow exactly in step with the DPI, so the scaled bounds may not fit it.
  // AdjustSize comes after ApplyAll has set the font and bounds for the new DPI.
  if (control.Kind() == ControlKind::Label) static_cast<Label&>(control).AdjustSize();
}

}  // namespace launchor::win32
