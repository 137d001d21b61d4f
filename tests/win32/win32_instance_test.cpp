#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/win32/win32_platform.hpp"
#include "win32/shut_lock.hpp"
#include "win32/test_folder.hpp"

namespace launchor::testing {
namespace {

constexpr char kPlace[] = "\xC3\x89t\xC3\xA9 \xC7\x86 Tools";          // "Été ǆ Tools"
constexpr char kPlaceCapitals[] = "\xC3\x89T\xC3\x89 \xC7\x84 TOOLS";  // "ÉTÉ Ǆ TOOLS"

std::string ShortPath(const std::string& path) {
  wchar_t shortPath[MAX_PATH];
  const DWORD length = ::GetShortPathNameW(Wide(path).c_str(), shortPath, MAX_PATH);
  return length > 0 && length < MAX_PATH ? Utf8(shortPath) : std::string();
}

// Wine's Z: drive leads to the host's root, and through it to the C: drive again.
std::string HostRootPath(const std::string& path) {
  using UnixName = char*(CDECL*)(LPCWSTR);
  const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void (*)()>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  char* name = unixName != nullptr ? unixName(Wide(path).c_str()) : nullptr;
  if (name == nullptr) return {};
  std::string dosPath = std::string("Z:") + name;
  ::HeapFree(::GetProcessHeap(), 0, name);
  for (char& c : dosPath) {
    if (c == '/') c = '\\';
  }
  return dosPath;
}

TEST(Win32InstanceLock, AFileHasOneKeyHoweverItsPathIsWritten) {
  TestFolder folder;
  folder.MakeFolder(kPlace);
  const std::string home = folder / kPlace;
  win32::InstanceLock lock;
  // Before the file is there, and after: a program that made its tree file holds the same key.
  const std::string before = lock.FileKey(home + "\\Launchor.LNR");
  folder.Write(std::string(kPlace) + "\\Launchor.LNR", "Work\r\n");
  const std::string key = lock.FileKey(home + "\\Launchor.LNR");
  EXPECT_EQ(before, key);

  struct Case {
    const char* name;
    std::string path;  // empty: this system has no such path
  };
  const std::string shortFolder = ShortPath(home);
  const std::string hostRoot = HostRootPath(home);
  // A link to the folder, where the system lets this program make one (Wine 8 says it made it,
  // and makes nothing).
  const std::string link = folder / "link";
  const bool linked =
      ::CreateSymbolicLinkW(
          Wide(link).c_str(), Wide(home).c_str(),
          SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
      ::GetFileAttributesW(Wide(link + "\\Launchor.LNR").c_str()) != INVALID_FILE_ATTRIBUTES;
  const Case cases[] = {
      {"the name in other capitals", home + "\\LAUNCHOR.lnr"},
      {"the folder in capitals beyond ASCII", folder / kPlaceCapitals + "\\Launchor.LNR"},
      {"a relative step", home + "\\..\\" + kPlace + "\\Launchor.LNR"},
      {"forward slashes", folder.Path() + "/" + kPlace + "/Launchor.LNR"},
      {"the folder's short name", shortFolder.empty() ? "" : shortFolder + "\\Launchor.LNR"},
      {"the file's short name", ShortPath(home + "\\Launchor.LNR")},
      {"Wine's host root", hostRoot.empty() ? "" : hostRoot + "\\Launchor.LNR"},
      {"a symbolic link to the folder", linked ? link + "\\Launchor.LNR" : ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.path.empty()) {
      std::printf("[  SKIPPED ] %s: this system has no such path\n", c.name);
      continue;
    }
    EXPECT_EQ(lock.FileKey(c.path), key) << c.path;
  }
  if (linked) ::RemoveDirectoryW(Wide(link).c_str());

  // A save puts another file in its place: it is still the same tree file.
  folder.Write(std::string(kPlace) + "\\Launchor.new", "Play\r\n");
  ASSERT_TRUE(::MoveFileExW(Wide(home + "\\Launchor.new").c_str(),
                            Wide(home + "\\Launchor.LNR").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(lock.FileKey(home + "\\Launchor.LNR"), key);

  // Another file, or the same name in another folder, is another.
  EXPECT_NE(lock.FileKey(home + "\\Other.LNR"), key);
  EXPECT_NE(lock.FileKey(folder / "Launchor.LNR"), key);
}

TEST(Win32InstanceLock, LongKeysStayWithinAnObjectNameAndApart) {
  TestFolder folder;
  const std::string longName(240, 'x');
  win32::InstanceLock lock;
  const std::string first = lock.FileKey(folder / (longName + "1.LNR"));
  const std::string second = lock.FileKey(folder / (longName + "2.LNR"));
  EXPECT_NE(first, second);
  EXPECT_LE(Wide(first).size(), 200u);
  // A key is claimed whole: a second claim of it finds the first.
  EXPECT_EQ(lock.Claim(first, [] {}), LockClaim::Claimed);
  win32::InstanceLock other;
  EXPECT_EQ(other.Claim(first, [] {}), LockClaim::Held);
  EXPECT_EQ(other.Claim(second, [] {}), LockClaim::Claimed);
}

// The lock of a copy that runs as administrator cannot even be opened by one that does not: it
// is held all the same, and never taken for no lock.
TEST(Win32InstanceLock, ALockThatCannotBeOpenedIsHeldOutOfReach) {
  TestFolder folder;
  win32::InstanceLock lock;
  const std::string key = lock.FileKey(folder / "Launchor.LNR");
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running ? "a running copy's lock, shut" : "a lock made shut");
    win32::InstanceLock holder;
    if (running) {
      ASSERT_EQ(holder.Claim(key, [] {}), LockClaim::Claimed);
    }
    const ShutLock shut(key);
    ASSERT_TRUE(shut.Shut()) << "error " << ::GetLastError();
    EXPECT_EQ(lock.Claim(key, [] {}), LockClaim::HeldOutOfReach);
  }
}

}  // namespace
}  // namespace launchor::testing
