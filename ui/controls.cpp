#include "ui/controls.hpp"

#include <algorithm>
#include <cstdlib>

#include "ui/application.hpp"
#include "ui/hints.hpp"
#include "ui/menus.hpp"

namespace launchor {

Control::Control(Component* owner, Control* parent, IControlHost* host, ControlKind kind,
                 std::string name)
    : Component(owner), m_kind(kind), m_name(std::move(name)), m_parent(parent), m_host(host) {
  if (m_parent != nullptr) m_parent->m_children.push_back(this);
}

Control::~Control() {
  for (Control* child : m_children) child->m_parent = nullptr;
  if (m_parent != nullptr) std::erase(m_parent->m_children, this);
  if (m_host != nullptr && m_handle != 0) m_host->DestroyControl(*this);
}

void Control::CreateHandle() {
  if (m_host == nullptr || m_handle != 0) return;
  m_handle = m_host->CreateControl(*this);
  if (m_handle != 0) Changed(ControlChange::Created);
}

void Control::CreateHandles() {
  CreateHandle();
  for (Control* child : m_children) child->CreateHandles();
}

void Control::SetCaption(const std::string& caption) {
  if (caption == m_caption) return;
  m_caption = caption;
  Changed(ControlChange::Caption);
}

void Control::SetHint(const std::string& hint) {
  if (hint == m_hint) return;
  m_hint = hint;
  Changed(ControlChange::Hint);
}

void Control::SetVisible(bool visible) {
  if (visible == m_visible) return;
  m_visible = visible;
  Changed(ControlChange::Visible);
}

void Control::SetControlEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  Changed(ControlChange::Enabled);
}

bool Control::Showing() const {
  for (const Control* control = this; control != nullptr; control = control->m_parent) {
    if (!control->m_visible) return false;
  }
  return true;
}

void Control::SetBounds(int left, int top, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const bool resized = width != m_bounds.width || height != m_bounds.height;
  if (!resized && left == m_bounds.left && top == m_bounds.top) return;
  m_bounds = {left, top, width, height};
  Changed(ControlChange::Bounds);
  if (resized) {
    AlignControls();
    if (OnResize) OnResize(this);
  }
}

void Control::SetAlign(TAlign align) {
  m_align = align;
  if (m_parent != nullptr) m_parent->AlignControls();
}

void Control::AlignControls() {
  int left = m_borderInset;
  int top = m_borderInset;
  int right = m_bounds.width - m_borderInset;
  int bottom = m_bounds.height - m_borderInset;
  // Top, then bottom, then the one that fills what is left: the order the layout is designed in.
  for (Control* child : m_children) {
    if (child->m_align != TAlign::alTop || !child->m_visible) continue;
    child->SetBounds(left, top, right - left, child->Height());
    top += child->Height();
  }
  for (Control* child : m_children) {
    if (child->m_align != TAlign::alBottom || !child->m_visible) continue;
    bottom -= child->Height();
    child->SetBounds(left, bottom, right - left, child->Height());
  }
  for (Control* child : m_children) {
    if (child->m_align != TAlign::alClient) continue;
    child->SetBounds(left, top, right - left, bottom - top);
  }
}

void Control::Click() {
  if (m_enabled && OnClick) OnClick(this);
}

