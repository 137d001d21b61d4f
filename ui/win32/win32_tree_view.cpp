#include "ui/win32/win32_tree_view.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/win32/win32_text.hpp"
#include "platform/win32/win32_window_data.hpp"
#include "ui/win32/win32_flag_scope.hpp"
#include "ui/win32/win32_images.hpp"

namespace launchor::win32 {

namespace {

TreeNode* NodeOf(LPARAM param) { return reinterpret_cast<TreeNode*>(param); }

// What an item shows of its node's text: as much as a label holds, cut where a character ends.
std::wstring ShownText(const TreeNode& node) { return FirstUnits(Wide(node.Text()), MAX_PATH - 1); }

}  // namespace

HTREEITEM TreeViewSync::Insert(TreeNode* node, HTREEITEM parent) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  // The text is the control's own: asked by callback, a thousand entries that show at once would
  // each be asked for it to be measured, and Wine takes a tenth of a millisecond for each.
  std::wstring text = ShownText(*node);
  insert.item.pszText = text.data();
  insert.item.iImage = insert.item.iSelectedImage = I_IMAGECALLBACK;
  insert.item.cChildren = node->HasChildren() ? 1 : 0;
  insert.item.lParam = reinterpret_cast<LPARAM>(node);
  // Straight to the control's own procedure: the host's subclass has nothing to do with an
  // insert, and passing a thousand entries of a group through it costs Wine a tenth of a second.
  static const auto control = reinterpret_cast<WNDPROC>(::GetClassLongPtrW(m_window, GCLP_WNDPROC));
  auto item = reinterpret_cast<HTREEITEM>(
      ::CallWindowProcW(control, m_window, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  if (item != nullptr) m_items[node].handle = item;
  if (item != nullptr && node->Expanded() && node->HasChildren()) {
    FillChildren(node);
    ::SendMessageW(m_window, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
  }
  return item;
}

void TreeViewSync::FillChildren(TreeNode* node, std::size_t most) {
  const auto found = m_items.find(node);
  if (found == m_items.end()) return;
  // The items of the map stay where they are while the children's are added.
  Item& item = found->second;
  TreeNode* child = node->FirstChild();
  if (item.filled) {
    if (item.next == nullptr) return;  // filled whole
    child = std::exchange(item.next, nullptr);
  }
  item.filled = true;
  for (; child != nullptr && most > 0; child = child->NextSibling(), --most) {
    Insert(child, item.handle);
  }
  if (child == nullptr) return;
  item.next = child;
  ::PostMessageW(m_window, kTreeFillMore, 0, 0);
}

void TreeViewSync::FillMore() {
  const auto pending =
      std::ranges::find_if(m_items, [](const auto& entry) { return entry.second.next != nullptr; });
  if (pending == m_items.end()) return;
  const FlagScope sync(m_syncing);
  const TreeNode* first = pending->second.next;
  ::SendMessageW(m_window, WM_SETREDRAW, FALSE, 0);
  FillChildren(const_cast<TreeNode*>(pending->first), kFillMorePart);
  ::SendMessageW(m_window, WM_SETREDRAW, TRUE, 0);
  // Only the rows of the part are drawn, from its first down, and only when they show: a part
  // below the last row changes no more than the scroll bar. Every row shown drawn again after
  // each part kept the window from answering for a whole page's drawing each time.
  const auto added = m_items.find(first);
  HTREEITEM item = added != m_items.end() ? added->second.handle : nullptr;
  RECT rows{};
  std::memcpy(&rows, &item, sizeof(item));  // the item goes in, its rectangle comes out
  if (item != nullptr &&
      ::SendMessageW(m_window, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&rows))) {
    RECT client{};
    ::GetClientRect(m_window, &client);
    rows.left = client.left;
    rows.right = client.right;
    rows.bottom = client.bottom;
    ::InvalidateRect(m_window, &rows, FALSE);
  }
}

void TreeViewSync::Rebuild() {
  const FlagScope sync(m_syncing);
  ::SendMessageW(m_window, WM_SETREDRAW, FALSE, 0);
  if (!m_items.empty()) {
    ::SendMessageW(m_window, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  }
  m_items.clear();
  m_stale = !::IsWindowVisible(m_window);
  if (m_stale) {
    ::SendMessageW(m_window, WM_SETREDRAW, TRUE, 0);
    return;
  }
  for (TreeNode* node = m_view.Items.First(); node != nullptr; node = node->NextSibling()) {
    Insert(node, TVI_ROOT);
  }
  // Pictures known before the control was made, for the tray menu: the tree takes their list
  // now, since a tree without a list need not ask its items for pictures. Otherwise the first
  // group's is asked for here, and the list comes with it.
  const TreeNode* first = m_view.Items.First();
  if (!m_imagesShown && first != nullptr && m_view.Images != nullptr && m_view.ImageKey &&
      m_view.Images->Find(m_view.ImageKey(*first, first->Expanded() && first->HasChildren()))) {
    TakeImagesLater();
  }
  SelectModelSelection();
  ::SendMessageW(m_window, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(m_window, nullptr, TRUE);
}

void TreeViewSync::EnsureFilled() {
  // IsWindowVisible is also false while a parent window is hidden, so an early call leaves the
  // tree stale for a later one. Rebuild sets m_stale anew.
  if (m_stale && ::IsWindowVisible(m_window)) Rebuild();
}

HTREEITEM TreeViewSync::Reveal(TreeNode* node) {
  // The ancestors' children are filled in from the top down.
  if (TreeNode* parent = node->Parent()) {
    Reveal(parent);
    FillChildren(parent);
  }
  const auto found = m_items.find(node);
  return found == m_items.end() ? nullptr : found->second.handle;
}

// With nothing selected in the model, the null item clears the control's selection. Both callers
// hold m_syncing, so the change is not reported back.
void TreeViewSync::SelectModelSelection() {
  TreeNode* selected = m_view.Items.Selected();
  HTREEITEM item = selected != nullptr ? Reveal(selected) : nullptr;
  ::SendMessageW(m_window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

void TreeViewSync::ModelChanged(TreeChange change, TreeNode* node) {
  const FlagScope sync(m_syncing);
  if (m_stale && change != TreeChange::Structure) return;  // all of it comes when it shows
  switch (change) {
    case TreeChange::Structure:
      Rebuild();
      break;
    case TreeChange::Text:
      // The entry may start something else now: its picture is asked for again.
      if (const auto found = m_items.find(node); found != m_items.end()) {
        std::wstring text = ShownText(*node);
        TVITEMW item{};
        item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        item.hItem = found->second.handle;
        item.pszText = text.data();
        item.iImage = item.iSelectedImage = I_IMAGECALLBACK;
        ::SendMessageW(m_window, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
      }
      ::InvalidateRect(m_window, nullptr, TRUE);
      break;
    case TreeChange::Expansion:
      if (HTREEITEM item = Reveal(node)) {
        if (node->Expanded()) FillChildren(node);
        ::SendMessageW(m_window, TVM_EXPAND, node->Expanded() ? TVE_EXPAND : TVE_COLLAPSE,
                       reinterpret_cast<LPARAM>(item));
      }
      break;
    case TreeChange::Selection:
      SelectModelSelection();
      break;
  }
}

bool TreeViewSync::Notify(const NMHDR& header, LRESULT& result) {
  if (header.hwndFrom != m_window) return false;
  result = 0;
  switch (header.code) {
    case TVN_GETDISPINFOW: {
      // Only pictures are given by callback: each item holds its text.
      auto& info = const_cast<NMTVDISPINFOW&>(reinterpret_cast<const NMTVDISPINFOW&>(header));
      if ((info.item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) != 0) ShowImage(info.item);
      return true;
    }
    case TVN_BEGINLABELEDITW: {
      // F2 or a slow second click: the form decides, and nonzero refuses the edit.
      const auto& info = reinterpret_cast<const NMTVDISPINFOW&>(header);
      result = m_view.CanEdit(NodeOf(info.item.lParam)) ? FALSE : TRUE;
      return true;
    }
    case TVN_ITEMEXPANDINGW: {
      const auto& info = reinterpret_cast<const NMTREEVIEWW&>(header);
      // A long group opens with its first part; the rest follows a part at a time, so that the
      // window answers between them.
      if ((info.action & TVE_EXPAND) != 0) FillChildren(NodeOf(info.itemNew.lParam), kFillPart);
      return true;
    }
    case TVN_ITEMEXPANDEDW: {
      const auto& info = reinterpret_cast<const NMTREEVIEWW&>(header);
      if (!m_syncing) {
        m_view.Items.ExpandedByView(NodeOf(info.itemNew.lParam), (info.action & TVE_EXPAND) != 0);
      }
      return true;
    }
    case TVN_SELCHANGEDW: {
      const auto& info = reinterpret_cast<const NMTREEVIEWW&>(header);
      if (!m_syncing) {
        m_view.Items.SelectedByView(info.itemNew.hItem != nullptr ? NodeOf(info.itemNew.lParam)
                                                                  : nullptr);
      }
      return true;
    }
    default:
      return false;
  }
}

void TreeViewSync::ShowImage(TVITEMW& item) {
  const TreeNode* node = NodeOf(item.lParam);
  std::optional<ShellImage> image;
  if (m_view.Images != nullptr && m_view.ImageKey) {
    // Only a node with children opens: an entry's state is not asked as each row draws.
    const bool expanded = node->HasChildren() &&
                          (::SendMessageW(m_window, TVM_GETITEMSTATE,
                                          reinterpret_cast<WPARAM>(item.hItem), TVIS_EXPANDED) &
                           TVIS_EXPANDED) != 0;
    image = m_view.Images->Find(m_view.ImageKey(*node, expanded));
  }
  // Until its picture comes, the first of the list (the shell's plain document) keeps its place.
  item.iImage = item.iSelectedImage = image ? image->index : 0;
  // A node without children keeps its picture, and gives it to whoever reads the item; one
  // with children changes it as it opens and closes.
  if (image && !node->HasChildren()) item.mask |= TVIF_DI_SETITEM;
  // Pictures known before the control was made: it takes the list after this drawing.
  if (image && !m_imagesShown) TakeImagesLater();
}

void TreeViewSync::TakeImagesLater() {
  if (!m_imagesPosted) m_imagesPosted = ::PostMessageW(m_window, kTreeImagesReady, 0, 0) != FALSE;
}

void TreeViewSync::ImagesArrived() {
  if (!m_imagesShown) {
    // The shell's own list, made by the looking-up thread by now; the tree never frees it.
    m_imagesShown = true;
    ::SendMessageW(m_window, TVM_SETIMAGELIST, TVSIL_NORMAL,
                   reinterpret_cast<LPARAM>(SystemSmallImages()));
  }
  ::InvalidateRect(m_window, nullptr, FALSE);
}

POINT TreeViewSync::SelectedPoint() const {
  // With no selection, or when the selected row is not displayed, the point stays at the client
  // area's top left corner.
  POINT point{0, 0};
  auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(m_window, TVM_GETNEXTITEM, TVGN_CARET, 0));
  RECT rect{};
  std::memcpy(&rect, &item, sizeof(item));  // the item goes in, its rectangle comes out
  if (item != nullptr &&
      ::SendMessageW(m_window, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect))) {
    point = {rect.left, rect.bottom};
  }
  ::ClientToScreen(m_window, &point);
  return point;
}

namespace {

HTREEITEM ItemAt(HWND tree, POINT point) {
  TVHITTESTINFO hit{};
  hit.pt = point;
  return reinterpret_cast<HTREEITEM>(
      ::SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

constexpr wchar_t kDragImageClass[] = L"LaunchorDragImage";

// The dragged node's label, drawn in the selection's colours; the window is see-through to the
// pointer and half transparent where the system composes windows.
LRESULT CALLBACK DragImageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST) return HTTRANSPARENT;
  if (message != WM_PAINT) return ::DefWindowProcW(window, message, wParam, lParam);
  PAINTSTRUCT paint{};
  HDC dc = ::BeginPaint(window, &paint);
  RECT rect{};
  ::GetClientRect(window, &rect);
  ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_HIGHLIGHT));
  // Holds the 259 units that BeginDragImage allows for the label, plus the terminator.
  wchar_t text[260] = {};
  ::GetWindowTextW(window, text, static_cast<int>(std::size(text)));
  // BeginDragImage stores the tree's font handle in the user data before it shows the window. The
  // font is only borrowed, so it is not deleted here.
  HGDIOBJ old =
      ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::GetWindowLongPtrW(window, GWLP_USERDATA)));
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
  ::DrawTextW(dc, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  ::SelectObject(dc, old);
  ::EndPaint(window, &paint);
  return 0;
}

constexpr DWORD kHoverExpandMs = 800;

}  // namespace

TreeNode* TreeViewSync::NodeAt(POINT point) const {
  HTREEITEM item = ItemAt(m_window, point);
  if (item == nullptr) return nullptr;
  TVITEMW query{};
  query.mask = TVIF_PARAM;
  query.hItem = item;
  if (!::SendMessageW(m_window, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query))) return nullptr;
  return NodeOf(query.lParam);
}

void TreeViewSync::BeginDragImage(POINT press) {
  // Reset before the early returns: a drag goes on without an image when none can be made, and
  // must not inherit the last one's state.
  m_hoverItem = nullptr;
  m_dragAccept = false;
  HTREEITEM item = ItemAt(m_window, press);
  if (item == nullptr) return;
  RECT rect{};
  std::memcpy(&rect, &item, sizeof(item));  // the item goes in, its rectangle comes out
  if (!::SendMessageW(m_window, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect))) return;
  TVITEMW query{};
  query.mask = TVIF_PARAM;
  query.hItem = item;
  ::SendMessageW(m_window, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
  static const ATOM registered = RegisterOwnClass(kDragImageClass, DragImageProcedure);
  if (registered == 0) return;
  // Keeps the label under the same spot of the pointer. A press at (50, 45) on a label starting at
  // (40, 40) gives (10, 5); a pointer at (100, 205) then puts the image at (90, 200), still in
  // client coordinates.
  m_dragOffset = {press.x - rect.left, press.y - rect.top};
  POINT at{rect.left, rect.top};
  ::ClientToScreen(m_window, &at);
  m_dragImage = ::CreateWindowExW(
      WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
      kDragImageClass, FirstUnits(Wide(NodeOf(query.lParam)->Text()), 259).c_str(), WS_POPUP, at.x,
      at.y, rect.right - rect.left, rect.bottom - rect.top, m_window, nullptr,
      ::GetModuleHandleW(nullptr), nullptr);
  if (m_dragImage == nullptr) return;
  ::SetWindowLongPtrW(m_dragImage, GWLP_USERDATA, ::SendMessageW(m_window, WM_GETFONT, 0, 0));
  ::SetLayeredWindowAttributes(m_dragImage, 0, 176, LWA_ALPHA);
  ::ShowWindow(m_dragImage, SW_SHOWNOACTIVATE);
}

void TreeViewSync::MoveDragImage(POINT point, bool accept) {
  m_dragAccept = accept;
  HTREEITEM target = accept ? ItemAt(m_window, point) : nullptr;
  const auto current =
      reinterpret_cast<HTREEITEM>(::SendMessageW(m_window, TVM_GETNEXTITEM, TVGN_DROPHILITE, 0));
  // Only a change of row is sent, which spares the control needless repaints on every move. The
  // drop highlight is separate from the selection.
  if (target != current) {
    ::SendMessageW(m_window, TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(target));
  }
  if (m_dragImage != nullptr) {
    POINT at{point.x - m_dragOffset.x, point.y - m_dragOffset.y};
    ::ClientToScreen(m_window, &at);
    ::SetWindowPos(m_dragImage, nullptr, at.x, at.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ::SetCursor(::LoadCursorW(nullptr, accept ? IDC_ARROW : IDC_NO));
}

void TreeViewSync::DragTick(POINT point) {
  RECT client{};
  ::GetClientRect(m_window, &client);
  const auto edge = static_cast<int>(::SendMessageW(m_window, TVM_GETITEMHEIGHT, 0, 0));
  // SB_LINEUP is 0, so "no scrolling" needs a negative value.
  int scroll = -1;
  // The edge zone is one row high. With 20-pixel rows and a client height of 300, y below 20
  // scrolls up and y from 280 scrolls down, also beyond the window. In a very low window where
  // both hold, down wins.
  if (point.y < client.top + edge) scroll = SB_LINEUP;
  if (point.y >= client.bottom - edge) scroll = SB_LINEDOWN;
  HTREEITEM item = ItemAt(m_window, point);
  bool expand = false;
  if (item != m_hoverItem) {
    m_hoverItem = item;
    // Only the unsigned difference of ticks is used, so the counter may wrap: from 0xFFFFFF00 to
    // 544 is still 800 ms.
    m_hoverSince = ::GetTickCount();
  } else if (item != nullptr && ::GetTickCount() - m_hoverSince >= kHoverExpandMs) {
    const auto state =
        ::SendMessageW(m_window, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED);
    TVITEMW query{};
    query.mask = TVIF_CHILDREN;
    query.hItem = item;
    ::SendMessageW(m_window, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
    // cChildren was set by Insert from the model, so a node not yet filled counts too. Its first
    // expansion makes the control send TVN_ITEMEXPANDINGW, where Notify inserts the children.
    expand = (state & TVIS_EXPANDED) == 0 && query.cChildren != 0;
    m_hoverSince = ::GetTickCount();  // once per hover
  }
  if (scroll < 0 && !expand) return;
  if (scroll >= 0) ::SendMessageW(m_window, WM_VSCROLL, MAKEWPARAM(scroll, 0), 0);
  if (expand) ::SendMessageW(m_window, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
  MoveDragImage(point, m_dragAccept);  // the row under the pointer may be another one now
}

void TreeViewSync::EndDragImage() {
  // The image may be missing, but the highlight and the hover row are cleared in either case.
  if (m_dragImage != nullptr) {
    ::DestroyWindow(m_dragImage);
    m_dragImage = nullptr;
  }
  ::SendMessageW(m_window, TVM_SELECTITEM, TVGN_DROPHILITE, 0);
  m_hoverItem = nullptr;
}

}  // namespace launchor::win32
