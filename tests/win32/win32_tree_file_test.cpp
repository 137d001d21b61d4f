#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "groups/tree_file.hpp"
#include "platform/exceptions.hpp"
#include "platform/win32/win32_platform.hpp"
#include "win32/test_folder.hpp"

namespace launchor::testing {
namespace {

const std::string kOld = "Old\r\n\tentry\r\n";

// A tree large enough to fill a nearly full disk part-way through its save.
void FillTree(GroupTree& tree) {
  for (int group = 0; group < 200; ++group) {
    TreeNode* node = tree.AddChild(nullptr, "Group " + std::to_string(group));
    for (int entry = 0; entry < 10; ++entry) {
      tree.AddChild(node,
                    "C:\\Program Files\\Some Program\\program.exe [P] " + std::string(40, 'x'));
    }
  }
}

// Saves over folder\Launchor.LNR and checks that the save failed with the message, that the old
// file is as it was byte for byte, that Modified stays set and no temporary file is left.
void ExpectFailedSave(const std::string& folder, const std::string& message) {
  win32::FileSystem files;
  const std::string path = folder + "\\Launchor.LNR";
  std::string before;
  ASSERT_TRUE(files.ReadFile(path, before));
  const std::set<std::string> namesBefore = FilesIn(folder);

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
  EXPECT_EQ(FilesIn(folder), namesBefore);
}

std::string FaultFolder(const char* name) {
  const char* faults = std::getenv("LAUNCHOR_FAULTS");
  if (faults == nullptr) return "";
  const std::string folder = std::string(faults) + "\\" + name;
  return ::GetFileAttributesA((folder + "\\Launchor.LNR").c_str()) != INVALID_FILE_ATTRIBUTES
             ? folder
             : "";
}

TEST(Win32TreeFile, SaveSwapsTheNewFileInAndLeavesNothingBehind) {
  TestFolder folder;
  win32::FileSystem files;
  GroupTree tree;
  LoadTreeText(tree, "Work\n\tEditor\n\t\tdeep\nPlay\n");
  for (bool exists : {false, true}) {
    SaveTreeFile(tree, files, folder / "Launchor.LNR");
    EXPECT_EQ(folder.Read("Launchor.LNR"), "Work\r\n\tEditor\r\n\t\tdeep\r\nPlay\r\n") << exists;
    EXPECT_EQ(folder.Files(), std::set<std::string>{"Launchor.LNR"});
  }
}

TEST(Win32TreeFile, ReadOnlyFileIsNeverReplaced) {
  TestFolder folder;
  folder.Write("Launchor.LNR", kOld);
  ::SetFileAttributesA((folder / "Launchor.LNR").c_str(), FILE_ATTRIBUTE_READONLY);
  ExpectFailedSave(folder.Path(), "Cannot create file " + (folder / "Launchor.LNR"));
}

TEST(Win32TreeFile, FileHeldOpenWithoutSharingIsNeverReplaced) {
  TestFolder folder;
  folder.Write("Launchor.LNR", kOld);
  HANDLE held = ::CreateFileA((folder / "Launchor.LNR").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // Reading it back needs the file: check through the saved copy of its content instead.
  win32::FileSystem files;
  GroupTree tree;
  FillTree(tree);
  bool modified = true;
  EXPECT_THROW(SaveTreeByRule(tree, files, folder / "Launchor.LNR", "C:\\L.exe", modified),
               EFCreateError);
  EXPECT_TRUE(modified);
  ::CloseHandle(held);
  EXPECT_EQ(folder.Read("Launchor.LNR"), kOld);
  EXPECT_EQ(folder.Files(), std::set<std::string>{"Launchor.LNR"});
}

TEST(Win32TreeFile, ReadOnlyFolder) {
  const std::string folder = FaultFolder("readonly");
  if (folder.empty()) GTEST_SKIP() << "no read-only file system was mounted (mounting needs root)";
  ExpectFailedSave(folder, "Cannot create file " + folder + "\\Launchor.LNR");
}

TEST(Win32TreeFile, DiskFillingUpPartWayThroughTheSave) {
  const std::string folder = FaultFolder("full");
  if (folder.empty()) GTEST_SKIP() << "no small file system was mounted (mounting needs root)";
  ExpectFailedSave(folder, "Stream write error");
}

}  // namespace
}  // namespace launchor::testing
