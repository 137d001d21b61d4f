/*
 * Checks saving a group tree through the Win32 file layer. One test saves normally; the others
 * make the save fail with a read-only attribute, a child process that keeps the file open, or
 * folders prepared outside and found through LAUNCHOR_FAULTS. Tests that need such a folder skip
 * themselves when it is missing.
 */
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
#include "win32/child_process.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"

namespace launchor::testing {
namespace {

// Qualifying the inner call reaches the shared four-argument helper. It gets a callback, so the
// folder is listed at the moment the helper asks.
void ExpectFailedSave(const std::string& folder, const std::string& message) {
  win32::FileSystem files;
  testing::ExpectFailedSave(files, folder + "\\Launchor.LNR", message,
                            [&] { return FilesIn(folder); });
}

std::string FaultFolder(const char* name) {
  const char* faults = std::getenv("LAUNCHOR_FAULTS");
  if (faults == nullptr) return "";
  const std::string folder = std::string(faults) + "\\" + name;
  // The folder counts only if it already holds a tree file; an empty result makes the test skip.
  return ::GetFileAttributesA((folder + "\\Launchor.LNR").c_str()) != INVALID_FILE_ATTRIBUTES
             ? folder
             : "";
}

TEST(Win32TreeFile, SaveSwapsTheNewFileInAndLeavesNothingBehind) {
  TestFolder folder;
  win32::FileSystem files;
  GroupTree tree;
  LoadTreeText(tree, "Work\n\tEditor\n\t\tdeep\nPlay\n");
  // The first round creates the file, the second replaces it; the flag only labels a failure.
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

TEST(Win32TreeFile, FileAnotherProgramHoldsOpenIsNeverReplaced) {
  TestFolder folder;
  folder.Write("Launchor.LNR", kOldTree);
  folder.CopyBuilt("probe.exe");
  ::SetEnvironmentVariableA("LAUNCHOR_PROBE_LOG", (folder / "probe.log").c_str());
  ChildProcess holder;
  ASSERT_TRUE(holder.Start(
      "\"" + (folder / "probe.exe") + "\" sleep=60000 hold=" + (folder / "Launchor.LNR"),
      folder.Path()));
  // Without this wait the save could run before the probe has opened the file.
  ASSERT_TRUE(WaitUntil([&] {
    return folder.Read("probe.log").find("held ") != std::string::npos;
  })) << folder.Read("probe.log");
  win32::FileSystem files;
  GroupTree tree;
  FillTree(tree);
  // Set beforehand, so that the check below shows a failed save does not clear it.
  bool modified = true;
  EXPECT_THROW(SaveTreeByRule(tree, files, folder / "Launchor.LNR", "C:\\L.exe", modified),
               EFCreateError);
  EXPECT_TRUE(modified);
  holder.End();
  EXPECT_EQ(folder.Read("Launchor.LNR"), kOldTree);
  // The exact set also catches a temporary file left behind.
  EXPECT_EQ(folder.Files(), (std::set<std::string>{"Launchor.LNR", "probe.exe", "probe.log"}));
}

TEST(Win32TreeFile, ReadOnlyFolder) {
  const std::string folder = FaultFolder("readonly");
  if (folder.empty()) GTEST_SKIP() << "no read-only file system was mounted (mounting needs root)";
  ExpectFailedSave(folder, "Cannot create file " + folder + "\\Launchor.LNR");
}

TEST(Win32TreeFile, DiskFillingUpPartWayThroughTheSave) {
  const std::string folder = FaultFolder("full");
  if (folder.empty()) GTEST_SKIP() << "no small file system was mounted (mounting needs root)";
  // Here the error comes from a write, not from creating the file.
  ExpectFailedSave(folder, "Stream write error");
}

}  // namespace
}  // namespace launchor::testing
