// One interactive program per tree file, however the path to it is written: a second start that
// reaches the same folder through another spelling of its path shows the running program's
// window and ends, as a second start through the same path does.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "win32/child_process.hpp"
#include "win32/launchor_run.hpp"
#include "win32/shut_lock.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"
#include "win32/window_driver.hpp"

namespace launchor::testing {
namespace {

// The folder's name has letters beyond ASCII, so that its capitals are another text than the
// ASCII capitals of its name.
constexpr char kPlace[] = "\xC3\x89t\xC3\xA9 Tools";          // "Été Tools"
constexpr char kPlaceCapitals[] = "\xC3\x89T\xC3\x89 TOOLS";  // "ÉTÉ TOOLS"

// A drive letter defined for a folder while a case runs.
class SubstitutedDrive {
 public:
  explicit SubstitutedDrive(const std::string& target) {
    for (wchar_t letter = L'Q'; letter <= L'Y' && m_drive.empty(); ++letter) {
      const std::wstring drive{letter, L':'};
      if (::GetDriveTypeW((drive + L"\\").c_str()) != DRIVE_NO_ROOT_DIR) continue;
      if (::DefineDosDeviceW(0, drive.c_str(), Wide(target).c_str())) m_drive = drive;
    }
  }
  ~SubstitutedDrive() {
    if (!m_drive.empty()) ::DefineDosDeviceW(DDD_REMOVE_DEFINITION, m_drive.c_str(), nullptr);
  }
  SubstitutedDrive(const SubstitutedDrive&) = delete;
  SubstitutedDrive& operator=(const SubstitutedDrive&) = delete;
  std::string Drive() const { return Utf8(m_drive); }

