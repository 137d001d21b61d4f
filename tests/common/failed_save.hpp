#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "groups/tree_file.hpp"
#include "platform/exceptions.hpp"
#include "platform/files.hpp"

namespace launchor::testing {

// What an old tree file holds before a save that must fail.
inline const std::string kOldTree = "Old\r\n\tentry\r\n";

// A tree large enough to fill a nearly full disk part-way through its save.
inline void FillTree(GroupTree& tree) {
  for (int group = 0; group < 200; ++group) {
    TreeNode* node = tree.AddChild(nullptr, "Group " + std::to_string(group));
    for (int entry = 0; entry < 10; ++entry) {
      tree.AddChild(node,
                    "C:\\Program Files\\Some Program\\program.exe [P] " + std::string(40, 'x'));
    }
  }
}

// Saves a large tree over the tree file and checks what a failed save must leave: the message,
// Modified still set, the old file byte for byte, and no file added to its folder.
inline void ExpectFailedSave(IFileSystem& files, const std::string& path,
                             const std::string& message,
                             const std::function<std::set<std::string>()>& listFolder) {
  std::string before;
  ASSERT_TRUE(files.ReadFile(path, before)) << path;
  const std::set<std::string> namesBefore = listFolder();
  GroupTree tree;
  FillTree(tree);
  bool modified = true;
  try {
    SaveTreeByRule(tree, files, path, "C:\\Launchor.exe", modified);
    ADD_FAILURE() << "the save did not fail";
  } catch (const EStreamError& error) {
    EXPECT_EQ(error.Message(), message);
  }
  EXPECT_TRUE(modified);
  std::string after;
  EXPECT_TRUE(files.ReadFile(path, after));
  EXPECT_EQ(after, before);
  EXPECT_EQ(listFolder(), namesBefore);
}

}  // namespace launchor::testing
