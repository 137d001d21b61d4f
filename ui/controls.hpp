#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "groups/group_tree.hpp"
#include "ui/keys.hpp"
#include "platform/services.hpp"
#include "ui/component.hpp"
#include "ui/icon.hpp"
#include "ui/window_system.hpp"

// Forms and the controls on them. A control keeps its state (caption, hint, bounds, visibility)
// here, in design pixels at 96 DPI; the window system's side (real windows, or none in the
// headless tests) is told of every change and reports what the user does by calling Click,
// MouseUp, KeyDown, SetClientSize, Close and the hint of the control under the pointer.
namespace launchor {

class PopupMenu;
class Application;
class Control;
class Form;
class TreeView;

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct Size {
  int width = 0;
  int height = 0;
};

struct Point {
  int x = 0;
  int y = 0;
};

enum class TAlign { alNone, alTop, alBottom, alClient };
enum class MouseButton { Left, Right, Middle };
enum class BevelCut { bvNone, bvLowered, bvRaised };
enum class ControlKind { Form, Panel, SpeedButton, Label, Image, TreeView };
// Created: the window was just made and takes every setting at once.
enum class ControlChange {
  Created,
  Caption,
  Bounds,
  Visible,
  Enabled,
  Hint,
  Appearance,
  ToolTips,
  Images
};

using MouseEvent =
    std::function<void(Object* sender, MouseButton button, ShiftState shift, int x, int y)>;
using KeyEvent = std::function<void(Object* sender, Key& key, ShiftState shift)>;
// A dragged pointer over a control: it came in, went out, or moved within it.
enum class DragMotion { Enter, Leave, Move };
using DragOverEvent = std::function<void(Object* sender, Object* source, int x, int y,
                                         DragMotion state, bool& accept)>;
using DragDropEvent = std::function<void(Object* sender, Object* source, int x, int y)>;
// How far the pointer moves with the button held before a drag that waits for it begins.
inline constexpr int kDragThreshold = 5;
using CloseQueryEvent = std::function<void(Object* sender, bool& canClose)>;

// The window system's side of the controls.
class IControlHost {
 public:
  virtual ~IControlHost() = default;
  // Makes the control's window inside its parent's; gives its handle.
  virtual NativeHandle CreateControl(Control& control) = 0;
  virtual void DestroyControl(Control& control) = 0;
  // Told of every change, also of a control whose window is not made yet: that one takes all its
  // settings when it is made.
  virtual void ControlChanged(Control& control, ControlChange change) = 0;
  // The size of a one-line text in the control's font, in design pixels.
  virtual Size TextExtent(const Control& control, const std::string& text) = 0;
  // Puts the form in the middle of the screen.
  virtual void CenterOnScreen(Form& form) = 0;
  virtual void BringToFront(Form& form) = 0;
  virtual void Focus(Control& control) = 0;
  // The tree view's model changed: what, and the node it concerns (none for the whole tree).
  virtual void TreeChanged(TreeView& view, TreeChange change, TreeNode* node) = 0;
  // The node shown in the row at a point of the tree view (design pixels), or none.
  virtual TreeNode* NodeAt(TreeView& view, int x, int y) = 0;
  // The screen in device pixels, the unit of menu positions and the cursor.
  virtual Size ScreenSize() = 0;
  // Where a menu opened from the keyboard shows (screen, device pixels): under a tree's selected
  // node, else at the control's top left corner.
  virtual Point KeyboardMenuPoint(Control& control) = 0;
};

class Control : public Component {
 public:
  Control(Component* owner, Control* parent, IControlHost* host, ControlKind kind,
          std::string name);
  ~Control() override;

  Control* AsControl() override { return this; }
  ControlKind Kind() const { return m_kind; }
  const std::string& Name() const { return m_name; }
  Control* Parent() const { return m_parent; }
  const std::vector<Control*>& Controls() const { return m_children; }
  NativeHandle Handle() const { return m_handle; }
  IControlHost* Host() const { return m_host; }
  // Has the window system make the control's window, once its settings are made.
  void CreateHandle();
  // The same for the control and all its children.
  void CreateHandles();

