/*
 * Checks that SubstDrive turns a letter and a path into one DefineDrive call, recorded in the log,
 * and hands back whether that call succeeded.
 */
#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_platform.hpp"
#include "launch/subst_drive.hpp"

namespace launchor {
namespace {

using fakes::CallLog;
using fakes::FakeDosDevices;

// The path goes through untouched, with its trailing backslash, relative or empty, and the letter
// gets only a colon: no change of case, and even '1' is passed on.
TEST(SubstDrive, DefinesTheLetterAsThePathIsWritten) {
  struct Case {
    char letter;
    std::string path;
    std::string call;
  } cases[] = {
      {'Q', "C:\\Data", "DefineDrive [Q:] [C:\\Data]"},
      {'Q', "C:\\Data\\", "DefineDrive [Q:] [C:\\Data\\]"},
      {'q', "C:\\Data", "DefineDrive [q:] [C:\\Data]"},
      {'Q', "Data", "DefineDrive [Q:] [Data]"},
      {'Q', "", "DefineDrive [Q:] []"},
      {'1', "C:\\Data", "DefineDrive [1:] [C:\\Data]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter) + " and [" + c.path + "]");
    CallLog log;
    FakeDosDevices devices(log);
    EXPECT_TRUE(SubstDrive(devices, c.letter, c.path));
    // Comparing the whole log also shows that no other device call was made.
    EXPECT_EQ(log, CallLog{c.call});
  }
}

TEST(SubstDrive, RefusedDefinitionGivesFalse) {
  CallLog log;
  FakeDosDevices devices(log);
  devices.defineResult = false;
  EXPECT_FALSE(SubstDrive(devices, 'Q', "C:\\Data"));
}

}  // namespace
}  // namespace launchor
