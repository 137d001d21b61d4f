#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <map>

#include "ui/controls.hpp"

namespace launchor::win32 {

// Posted to a tree view whose group has more children to add.
inline constexpr UINT kTreeFillMore = WM_APP + 2;
// Posted to a tree view that draws pictures before it has taken their list.
inline constexpr UINT kTreeImagesReady = WM_APP + 3;
// How many children of a group enter the control as it opens, and then at a time. The control
// takes an item in a few microseconds, but measures every item it holds again as drawing comes
// back on after a part (Wine takes about ten microseconds an item): the parts after the first,
// whose rows show only once scrolled to, are large.
inline constexpr std::size_t kFillPart = 64;
inline constexpr std::size_t kFillMorePart = 1024;

// Keeps a tree-view control in step with its model. Items carry their node and a copy of its
// text, as much as a label holds, set again when the text changes; only their pictures are asked
// for as they are drawn. A node's children enter the control when the node is first expanded, so
// a tree of many entries costs only its groups at start.
class TreeViewSync {
 public:
  TreeViewSync(TreeView& view, HWND window) : m_view(view), m_window(window) {}

  // The whole model anew: after a load or any change of its structure. While the control is not
  // on the screen it is only emptied, and filled when it shows (EnsureFilled): a program that
  // starts in the tray pays nothing for a long tree.
  void Rebuild();
  void EnsureFilled();
  void ModelChanged(TreeChange change, TreeNode* node);
  // A notification of the control (WM_NOTIFY); true when it was one of the tree's.
  bool Notify(const NMHDR& header, LRESULT& result);
  // The screen point under the selected node, for a context menu opened from the keyboard.
  POINT SelectedPoint() const;
  // The node in the row at a client point (device pixels), or none.
  TreeNode* NodeAt(POINT point) const;
  // Pictures came in: the rows on the screen ask for theirs again.
  void ImagesArrived();
  // The next part of a long group's children (kTreeFillMore, posted to the control).
  void FillMore();

  // What a drag in the tree shows: the pressed node's image following the pointer, the node
  // under it highlighted where a drop is accepted; near the top or bottom edge the tree scrolls,
  // and a collapsed node under the pointer opens after a short hover (DragTick, on a timer).
  void BeginDragImage(POINT press);
  void MoveDragImage(POINT point, bool accept);
  void DragTick(POINT point);
  void EndDragImage();

 private:
  HTREEITEM Insert(TreeNode* node, HTREEITEM parent);
  // Adds the node's children to the control, at most as many as given; the rest come with the
  // message that FillMore answers.
  void FillChildren(TreeNode* node, std::size_t most = static_cast<std::size_t>(-1));
  // The node's item, with the items of its ancestors filled in first.
  HTREEITEM Reveal(TreeNode* node);
  void SelectModelSelection();
  // The picture of an item the control draws: its node's when known.
  void ShowImage(TVITEMW& item);
  // Pictures are known, and the list not taken yet: the control takes it once it has drawn.
  void TakeImagesLater();

  TreeView& m_view;
  HWND m_window;
  struct Item {
    HTREEITEM handle = nullptr;
    bool filled = false;       // its children are in the control, or on their way a part at a time
    TreeNode* next = nullptr;  // the next child to add, while they come a part at a time
  };
  std::map<const TreeNode*, Item> m_items;
  // Set while the control is changed from the model, so that its notifications are not taken
  // back into the model.
  bool m_syncing = false;
  bool m_stale = false;
  bool m_imagesShown = false;
  bool m_imagesPosted = false;  // kTreeImagesReady is on its way
  HWND m_dragImage = nullptr;
  POINT m_dragOffset{};  // the press in the dragged node's label
  bool m_dragAccept = false;
  HTREEITEM m_hoverItem = nullptr;
  DWORD m_hoverSince = 0;
};

}  // namespace launchor::win32
