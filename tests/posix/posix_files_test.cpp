// The tree file's save on a real disk, with real faults: a read-only file, a read-only folder and
// a file system that fills up part-way through the save.
#include <dirent.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "common/failed_save.hpp"
#include "groups/tree_file.hpp"
#include "platform/posix/posix_files.hpp"

namespace launchor {
namespace {

// The set sorts the names, so a comparison doesn't depend on the order in which the directory
// iterator yields them.
std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Binary mode keeps each \r\n as it is on disk. A file that can't be opened reads as an empty
// string.
std::string Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The folder goes in as a callable, so it is listed when the shared check asks, not once
// beforehand.
void ExpectFailedSave(const std::string& folder, const std::string& message) {
  posix::FileSystem files;
  testing::ExpectFailedSave(files, folder + "/Launchor.LNR", message,
                            [&] { return FilesIn(folder); });
}

// Gives an empty string, on which the tests skip, when the variable is unset or the folder holds
// no Launchor.LNR. The tree file must be there beforehand, since no test here puts it there.
std::string FaultFolder(const char* name) {
  const char* faults = std::getenv("LAUNCHOR_FAULTS");
  if (faults == nullptr) return "";
  const std::string folder = std::string(faults) + "/" + name;
  return std::filesystem::exists(folder + "/Launchor.LNR") ? folder : "";
}

class PosixTreeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/launchor-test-XXXXXX";
    // mkdtemp writes the folder's name over the X's, so the template must be a writable array.
    ASSERT_NE(::mkdtemp(name), nullptr);
    m_folder = name;
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }
  std::string m_folder;
};

TEST_F(PosixTreeFile, SaveSwapsTheNewFileInAndLeavesNothingBehind) {
  posix::FileSystem files;
  GroupTree tree;
  LoadTreeText(tree, "Work\n\tEditor\n\t\tdeep\nPlay\n");
  for (int round = 0; round < 2; ++round) {  // without and with an old file
    SaveTreeFile(tree, files, m_folder + "/Launchor.LNR");
    EXPECT_EQ(Read(m_folder + "/Launchor.LNR"), "Work\r\n\tEditor\r\n\t\tdeep\r\nPlay\r\n");
    // A temporary file left by the save would show up here as a second name.
    EXPECT_EQ(FilesIn(m_folder), std::set<std::string>{"Launchor.LNR"});
  }
  GroupTree again;
  LoadTreeFile(again, files, m_folder + "/Launchor.LNR");
  EXPECT_EQ(TreeText(again), TreeText(tree));
}

// On POSIX a rename over a file needs write permission on the folder, not on the file, so the
// file's mode alone would not stop a swap.
TEST_F(PosixTreeFile, ReadOnlyFileIsNeverReplaced) {
  std::ofstream(m_folder + "/Launchor.LNR", std::ios::binary) << testing::kOldTree;
  ::chmod((m_folder + "/Launchor.LNR").c_str(), 0444);
  ExpectFailedSave(m_folder, "Cannot create file " + m_folder + "/Launchor.LNR");
}

TEST(PosixFaults, ReadOnlyFolder) {
  const std::string folder = FaultFolder("readonly");
  if (folder.empty()) GTEST_SKIP() << "no read-only file system was mounted (mounting needs root)";
  ExpectFailedSave(folder, "Cannot create file " + folder + "/Launchor.LNR");
}

TEST(PosixFaults, DiskFillingUpPartWayThroughTheSave) {
  const std::string folder = FaultFolder("full");
  if (folder.empty()) GTEST_SKIP() << "no small file system was mounted (mounting needs root)";
  // Unlike the read-only cases, the failure expected here comes while writing, not on creating the
  // file.
  ExpectFailedSave(folder, "Stream write error");
}

}  // namespace
}  // namespace launchor