  const std::string& Caption() const { return m_caption; }
  void SetCaption(const std::string& caption);
  // "short|long": the short part is the tooltip, the long part the status text.
  const std::string& Hint() const { return m_hint; }
  void SetHint(const std::string& hint);
  bool Visible() const { return m_visible; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool ControlEnabled() const { return m_enabled; }
  void SetControlEnabled(bool enabled);
  // Visible and every parent visible.
  bool Showing() const;

  const Rect& Bounds() const { return m_bounds; }
  void SetBounds(int left, int top, int width, int height);
  int Left() const { return m_bounds.left; }
  int Top() const { return m_bounds.top; }
  int Width() const { return m_bounds.width; }
  int Height() const { return m_bounds.height; }
  TAlign Align() const { return m_align; }
  void SetAlign(TAlign align);
  // The border that aligned children stay inside: the bevels of a panel.
  int BorderInset() const { return m_borderInset; }
  void SetBorderInset(int inset) { m_borderInset = inset; }

  PopupMenu* ContextMenu = nullptr;
  NotifyEvent OnClick;
  NotifyEvent OnResize;
  MouseEvent OnMouseDown;
  MouseEvent OnMouseUp;
  DragOverEvent OnDragOver;
  DragDropEvent OnDragDrop;

  // What the user does.
  void Click();
  void MouseDown(MouseButton button, ShiftState shift, int x, int y);
  void MouseUp(MouseButton button, ShiftState shift, int x, int y);

  // A drag of this control, the only kind the program makes: it begins at once, or once the
  // pointer has moved threshold pixels from the press with the button held, and ends when the
  // button is released (a drop, where it is accepted) or when it is cancelled.
  void BeginDrag(bool immediate, int threshold = kDragThreshold);
  bool Dragging() const { return m_drag.state == DragState::Dragging; }
  bool DragWaiting() const { return m_drag.state == DragState::Waiting; }
  // Asks a control whether it takes a drop of the source at a point (design pixels).
  bool DragOver(Object* source, int x, int y, DragMotion state);
  // The host's side while the button is held: the pointer at a point of the control's client
  // area (design pixels), over the control or not. Gives whether a drop there is accepted.
  bool DragMove(int x, int y, bool over);
  // The button released at a point: the drop, where it is accepted; the drag ends.
  void DragRelease(int x, int y, bool over);
  // Esc, the other button, the capture lost: the drag ends without a drop.
  void CancelDrag();
  // The context menu at a screen point (a right click, the menu key, Shift+F10).
  void ContextPopup(int screenX, int screenY);
  // The context menu opened from the keyboard, where the host puts such a menu.
  void KeyboardContextPopup();

  // Places the aligned children inside the control's client area.
  void AlignControls();
  // For the parts of a control's look that are plain fields (glyphs, bold, colour).
  void AppearanceChanged() { Changed(ControlChange::Appearance); }

 protected:
  void Changed(ControlChange change) {
    if (m_host != nullptr) m_host->ControlChanged(*this, change);
  }
  void SetHandleOnly(NativeHandle handle) { m_handle = handle; }

 private:
  ControlKind m_kind;
  std::string m_name;
  Control* m_parent;
  IControlHost* m_host;
  std::vector<Control*> m_children;
  NativeHandle m_handle = 0;
  std::string m_caption;
  std::string m_hint;
  bool m_visible = true;
  bool m_enabled = true;
  Rect m_bounds;
  TAlign m_align = TAlign::alNone;
  int m_borderInset = 0;
  enum class DragState { None, Waiting, Dragging };
  struct Drag {
    DragState state = DragState::None;
    int startX = 0, startY = 0, threshold = kDragThreshold;
    bool inside = false;  // the pointer is over the control
  } m_drag;
  int m_pressX = 0, m_pressY = 0;
};

class Panel : public Control {
 public:
  Panel(Form& form, Control& parent, std::string name);
  BevelCut BevelOuter = BevelCut::bvRaised;
  BevelCut BevelInner = BevelCut::bvNone;
  // The bevels as the border of the aligned children.
  void SetBevels(BevelCut outer, BevelCut inner);
};

// A flat button with a glyph left of its caption; the second glyph shows while it is disabled.
class SpeedButton : public Control {
 public:
  SpeedButton(Form& form, Control& parent, std::string name);
  int Glyph = 0;          // the picture's resource number, 0 for none
  int DisabledGlyph = 0;  // 0: the system greys the glyph
};

class Label : public Control {
 public:
  Label(Form& form, Control& parent, std::string name);
  enum class FontColor { Window, MenuText };
  bool Bold = false;
  FontColor Color = FontColor::Window;
  // Sizes the label to its caption, as its font draws it.
  void AdjustSize();
};

class Image : public Control {
 public:
  Image(Form& form, Control& parent, std::string name);
  int Picture = 0;  // the icon's resource number
};

// A view of a group tree: texts by callback, the model's selection and expansion, no copy.
class TreeView : public Control {
 public:
  // The view shows a tree that outlives it.
  TreeView(Form& form, Control& parent, std::string name, GroupTree& items);
  ~TreeView() override;
  GroupTree& Items;
  int Indent = 19;
  // A node's text that does not fit its row shows whole in a tooltip; off until asked for.
  bool ToolTips() const { return m_toolTips; }
  void SetToolTips(bool toolTips) {
    m_toolTips = toolTips;
    Changed(ControlChange::ToolTips);
  }
  // Each shown node's picture, looked up by the key ImageKey gives (expanded: the node shows its
  // children); none without them.
  IImageLookup* Images = nullptr;
  std::function<std::string(const TreeNode& node, bool expanded)> ImageKey;
  // Pictures came in: the shown nodes take theirs.
  void ImagesArrived() { Changed(ControlChange::Images); }
  // The hint of the node under the pointer; empty: the view's own.
  std::function<std::string(const TreeNode& node)> NodeHint;
  // Asked before a node's label is edited in place; the label stays as it is unless allowEdit is
  // left true.
  std::function<void(Object* sender, TreeNode* node, bool& allowEdit)> OnEditing;
  // The node in the row at a point (design pixels, client coordinates), or none.
  TreeNode* GetNodeAt(int x, int y) {
    return Host() != nullptr ? Host()->NodeAt(*this, x, y) : nullptr;
  }
  bool CanEdit(TreeNode* node) {
    bool allowEdit = true;
    if (OnEditing) OnEditing(this, node, allowEdit);
    return allowEdit;
  }