void Control::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  m_pressX = x;
  m_pressY = y;
  if (m_enabled && OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void Control::BeginDrag(bool immediate, int threshold) {
  m_drag = {immediate ? DragState::Dragging : DragState::Waiting, m_pressX, m_pressY,
            threshold < 0 ? kDragThreshold : threshold, false};
}

bool Control::DragOver(Object* source, int x, int y, DragMotion state) {
  bool accept = false;
  if (OnDragOver) OnDragOver(this, source, x, y, state, accept);
  return accept;
}

bool Control::DragMove(int x, int y, bool over) {
  if (m_drag.state == DragState::Waiting) {
    if (std::abs(x - m_drag.startX) < m_drag.threshold &&
        std::abs(y - m_drag.startY) < m_drag.threshold) {
      return false;
    }
    m_drag.state = DragState::Dragging;
  }
  if (m_drag.state != DragState::Dragging) return false;
  if (!over) {
    if (m_drag.inside) DragOver(this, x, y, DragMotion::Leave);
    m_drag.inside = false;
    return false;
  }
  const DragMotion state = m_drag.inside ? DragMotion::Move : DragMotion::Enter;
  m_drag.inside = true;
  return DragOver(this, x, y, state);
}

void Control::DragRelease(int x, int y, bool over) {
  const bool dropped = DragMove(x, y, over) && Dragging();
  m_drag = {};
  if (dropped && OnDragDrop) OnDragDrop(this, this, x, y);
}

void Control::CancelDrag() { m_drag = {}; }

void Control::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
  if (m_enabled && OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void Control::ContextPopup(int screenX, int screenY) {
  if (ContextMenu != nullptr) ContextMenu->Popup(screenX, screenY);
}

void Control::KeyboardContextPopup() {
  if (ContextMenu == nullptr || m_host == nullptr) return;
  const Point point = m_host->KeyboardMenuPoint(*this);
  ContextMenu->Popup(point.x, point.y);
}

Panel::Panel(Form& form, Control& parent, std::string name)
    : Control(&form, &parent, parent.Host(), ControlKind::Panel, std::move(name)) {
  SetBevels(BevelCut::bvRaised, BevelCut::bvNone);
}

void Panel::SetBevels(BevelCut outer, BevelCut inner) {
  BevelOuter = outer;
  BevelInner = inner;
  SetBorderInset((outer != BevelCut::bvNone ? 1 : 0) + (inner != BevelCut::bvNone ? 1 : 0));
  AppearanceChanged();
  AlignControls();
}

SpeedButton::SpeedButton(Form& form, Control& parent, std::string name)
    : Control(&form, &parent, parent.Host(), ControlKind::SpeedButton, std::move(name)) {}

Label::Label(Form& form, Control& parent, std::string name)
    : Control(&form, &parent, parent.Host(), ControlKind::Label, std::move(name)) {}

void Label::AdjustSize() {
  if (Host() == nullptr) return;
  const Size size = Host()->TextExtent(*this, Caption());
  SetBounds(Left(), Top(), size.width, size.height);
}

Image::Image(Form& form, Control& parent, std::string name)
    : Control(&form, &parent, parent.Host(), ControlKind::Image, std::move(name)) {}

TreeView::TreeView(Form& form, Control& parent, std::string name, GroupTree& items)
    : Control(&form, &parent, parent.Host(), ControlKind::TreeView, std::move(name)), Items(items) {
  Items.OnChange = [this](TreeChange change, TreeNode* node) {
    if (Host() != nullptr && Handle() != 0) Host()->TreeChanged(*this, change, node);
  };
}

TreeView::~TreeView() { Items.OnChange = nullptr; }

Form::Form(Component* owner, IWindowSystem& windows, NativeHandle handle)
    : Control(owner, nullptr, nullptr, ControlKind::Form, ""), m_windows(windows) {
  SetHandleOnly(handle);
}

Form::Form(Component* owner, IWindowSystem& windows, IControlHost& host, std::string name)
    : Control(owner, nullptr, &host, ControlKind::Form, std::move(name)), m_windows(windows) {
  SetVisible(false);
}

bool Form::Enabled() const { return Handle() != 0 && m_windows.IsWindowEnabled(Handle()); }

void Form::SetEnabled(bool enabled) {
  if (Handle() != 0) m_windows.EnableWindow(Handle(), enabled);
}

void Form::ShowForm() {
  CreateHandles();
  if (!m_everShown && Host() != nullptr && Handle() != 0) Host()->CenterOnScreen(*this);
  m_everShown = true;
  SetVisible(true);
  if (m_activeControl != nullptr && m_activeControl->Showing() && Host() != nullptr &&
      m_activeControl->Handle() != 0) {
    Host()->Focus(*m_activeControl);
  }
  if (OnShow) OnShow(this);
}

void Form::HideForm() {
  if (!Visible()) return;
  SetVisible(false);
  if (OnHide) OnHide(this);
}

void Form::Close() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose) return;
  m_closeAccepted = true;
  HideForm();
  if (IsMainForm && OnMainFormClose) OnMainFormClose(this);
}

void Form::SetActiveControl(Control* control) {
  m_activeControl = control;
  if (control != nullptr && control->Showing() && Host() != nullptr && control->Handle() != 0) {
    Host()->Focus(*control);
  }
}

void Form::SetClientSize(int width, int height) { SetBounds(Left(), Top(), width, height); }

bool Form::KeyDown(Key key, ShiftState shift) {
  if (KeyPreview && OnKeyDown) OnKeyDown(this, key, shift);
  return key != Key::None;
}

std::string HintOf(const Control* control) {
  for (; control != nullptr; control = control->Parent()) {
    if (!control->Hint().empty()) return GetLongHint(control->Hint());
  }
  return {};
}

void HintControl(Application& application, const Control* control) {
  application.SetHint(HintOf(control));
}

}  // namespace launchor