 private:
  std::wstring m_drive;
};

bool HasProgram(const std::string& folder) {
  return ::GetFileAttributesW(Wide(folder + "\\Launchor.exe").c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The program's folder written another way; empty, with the reason in why, where this system
// has no such way.
struct Route {
  const char* name;
  std::string (*other)(const Launchor& launchor, std::string& why);
};

void PrintTo(const Route& route, std::ostream* out) { *out << route.name; }

std::string OtherCase(const Launchor& launchor, std::string& /*why*/) {
  return launchor.Folder() / kPlaceCapitals;
}

std::string ShortName(const Launchor& launchor, std::string& why) {
  wchar_t path[MAX_PATH];
  const DWORD length = ::GetShortPathNameW(Wide(launchor.Home()).c_str(), path, MAX_PATH);
  const std::string shortPath = length > 0 && length < MAX_PATH ? Utf8(path) : std::string();
  if (shortPath.empty() || shortPath == launchor.Home()) {
    why = "this file system gives the folder no short name";
    return {};
  }
  return shortPath;
}

// Wine reaches its C: drive through its Z: drive too, the root of the host's file system, as
// another drive letter reaches a folder on Windows.
std::string HostRoot(const Launchor& launchor, std::string& why) {
  using UnixName = char*(CDECL*)(LPCWSTR);
  const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void (*)()>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  char* name = unixName != nullptr ? unixName(Wide(launchor.Home()).c_str()) : nullptr;
  if (name == nullptr) {
    why = "not under Wine: no host file system beside the drives";
    return {};
  }
  std::string path = std::string("Z:") + name;
  ::HeapFree(::GetProcessHeap(), 0, name);
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  if (!HasProgram(path)) {
    why = "Wine's Z: drive does not lead to the host's root";
    return {};
  }
  return path;
}

std::string NetworkShare(const Launchor& launchor, std::string& why) {
  const std::string home = launchor.Home();
  const std::string share = "\\\\localhost\\" + home.substr(0, 1) + "$" + home.substr(2);
  if (!HasProgram(share)) {
    why = "no administrative share of the drive reaches the folder (Wine has no network shares)";
    return {};
  }
  return share;
}

// Starts the program in the tray and waits until it answers: it holds its tree file by then.
void StartInTrayHoldingItsFile(Launchor& launchor) {
  launchor.Start("-m");
  HANDLE process =
      ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, launchor.Process());
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(::WaitForInputIdle(process, kDeadline), 0u);  // it holds its tree file by now
  ::CloseHandle(process);
}

// The program started in the tray, then again from the folder as written: the second start
// hands over to the first, which shows its window, and ends with 0.
void SecondStartShowsTheFirst(Launchor& launchor, const std::string& folder) {
  ASSERT_NO_FATAL_FAILURE(StartInTrayHoldingItsFile(launchor));

  ChildProcess second;
  ASSERT_TRUE(second.Start("\"" + folder + "\\Launchor.exe\"", folder + "\\"));
  EXPECT_EQ(second.WaitForExit(kDeadline), 0u);
  EXPECT_NE(WaitVisible(launchor.Process(), kFormClass), nullptr);
  EXPECT_TRUE(Window(launchor).End(launchor));
}

class OneCopy : public ::testing::TestWithParam<Route> {};

TEST_P(OneCopy, ASecondStartThroughAnotherPathShowsTheRunningProgram) {
  Launchor launchor(kPlace);
  launchor.Folder().Write(std::string(kPlace) + "\\Launchor.LNR", "Work\r\n\ta.exe\r\n");
  std::string why;
  const std::string other = GetParam().other(launchor, why);
  if (other.empty()) GTEST_SKIP() << why;

  SecondStartShowsTheFirst(launchor, other);
}

// A drive defined for the folder. Wine keeps the definition but its file system does not follow
// it, so that there the case is skipped, saying so.
TEST(OneCopy, ASecondStartThroughASubstitutedDriveShowsTheRunningProgram) {
  Launchor launchor(kPlace);
  launchor.Folder().Write(std::string(kPlace) + "\\Launchor.LNR", "Work\r\n\ta.exe\r\n");
  const SubstitutedDrive drive(launchor.Home());
  ASSERT_FALSE(drive.Drive().empty()) << "no free drive letter could be defined";
  if (!HasProgram(drive.Drive())) {
    GTEST_SKIP() << "the file system does not follow the drive " << drive.Drive()
                 << " defined for the folder (Wine's does not)";
  }

  SecondStartShowsTheFirst(launchor, drive.Drive());
}

// A copy that runs as administrator holds a lock that a start without elevation cannot even open:
// that start is still a second one. The running copy shows its window when it can be asked;
// when none can, the start says that a copy runs as administrator and ends with 1.
TEST(OneCopy, ALockThatCannotBeOpenedIsHeld) {
  {
    SCOPED_TRACE("the running copy's lock, shut to later starts");
    Launchor launchor;
    launchor.Folder().Write("Launchor.LNR", "Work\r\n\ta.exe\r\n");
    ASSERT_NO_FATAL_FAILURE(StartInTrayHoldingItsFile(launchor));
    const ShutLock shut(win32::InstanceLock().FileKey(launchor.Home() + "\\Launchor.LNR"));
    ASSERT_TRUE(shut.Shut()) << "error " << ::GetLastError();

    ChildProcess second;
    ASSERT_TRUE(second.Start("\"" + launchor.Program() + "\"", launchor.Home()));
    EXPECT_EQ(second.WaitForExit(kDeadline), 0u);
    EXPECT_NE(WaitVisible(launchor.Process(), kFormClass), nullptr);
    EXPECT_TRUE(Window(launchor).End(launchor));
  }
  {
    SCOPED_TRACE("a lock that no copy within reach answers for");
    Launchor launchor;
    launchor.Folder().Write("Launchor.LNR", "Work\r\n\ta.exe\r\n");
    const std::string treeFile = launchor.Home() + "\\Launchor.LNR";
    const ShutLock shut(win32::InstanceLock().FileKey(treeFile));
    ASSERT_TRUE(shut.Shut()) << "error " << ::GetLastError();
    launchor.Start("-m");
    BoxWatcher watcher(IDOK, 1, {}, kDeadline, launchor.Process());
    EXPECT_EQ(launchor.WaitForExit(), 1u);
    const std::optional<SeenBox> box = watcher.Result();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, "Launchor runs already as administrator on " + treeFile +
                             ": open its window from its tray icon !");
    EXPECT_EQ(box->caption, "Launchor");
    EXPECT_FALSE(box->icon.empty());  // which icon: see the in-process test of the same start
  }
}

INSTANTIATE_TEST_SUITE_P(
    Routes, OneCopy,
    ::testing::Values(Route{"OtherCase", &OtherCase}, Route{"ShortName", &ShortName},
                      Route{"HostRoot", &HostRoot}, Route{"NetworkShare", &NetworkShare}),
    [](const ::testing::TestParamInfo<Route>& route) { return std::string(route.param.name); });

}  // namespace
}  // namespace launchor::testing