 private:
  bool m_toolTips = false;
};

enum class TFormStyle { fsNormal, fsStayOnTop };

// A top-level window. A form made with a host has its window made by it; one made with a handle
// (the message box component's tests) only wraps that window.
class Form : public Control {
 public:
  Form(Component* owner, IWindowSystem& windows, NativeHandle handle = 0);
  Form(Component* owner, IWindowSystem& windows, IControlHost& host, std::string name);

  TFormStyle FormStyle = TFormStyle::fsNormal;
  bool KeyPreview = false;

  // The window's own enabled state, which modal boxes and waited launches switch.
  bool Enabled() const;
  void SetEnabled(bool enabled);

  // Shows the window; the first time in the middle of the screen, later where it was left. The
  // form's controls are made then: a form that never shows has no windows for them.
  void ShowForm();
  // Hides the window, then runs OnHide.
  void HideForm();
  // A close request: OnCloseQuery may refuse it; the main form's close ends the application.
  void Close();
  bool IsMainForm = false;
  bool CloseAccepted() const { return m_closeAccepted; }

  Control* ActiveControl() const { return m_activeControl; }
  void SetActiveControl(Control* control);

  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  // The client area took a new size (the user resized the window, or a test does).
  void SetClientSize(int width, int height);
  // A key went down in the form or any of its controls: the form sees it first when KeyPreview
  // is on. Gives the key to pass on (0: taken).
  // True when the key goes on to the control that has the focus.
  bool KeyDown(Key key, ShiftState shift);

  NotifyEvent OnHide;
  NotifyEvent OnShow;
  CloseQueryEvent OnCloseQuery;
  KeyEvent OnKeyDown;
  // Run when the main form's close is accepted: the application ends.
  NotifyEvent OnMainFormClose;

 private:
  IWindowSystem& m_windows;
  bool m_everShown = false;
  bool m_closeAccepted = false;
  Control* m_activeControl = nullptr;
};

// The hint of the control, or of its nearest parent that has one; empty when none has.
std::string HintOf(const Control* control);
// The pointer rests over a control: its long hint, or its nearest parent's, becomes the
// application's hint.
void HintControl(Application& application, const Control* control);

}  // namespace launchor
