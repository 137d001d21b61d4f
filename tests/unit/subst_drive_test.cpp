#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_platform.hpp"
#include "launch/subst_drive.hpp"

namespace launchor {
namespace {

using fakes::CallLog;
using fakes::FakeDosDevices;

constexpr std::uint32_t kDirectory = kFileAttributeDirectory;

struct SubstCase {
  char letter;
  std::string path;
  CallLog nt;
  CallLog older;  // with C:\ and C:\Data\ existing as directories, C:\File as a file
  bool olderResult;
};

const SubstCase kCases[] = {
    {'Q',
     "C:\\Data",
     {"DefineDosDevice [Q:] [C:\\Data]"},
     {"GetFileAttributes [C:\\]", "Vwin32CreateSubst 17 [C:\\]"},
     true},
    {'Q',
     "C:\\Data\\Projects",
     {"DefineDosDevice [Q:] [C:\\Data\\Projects]"},
     {"GetFileAttributes [C:\\Data\\]", "Vwin32CreateSubst 17 [C:\\Data\\]"},
     true},
    {'Q',
     "C:\\Data\\",
     {"DefineDosDevice [Q:] [C:\\Data\\]"},
     {"GetFileAttributes [C:\\]", "Vwin32CreateSubst 17 [C:\\]"},
     true},
    {'q',
     "C:\\Data",
     {"DefineDosDevice [q:] [C:\\Data]"},
     {"GetFileAttributes [C:\\]", "Vwin32CreateSubst 17 [C:\\]"},
     true},
    {'Q', "Data", {"DefineDosDevice [Q:] [Data]"}, {}, false},
    {'Q', "", {"DefineDosDevice [Q:] []"}, {}, false},
    {'1',
     "C:\\Data",
     {"DefineDosDevice [1:] [C:\\Data]"},
     {"GetFileAttributes [C:\\]", "Vwin32CreateSubst 241 [C:\\]"},
     true},
    // C:\ gives C: (the drop leaves C:, whose last separator is the colon), which does not exist.
    {'Z', "C:\\", {"DefineDosDevice [Z:] [C:\\]"}, {"GetFileAttributes [C:]"}, false},
    {'Q',
     "D:\\Missing\\x",
     {"DefineDosDevice [Q:] [D:\\Missing\\x]"},
     {"GetFileAttributes [D:\\Missing\\]"},
     false},
    {'Q',
     "C:\\File\\x",
     {"DefineDosDevice [Q:] [C:\\File\\x]"},
     {"GetFileAttributes [C:\\File\\]"},
     false},
};

TEST(SubstDrive, BothFamilies) {
  for (const SubstCase& c : kCases) {
    SCOPED_TRACE(std::string(1, c.letter) + " and [" + c.path + "]");
    CallLog ntLog;
    FakeDosDevices nt(ntLog);
    EXPECT_TRUE(SubstDrive(nt, c.letter, c.path));
    EXPECT_EQ(ntLog, c.nt);

    CallLog olderLog;
    FakeDosDevices older(olderLog);
    older.platformId = 1;  // the older family
    older.attributes = {{"C:\\", kDirectory}, {"C:\\Data\\", kDirectory}, {"C:\\File\\", 0x20}};
    EXPECT_EQ(SubstDrive(older, c.letter, c.path), c.olderResult);
    EXPECT_EQ(olderLog, c.older);
  }
}

TEST(SubstDrive, RefusedDefinitionGivesFalse) {
  CallLog log;
  FakeDosDevices nt(log);
  nt.defineResult = false;
  EXPECT_FALSE(SubstDrive(nt, 'Q', "C:\\Data"));
}

TEST(SubstDrive, OlderFamilyRules) {
  EXPECT_EQ(OlderFamilyDirectory("C:\\Data\\Projects\\"), "C:\\Data\\");
  EXPECT_EQ(OlderFamilyDirectory("C:\\"), "C:");
  EXPECT_EQ(OlderFamilyDirectory("\\"), "");
  EXPECT_EQ(OlderFamilyDirectory("C:\\Data\\\\"), "C:\\Data\\");
  EXPECT_EQ(OlderFamilyDriveNumber('A'), 1);
  EXPECT_EQ(OlderFamilyDriveNumber('a'), 1);
  EXPECT_EQ(OlderFamilyDriveNumber('Z'), 26);
  EXPECT_EQ(OlderFamilyDriveNumber('\xE9'), 0xE9 - 64);  // not a to z: not folded
  EXPECT_EQ(OlderFamilyDriveNumber('\0'), 192);
}

TEST(SubstDrive, OlderFamilyNeverOverrunsItsBuffer) {
  CallLog log;
  FakeDosDevices older(log);
  older.platformId = 0;
  const std::string longParent = "C:\\" + std::string(400, 'd') + "\\";
  older.attributes = {{longParent, kDirectory}};
  EXPECT_TRUE(SubstDrive(older, 'Q', longParent + "x"));
  EXPECT_EQ(log.back(), "Vwin32CreateSubst 17 [" + longParent.substr(0, 255) + "]");

  // A cut inside a character leaves the whole character out.
  const std::string cyrillic = "C:\\" + std::string(251, 'd') + "ж\\";
  older.attributes = {{cyrillic, kDirectory}};
  EXPECT_TRUE(SubstDrive(older, 'Q', cyrillic + "x"));
  EXPECT_EQ(log.back(), "Vwin32CreateSubst 17 [C:\\" + std::string(251, 'd') + "]");
}

}  // namespace
}  // namespace launchor
