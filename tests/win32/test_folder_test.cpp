#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "win32/test_folder.hpp"

namespace launchor::testing {
namespace {

// A folder left behind makes a later run in the same Wine environment fail, where small process
// ids come again: the tests' folder goes whole, with the folders and read-only files in it.
TEST(TestFolder, GoesWithEverythingInIt) {
  std::string path;
  {
    TestFolder folder;
    path = folder.Path();
    EXPECT_NE(path.find(' '), std::string::npos);
    ASSERT_TRUE(::CreateDirectoryA((folder / "many").c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryA((folder / "many\\deeper").c_str(), nullptr));
    for (const char* name : {"top.txt", "many\\inner.txt", "many\\deeper\\deepest.txt"}) {
      folder.Write(name, "x");
      ::SetFileAttributesA((folder / name).c_str(), FILE_ATTRIBUTE_READONLY);
    }
    TestFolder other;
    EXPECT_NE(other.Path(), path);
  }
  EXPECT_EQ(::GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
}

}  // namespace
}  // namespace launchor::testing
