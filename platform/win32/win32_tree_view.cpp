/*
 * Mirrors a model of TreeNode objects into a Win32 tree-view control and reports the user's
 * expanding and selecting back to it. Children enter the control lazily, when their parent is
 * expanded or a node below it must be revealed; m_items maps nodes to control items and m_filled
 * holds the nodes already filled. m_syncing marks changes that come from the model, so that their
 * notifications are not reported back. A hidden control stays empty with m_stale set until a later
 * rebuild finds it visible.
 */
#include "platform/win32/win32_tree_view.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace launchor::win32 {

namespace {

TreeNode* NodeOf(LPARAM param) { return reinterpret_cast<TreeNode*>(param); }

// Restores the earlier value instead of false, because scopes nest: ModelChanged sets the flag,
// Rebuild sets it again, and the flag must still be true when Rebuild returns.
class SyncScope {
 public:
  explicit SyncScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
  ~SyncScope() { m_flag = m_old; }
  SyncScope(const SyncScope&) = delete;
  SyncScope& operator=(const SyncScope&) = delete;

 private:
  bool& m_flag;
  bool m_old;
};

}  // namespace

// Adds one node as the last child of parent. The item keeps the bare node pointer, so the node
// must outlive it or be gone from the control before a notification uses it. Expanded nodes
// recurse through FillChildren.
HTREEITEM TreeViewSync::Insert(TreeNode* node, HTREEITEM parent) {
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
  insert.item.pszText = LPSTR_TEXTCALLBACKA;
  // Shows the expand button although no child items exist yet.
  insert.item.cChildren = node->HasChildren() ? 1 : 0;
  insert.item.lParam = reinterpret_cast<LPARAM>(node);
  auto item = reinterpret_cast<HTREEITEM>(
      ::SendMessageA(m_window, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
  // Recorded before FillChildren, which looks the parent's item up here.
  if (item != nullptr) m_items[node] = item;
  if (item != nullptr && node->Expanded() && node->HasChildren()) {
    FillChildren(node);
    ::SendMessageA(m_window, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
  }
  return item;
}

void TreeViewSync::FillChildren(TreeNode* node) {
  // Marking the node first makes a repeated call harmless: expanding it again inserts no
  // duplicates.
  if (!m_filled.insert(node).second) return;
  const auto found = m_items.find(node);
  if (found == m_items.end()) return;
  for (TreeNode* child = node->FirstChild(); child != nullptr; child = child->NextSibling()) {
    Insert(child, found->second);
  }
}

void TreeViewSync::Rebuild() {
  SyncScope sync(m_syncing);
  ::SendMessageA(m_window, WM_SETREDRAW, FALSE, 0);
  if (!m_items.empty()) {
    ::SendMessageA(m_window, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  }
  m_items.clear();
  m_filled.clear();
  m_stale = !::IsWindowVisible(m_window);
  if (m_stale) {
    ::SendMessageA(m_window, WM_SETREDRAW, TRUE, 0);
    return;
  }
  for (TreeNode* node = m_view.Items.First(); node != nullptr; node = node->NextSibling()) {
    Insert(node, TVI_ROOT);
  }
  // Comes after the top-level inserts, since Reveal starts from their entries in m_items.
  SelectModelSelection();
  ::SendMessageA(m_window, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(m_window, nullptr, TRUE);
}

void TreeViewSync::EnsureFilled() {
  if (m_stale && ::IsWindowVisible(m_window)) Rebuild();
}

// Fills from the root downwards, as each level needs its parent's item. For C under B under A the
// list is B, A, reversed to A, B: filling A creates B's item, filling B creates C's. Returns null
// when the node still has no item.
HTREEITEM TreeViewSync::Reveal(TreeNode* node) {
  std::vector<TreeNode*> ancestors;
  for (TreeNode* up = node->Parent(); up != nullptr; up = up->Parent()) ancestors.push_back(up);
  std::reverse(ancestors.begin(), ancestors.end());
  for (TreeNode* ancestor : ancestors) FillChildren(ancestor);
  const auto found = m_items.find(node);
  return found == m_items.end() ? nullptr : found->second;
}

void TreeViewSync::SelectModelSelection() {
  TreeNode* selected = m_view.Items.Selected();
  HTREEITEM item = selected != nullptr ? Reveal(selected) : nullptr;
  ::SendMessageA(m_window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

void TreeViewSync::ModelChanged(TreeChange change, TreeNode* node) {
  SyncScope sync(m_syncing);
  // A structure change passes even when stale, because Rebuild checks the visibility anew.
  if (m_stale && change != TreeChange::Structure) return;  // all of it comes when it shows
  switch (change) {
    case TreeChange::Structure:
      Rebuild();
      break;
    // Repainting is enough: the items store no text, and the control asks for it through
    // TVN_GETDISPINFOA.
    case TreeChange::Text:
      ::InvalidateRect(m_window, nullptr, TRUE);
      break;
    case TreeChange::Expansion:
      if (HTREEITEM item = Reveal(node)) {
        // The children must exist before TVE_EXPAND, which has nothing to open otherwise.
        if (node->Expanded()) FillChildren(node);
        ::SendMessageA(m_window, TVM_EXPAND, node->Expanded() ? TVE_EXPAND : TVE_COLLAPSE,
                       reinterpret_cast<LPARAM>(item));
      }
      break;
    case TreeChange::Selection:
      SelectModelSelection();
      break;
  }
}

// Returns whether the notification was handled here; result then carries the answer for the
// control.
bool TreeViewSync::Notify(const NMHDR& header, LRESULT& result) {
  if (header.hwndFrom != m_window) return false;
  result = 0;
  switch (header.code) {
    case TVN_GETDISPINFOA: {
      auto& info = const_cast<NMTVDISPINFOA&>(reinterpret_cast<const NMTVDISPINFOA&>(header));
      if ((info.item.mask & TVIF_TEXT) != 0 && info.item.pszText != nullptr &&
          info.item.cchTextMax > 0) {
        const std::string& text = NodeOf(info.item.lParam)->Text();
        // cchTextMax counts the terminator: a buffer of 260 takes at most 259 bytes and the null.
        const std::size_t length =
            std::min(text.size(), static_cast<std::size_t>(info.item.cchTextMax - 1));
        std::memcpy(info.item.pszText, text.data(), length);
        info.item.pszText[length] = '\0';
      }
      return true;
    }
    case TVN_BEGINLABELEDITA: {
      // F2 or a slow second click: the form decides, and nonzero refuses the edit.
      const auto& info = reinterpret_cast<const NMTVDISPINFOA&>(header);
      result = m_view.CanEdit(NodeOf(info.item.lParam)) ? FALSE : TRUE;
      return true;
    }
    case TVN_ITEMEXPANDINGA: {
      const auto& info = reinterpret_cast<const NMTREEVIEWA&>(header);
      if ((info.action & TVE_EXPAND) != 0) FillChildren(NodeOf(info.itemNew.lParam));
      return true;
    }
    case TVN_ITEMEXPANDEDA: {
      const auto& info = reinterpret_cast<const NMTREEVIEWA&>(header);
      if (!m_syncing) {
        m_view.Items.ExpandedByView(NodeOf(info.itemNew.lParam), (info.action & TVE_EXPAND) != 0);
      }
      return true;
    }
    case TVN_SELCHANGEDA: {
      const auto& info = reinterpret_cast<const NMTREEVIEWA&>(header);
      if (!m_syncing) {
        // Without a new item the selection is empty, and lParam names no node.
        m_view.Items.SelectedByView(info.itemNew.hItem != nullptr ? NodeOf(info.itemNew.lParam)
                                                                  : nullptr);
      }
      return true;
    }
    default:
      return false;
  }
}

// Gives the screen point at the lower left of the selected item's label, or the client area's top
// left corner when there is no selection or no rectangle for it.
POINT TreeViewSync::SelectedPoint() const {
  POINT point{0, 0};
  auto item = reinterpret_cast<HTREEITEM>(::SendMessageA(m_window, TVM_GETNEXTITEM, TVGN_CARET, 0));
  RECT rect{};
  std::memcpy(&rect, &item, sizeof(item));  // the item goes in, its rectangle comes out
  if (item != nullptr &&
      ::SendMessageA(m_window, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect))) {
    point = {rect.left, rect.bottom};
  }
  ::ClientToScreen(m_window, &point);
  return point;
}

}  // namespace launchor::win32
