#include "groups/group_tree.hpp"

#include "platform/text.hpp"

namespace launchor {

std::size_t TreeNode::Level() const {
  std::size_t level = 0;
  for (const TreeNode* up = m_parent; up != nullptr; up = up->m_parent) ++level;
  return level;
}

GroupTree::~GroupTree() {
  OnChange = nullptr;
  Clear();
}

TreeNode* GroupTree::Next(const TreeNode* node) {
  if (node->m_firstChild != nullptr) return node->m_firstChild;
  for (; node != nullptr; node = node->m_parent) {
    if (node->m_next != nullptr) return node->m_next;
  }
  return nullptr;
}

void GroupTree::Link(TreeNode* node, TreeNode* parent, TreeNode* before) {
  TreeNode*& first = parent != nullptr ? parent->m_firstChild : m_first;
  TreeNode*& last = parent != nullptr ? parent->m_lastChild : m_last;
  node->m_parent = parent;
  node->m_next = before;
  node->m_prev = before != nullptr ? before->m_prev : last;
  if (node->m_prev != nullptr) {
    node->m_prev->m_next = node;
  } else {
    first = node;
  }
  if (before != nullptr) {
    before->m_prev = node;
  } else {
    last = node;
  }
}

void GroupTree::Unlink(TreeNode* node) {
  TreeNode* parent = node->m_parent;
  TreeNode*& first = parent != nullptr ? parent->m_firstChild : m_first;
  TreeNode*& last = parent != nullptr ? parent->m_lastChild : m_last;
  if (node->m_prev != nullptr) {
    node->m_prev->m_next = node->m_next;
  } else {
    first = node->m_next;
  }
  if (node->m_next != nullptr) {
    node->m_next->m_prev = node->m_prev;
  } else {
    last = node->m_prev;
  }
  node->m_parent = node->m_prev = node->m_next = nullptr;
}

TreeNode* GroupTree::AddChild(TreeNode* parent, std::string text) {
  auto* node = new TreeNode(std::move(text));
  Link(node, parent, nullptr);
  ++m_count;
  Notify(TreeChange::Structure, nullptr);
  return node;
}

TreeNode* GroupTree::AddSibling(TreeNode* node, std::string text) {
  return AddChild(node != nullptr ? node->m_parent : nullptr, std::move(text));
}

TreeNode* GroupTree::InsertBefore(TreeNode* node, std::string text) {
  auto* inserted = new TreeNode(std::move(text));
  Link(inserted, node->m_parent, node);
  ++m_count;
  Notify(TreeChange::Structure, nullptr);
  return inserted;
}

void GroupTree::Destroy(TreeNode* node) {
  // Iterative: a hand-edited file can nest a hundred thousand levels deep.
  TreeNode* current = node;
  while (current != nullptr) {
    if (current->m_firstChild != nullptr) {
      current = current->m_firstChild;
      continue;
    }
    TreeNode* parent = current->m_parent;
    const bool last = current == node;
    if (m_selected == current) m_selected = nullptr;
    Unlink(current);
    delete current;
    --m_count;
    current = last ? nullptr : parent;
  }
}

void GroupTree::Delete(TreeNode* node) {
  Destroy(node);
  Notify(TreeChange::Structure, nullptr);
}

void GroupTree::DeleteChildren(TreeNode* node) {
  while (node->m_firstChild != nullptr) Destroy(node->m_firstChild);
  node->m_expanded = false;
  Notify(TreeChange::Structure, nullptr);
}

void GroupTree::Clear() {
  while (m_first != nullptr) Destroy(m_first);
  Notify(TreeChange::Structure, nullptr);
}

void GroupTree::Move(TreeNode* node, TreeNode* target, MoveMode mode) {
  if (node == target) return;  // before itself: where it was; its own child: refused
  for (const TreeNode* up = target; up != nullptr; up = up->m_parent) {
    if (up == node) return;  // into its own subtree
  }
  TreeNode* oldParent = node->m_parent;
  Unlink(node);
  TreeNode* newParent = mode == MoveMode::Before ? target->m_parent : target;
  Link(node, newParent, mode == MoveMode::Before ? target : nullptr);
  if (oldParent != nullptr && oldParent->m_firstChild == nullptr) oldParent->m_expanded = false;
  if (newParent != nullptr) newParent->m_expanded = true;
  node->m_expanded = false;
  Notify(TreeChange::Structure, nullptr);
}

TreeNode* GroupTree::FindGroup(std::string_view name) const {
  for (TreeNode* node = m_first; node != nullptr; node = node->m_next) {
    if (SameGroupName(node->m_text, name)) return node;
  }
  return nullptr;
}

namespace {
// Trims as Trim does, without a copy: the group run of a long tree file asks once a group.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}
}  // namespace

bool SameGroupName(std::string_view a, std::string_view b) {
  return SameText(Trimmed(a), Trimmed(b));
}

}  // namespace launchor
