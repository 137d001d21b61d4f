#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "common/failed_save.hpp"
#include "groups/tree_file.hpp"
#include "platform/exceptions.hpp"
#include "platform/win32/win32_platform.hpp"
#include "win32/test_folder.hpp"

namespace launchor::testing {
namespace {

void ExpectFailedSave(const std::string& folder, const std::string& message) {
  win32::FileSystem files;
  testing::ExpectFailedSave(files, folder + "\\Launchor.LNR", message,
                            [&] { return FilesIn(folder); });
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
  folder.Write("Launchor.LNR", kOldTree);
  ::SetFileAttributesA((folder / "Launchor.LNR").c_str(), FILE_ATTRIBUTE_READONLY);
  ExpectFailedSave(folder.Path(), "Cannot create file " + (folder / "Launchor.LNR"));
}

TEST(Win32TreeFile, FileHeldOpenWithoutSharingIsNeverReplaced) {
  TestFolder folder;
  folder.Write("Launchor.LNR", kOldTree);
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
  EXPECT_EQ(folder.Read("Launchor.LNR"), kOldTree);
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
