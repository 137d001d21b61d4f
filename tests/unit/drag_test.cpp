#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/form_fixture.hpp"
#include "groups/tree_file.hpp"

namespace launchor {
namespace {

using fakes::FakeControlHost;
using fakes::FormFixture;
using fakes::StartInteractive;

// The node at a path of texts: "Work/Chess".
TreeNode* Find(GroupTree& tree, const std::string& path) {
  TreeNode* node = nullptr;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string text = path.substr(start, end - start);
    node = node == nullptr ? tree.First() : node->FirstChild();
    while (node != nullptr && node->Text() != text) node = node->NextSibling();
    if (node == nullptr) return nullptr;
    start = end + 1;
  }
  return node;
}

std::vector<std::string> ExpandedTexts(const GroupTree& tree) {
  std::vector<std::string> texts;
  tree.Walk([&](const TreeNode& node, std::size_t) {
    if (node.Expanded()) texts.push_back(node.Text());
  });
  return texts;
}

enum class Gesture {
  Drop,            // pressed on a node, moved past the threshold, released on the target
  PlainClick,      // pressed and released without moving
  SmallMove,       // moved less than the threshold
  Cancelled,       // moved, then Esc
  ReleasedOutside  // moved, then released outside the tree view
};

constexpr int kX = 30;

// One gesture of the left button in the tree, as the host reports it.
void Perform(FormFixture& f, const std::string& from, const std::string& to, Gesture gesture) {
  TreeView& view = f.form.GroupTreeView;
  const int y = FakeControlHost::RowOf(view, Find(view.Items, from));
  // The target row, or the empty space below the last row.
  const int toY = to.empty() ? 40 * FakeControlHost::kRowHeight
                             : FakeControlHost::RowOf(view, Find(view.Items, to));
  view.MouseDown(MouseButton::Left, 0, kX, y);
  switch (gesture) {
    case Gesture::PlainClick:
      view.DragRelease(kX, y, true);
      break;
    case Gesture::SmallMove:
      view.DragMove(kX + kDragThreshold - 1, y + kDragThreshold - 1, true);
      view.DragRelease(kX + kDragThreshold - 1, y + kDragThreshold - 1, true);
      break;
    case Gesture::Drop:
    case Gesture::Cancelled:
    case Gesture::ReleasedOutside:
      view.DragMove(kX, y + kDragThreshold, true);  // the drag begins
      view.DragMove(kX, toY, true);
      if (gesture == Gesture::Cancelled) {
        view.CancelDrag();
      } else {
        view.DragRelease(kX, toY, gesture == Gesture::Drop);
      }
      break;
  }
}

TEST(Drag, EveryRowOfTheDropTable) {
  const std::string tree =
      "Work\r\n\tEditor\r\n\tBrowser\r\n\tChess\r\nPlay\r\n\tGame\r\nMail\r\n\tm\r\n";
  struct Case {
    const char* name;
    std::string from, to;  // to empty: the empty space below the rows
    Gesture gesture;
    std::string after;  // empty: unchanged
    std::vector<std::string> expanded;
    bool modified;
  } cases[] = {
      {"entry before another of its group",
       "Work/Chess",
       "Work/Editor",
       Gesture::Drop,
       "Work\r\n\tChess\r\n\tEditor\r\n\tBrowser\r\nPlay\r\n\tGame\r\nMail\r\n\tm\r\n",
       {"Work", "Mail"},
       true},
      {"entry before a later one of its group",
       "Work/Editor",
       "Work/Chess",
       Gesture::Drop,
       "Work\r\n\tBrowser\r\n\tEditor\r\n\tChess\r\nPlay\r\n\tGame\r\nMail\r\n\tm\r\n",
       {"Work", "Mail"},
       true},
      {"entry onto its own group: last",
       "Work/Browser",
       "Work",
       Gesture::Drop,
       "Work\r\n\tEditor\r\n\tChess\r\n\tBrowser\r\nPlay\r\n\tGame\r\nMail\r\n\tm\r\n",
       {"Work", "Mail"},
       true},
      {"entry onto itself",
       "Work/Editor",
       "Work/Editor",
       Gesture::Drop,
       "",
       {"Work", "Mail"},
       true},
      {"entry onto another group",
       "Work/Editor",
       "Play",
       Gesture::Drop,
       "Work\r\n\tBrowser\r\n\tChess\r\nPlay\r\n\tGame\r\n\tEditor\r\nMail\r\n\tm\r\n",
       {"Work", "Play", "Mail"},
       true},
      {"entry onto an entry of another group: last there",
       "Work/Chess",
       "Mail/m",
       Gesture::Drop,
       "Work\r\n\tEditor\r\n\tBrowser\r\nPlay\r\n\tGame\r\nMail\r\n\tm\r\n\tChess\r\n",
       {"Work", "Mail"},
       true},
      {"group before another group",
       "Mail",
       "Work",
       Gesture::Drop,
       "Mail\r\n\tm\r\nWork\r\n\tEditor\r\n\tBrowser\r\n\tChess\r\nPlay\r\n\tGame\r\n",
       {"Work"},
       true},
      {"group onto an entry of another group",
       "Play",
       "Work/Editor",
       Gesture::Drop,
       "Play\r\n\tGame\r\nWork\r\n\tEditor\r\n\tBrowser\r\n\tChess\r\nMail\r\n\tm\r\n",
       {"Work", "Mail"},
       true},
      {"group onto itself", "Play", "Play", Gesture::Drop, "", {"Work", "Play", "Mail"}, true},
      {"group onto its own entry", "Mail", "Mail/m", Gesture::Drop, "", {"Work", "Mail"}, true},
      {"the first group never moves", "Work", "Mail", Gesture::Drop, "", {"Work", "Mail"}, false},
      {"empty space", "Work/Chess", "", Gesture::Drop, "", {"Work", "Mail"}, false},
      {"a plain click",
       "Work/Chess",
       "Work/Chess",
       Gesture::PlainClick,
       "",
       {"Work", "Mail"},
       false},
      {"less than the threshold",
       "Work/Chess",
       "Work/Chess",
       Gesture::SmallMove,
       "",
       {"Work", "Mail"},
       false},
      {"cancelled", "Work/Chess", "Work/Editor", Gesture::Cancelled, "", {"Work", "Mail"}, false},
      {"released outside the tree",
       "Work/Chess",
       "Work/Editor",
       Gesture::ReleasedOutside,
       "",
       {"Work", "Mail"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    StartInteractive(f, tree, "-m");
    GroupTree& items = f.form.GroupTreeView.Items;
    items.Expand(Find(items, "Work"));
    items.Expand(Find(items, "Mail"));
    TreeNode* dragged = Find(items, c.from);
    items.SetSelected(dragged);
    Perform(f, c.from, c.to, c.gesture);
    EXPECT_EQ(TreeText(items), c.after.empty() ? tree : c.after);
    EXPECT_EQ(ExpandedTexts(items), c.expanded);
    EXPECT_EQ(f.Program().Modified(), c.modified);
    EXPECT_EQ(items.Selected(), dragged);  // the moved node stays selected
    EXPECT_FALSE(f.form.GroupTreeView.Dragging());
  }
}

TEST(Drag, AGroupMovedFirstIsTheOneThatNoLongerMoves) {
  FormFixture f;
  StartInteractive(f, "Work\r\n\tw\r\nPlay\r\nMail\r\n\tm\r\n", "-m");
  GroupTree& items = f.form.GroupTreeView.Items;
  items.Expand(Find(items, "Mail"));
  Perform(f, "Mail", "Work", Gesture::Drop);
  EXPECT_EQ(TreeText(items), "Mail\r\n\tm\r\nWork\r\n\tw\r\nPlay\r\n");
  EXPECT_FALSE(Find(items, "Mail")->Expanded());  // a moved group shows collapsed
  EXPECT_TRUE(Find(items, "Work")->Expanded());
  f.Program().SaveChanges();
  Perform(f, "Mail", "Play", Gesture::Drop);  // Mail is first now
  EXPECT_EQ(TreeText(items), "Mail\r\n\tm\r\nWork\r\n\tw\r\nPlay\r\n");
  EXPECT_FALSE(f.Program().Modified());
  Perform(f, "Play", "Mail", Gesture::Drop);  // others still go before it
  EXPECT_EQ(TreeText(items), "Play\r\nMail\r\n\tm\r\nWork\r\n\tw\r\n");
}

// In a tree with deeper nodes, a deeper node's parent is taken one level up only; a group stays
// a group, before the group that the node it was dropped on lies in.
TEST(Drag, DeeperNodesMoveOneLevelUpOnlyAndAGroupStaysAGroup) {
  struct Case {
    std::string from, to, after;
  } cases[] = {
      {"W/a/d1", "B/b/d2", "W\r\n\ta\r\nB\r\n\tb\r\n\t\td2\r\n\t\td1\r\n"},
      {"B", "W/a/d1", "B\r\n\tb\r\n\t\td2\r\nW\r\n\ta\r\n\t\td1\r\n"},
      {"B", "B/b/d2", "W\r\n\ta\r\n\t\td1\r\nB\r\n\tb\r\n\t\td2\r\n"},
      // Onto its own parent, a deeper node goes up into that parent's parent.
      {"W/a/d1", "W/a", "W\r\n\ta\r\n\td1\r\nB\r\n\tb\r\n\t\td2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " onto " + c.to);
    FormFixture f;
    StartInteractive(f, "W\r\n\ta\r\n\t\td1\r\nB\r\n\tb\r\n\t\td2\r\n", "-m");
    GroupTree& items = f.form.GroupTreeView.Items;
    for (const char* path : {"W", "W/a", "B", "B/b"}) items.Expand(Find(items, path));
    Perform(f, c.from, c.to, Gesture::Drop);
    EXPECT_EQ(TreeText(items), c.after);
    GroupTree loaded;
    LoadTreeText(loaded, TreeText(items));
    EXPECT_EQ(TreeText(loaded), c.after);
  }
}

TEST(Drag, OnlyTheTreesOwnDragIsAcceptedAndOnlyTheLeftButtonStartsOne) {
  FormFixture f;
  StartInteractive(f, "Work\r\n\tw\r\nPlay\r\n", "-m");
  TreeView& view = f.form.GroupTreeView;
  for (const int y : {0, 1000}) {  // on a node, on empty space
    bool accept = false;
    view.OnDragOver(&view, &view, 5, y, DragMotion::Move, accept);
    EXPECT_TRUE(accept);
    view.OnDragOver(&view, &f.form.MenuButton, 5, y, DragMotion::Move, accept);
    EXPECT_FALSE(accept);
  }
  view.MouseDown(MouseButton::Left, 0, kX, FakeControlHost::RowOf(view, view.Items.First()));
  EXPECT_EQ(f.form.DragNode(), view.Items.First());
  EXPECT_TRUE(view.DragWaiting());
  view.DragRelease(kX, 0, true);
  // The right button leaves DragNode alone and starts nothing; a press on no node clears it.
  view.MouseDown(MouseButton::Right, 0, kX, FakeControlHost::kRowHeight);
  EXPECT_EQ(f.form.DragNode(), view.Items.First());
  EXPECT_FALSE(view.DragWaiting());
  view.MouseDown(MouseButton::Left, 0, kX, 1000);
  EXPECT_EQ(f.form.DragNode(), nullptr);
  EXPECT_FALSE(view.DragWaiting());
}

}  // namespace
}  // namespace launchor
