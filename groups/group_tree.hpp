#pragma once

#include <cstddef>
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

  void SetText(TreeNode* node, std::string text) { node->m_text = std::move(text); }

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

  void Expand(TreeNode* node) { node->m_expanded = true; }
  void Collapse(TreeNode* node) { node->m_expanded = false; }

  TreeNode* Selected() const { return m_selected; }
  void SetSelected(TreeNode* node) { m_selected = node; }

  // Nestable: the view is not redrawn while an update is open.
  void BeginUpdate() { ++m_updates; }
  void EndUpdate() {
    if (m_updates > 0) --m_updates;
  }
  bool Updating() const { return m_updates > 0; }

  // The first level-0 node whose text equals the name with only a to z folded; null if none.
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

  TreeNode* m_first = nullptr;
  TreeNode* m_last = nullptr;
  TreeNode* m_selected = nullptr;
  std::size_t m_count = 0;
  int m_updates = 0;
};

}  // namespace launchor
