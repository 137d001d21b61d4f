#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The group tree: the program's only model. Level-0 nodes are groups, level-1 nodes their
// entries; deeper nodes come only from a hand-edited tree file. The tree view in the window shows
// this model and keeps no copy of it.
namespace launchor {

class GroupTree;

class TreeNode {
 public:
  const std::string& Text() const { return m_text; }
  TreeNode* Parent() const { return m_parent; }
  TreeNode* FirstChild() const { return m_firstChild; }
  TreeNode* NextSibling() const { return m_next; }
  TreeNode* PrevSibling() const { return m_prev; }
  bool HasChildren() const { return m_firstChild != nullptr; }
  bool Expanded() const { return m_expanded; }
  // The number of ancestors.
  std::size_t Level() const;

 private:
  friend class GroupTree;
  explicit TreeNode(std::string text) : m_text(std::move(text)) {}

  std::string m_text;
  TreeNode* m_parent = nullptr;
  TreeNode* m_firstChild = nullptr;
  TreeNode* m_lastChild = nullptr;
  TreeNode* m_prev = nullptr;
  TreeNode* m_next = nullptr;
  bool m_expanded = false;
};

// What changed in a tree, for the view that shows it.
enum class TreeChange {
  Structure,  // nodes added, removed or moved: the whole tree
  Text,       // the node's text
  Expansion,  // the node was expanded or collapsed
  Selection,  // the selected node
};

enum class MoveMode {
  Before,     // the sibling just before the target
  LastChild,  // the target's last child
};

class GroupTree {
 public:
  GroupTree() = default;
  ~GroupTree();
  GroupTree(const GroupTree&) = delete;
  GroupTree& operator=(const GroupTree&) = delete;

  std::size_t Count() const { return m_count; }
  bool Empty() const { return m_first == nullptr; }
  TreeNode* First() const { return m_first; }
  // The next node in tree order: first child, else next sibling, else the next sibling of the
  // nearest ancestor that has one. Independent of expansion.
  static TreeNode* Next(const TreeNode* node);

  // The view's link to the model: told after every change. Changes inside an update are told
  // once, as one change of the structure, when the outermost update ends.
  std::function<void(TreeChange change, TreeNode* node)> OnChange;

  void SetText(TreeNode* node, std::string text) {
    node->m_text = std::move(text);
    Notify(TreeChange::Text, node);
  }

  // Appends as the last child of parent; as the last top-level node when parent is null.
  TreeNode* AddChild(TreeNode* parent, std::string text);
  // Appends as the last child of the node's parent (last top-level node for a top-level node).
  TreeNode* AddSibling(TreeNode* node, std::string text);
  TreeNode* InsertBefore(TreeNode* node, std::string text);
  // Removes the node with all its descendants.
  void Delete(TreeNode* node);
  void DeleteChildren(TreeNode* node);
  void Clear();
  // Moves a node with its descendants. A target inside the node's own subtree, or the node
  // itself as its own parent, moves nothing; before itself leaves it where it was. The old parent
  // left without children is collapsed, the new parent expanded, the moved node collapsed.
  void Move(TreeNode* node, TreeNode* target, MoveMode mode);

  void Expand(TreeNode* node) { SetExpanded(node, true); }
  void Collapse(TreeNode* node) { SetExpanded(node, false); }
  void SetExpanded(TreeNode* node, bool expanded) {
    if (node->m_expanded == expanded) return;
    node->m_expanded = expanded;
    Notify(TreeChange::Expansion, node);
  }

  TreeNode* Selected() const { return m_selected; }
  void SetSelected(TreeNode* node) {
    if (node == m_selected) return;
    m_selected = node;
    Notify(TreeChange::Selection, node);
  }
  // What the view reports of the user's own selection and expansion: the model follows without
  // telling the view back.
  void SelectedByView(TreeNode* node) { m_selected = node; }
  void ExpandedByView(TreeNode* node, bool expanded) { node->m_expanded = expanded; }

  // Nestable: the view is not redrawn while an update is open.
  void BeginUpdate() { ++m_updates; }
  void EndUpdate() {
    if (m_updates > 0 && --m_updates == 0 && m_changedInUpdate) {
      m_changedInUpdate = false;
      Notify(TreeChange::Structure, nullptr);
    }
  }
  bool Updating() const { return m_updates > 0; }

  // The first level-0 node that the name names (SameGroupName); null if none.
  TreeNode* FindGroup(std::string_view name) const;

  // Visits every node in tree order with its level, keeping the level as it goes: no climb to
  // the root for each node.
  template <class Visit>
  void Walk(Visit&& visit) const {
    std::size_t level = 0;
    for (const TreeNode* node = m_first; node != nullptr;) {
      visit(*node, level);
      if (node->m_firstChild != nullptr) {
        node = node->m_firstChild;
        ++level;
        continue;
      }
      while (node != nullptr && node->m_next == nullptr) {
        node = node->m_parent;
        if (node != nullptr) --level;
      }
      if (node != nullptr) node = node->m_next;
    }
  }

 private:
  void Link(TreeNode* node, TreeNode* parent, TreeNode* before);
  void Unlink(TreeNode* node);
  void Destroy(TreeNode* node);  // the node and its subtree, iteratively
  void Notify(TreeChange change, TreeNode* node) {
    if (m_updates > 0) {
      m_changedInUpdate = true;
    } else if (OnChange) {
      OnChange(change, node);
    }
  }

  TreeNode* m_first = nullptr;
  TreeNode* m_last = nullptr;
  TreeNode* m_selected = nullptr;
  std::size_t m_count = 0;
  int m_updates = 0;
  bool m_changedInUpdate = false;
};

// Whether a name names a group of that text: the one rule of the group run, -e, the tray menu,
// the shortcut keys and the logon runs. Both are trimmed and compared with only a to z folded.
// Trimmed, because the shortcuts file keeps a name without the blanks around it while the tree
// file keeps a group's trailing blanks ("Work "), and a name given on a command line is as typed:
// each of them must find the group the others find.
bool SameGroupName(std::string_view a, std::string_view b);

// One update of the view for as long as it lives.
class TreeUpdate {
 public:
  explicit TreeUpdate(GroupTree& tree) : m_tree(tree) { m_tree.BeginUpdate(); }
  ~TreeUpdate() { m_tree.EndUpdate(); }
  TreeUpdate(const TreeUpdate&) = delete;
  TreeUpdate& operator=(const TreeUpdate&) = delete;

 private:
  GroupTree& m_tree;
};

}  // namespace launchor
