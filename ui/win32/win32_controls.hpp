#pragma once

#include <memory>
#include <string>

#include "ui/application.hpp"
#include "ui/controls.hpp"

namespace launchor::win32 {

// Real windows for the controls: top-level forms, panels, push buttons with glyphs, static
// labels and icons, and a tree-view control that shows its model by callback and fills a group's
// entries in when the group is first expanded. Positions are scaled from design pixels to the
// window's DPI and laid out again when the DPI changes; the font is the system's message font.
class ControlHost final : public IControlHost {
 public:
  explicit ControlHost(Application& application);
  ~ControlHost() override;
  ControlHost(const ControlHost&) = delete;
  ControlHost& operator=(const ControlHost&) = delete;

  NativeHandle CreateControl(Control& control) override;
  void DestroyControl(Control& control) override;
  void ControlChanged(Control& control, ControlChange change) override;
  Size TextExtent(const Control& control, const std::string& text) override;
  void CenterOnScreen(Form& form) override;
  void BringToFront(Form& form) override;
  void Focus(Control& control) override;
  void TreeChanged(TreeView& view, TreeChange change, TreeNode* node) override;
  TreeNode* NodeAt(TreeView& view, int x, int y) override;
  Size ScreenSize() override;
  Point KeyboardMenuPoint(Control& control) override;

  struct Impl;

 private:
  std::unique_ptr<Impl> m_impl;
};

}  // namespace launchor::win32
