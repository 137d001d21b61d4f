// The desktop as the system tells it: the shell's list of the folders its windows show, what a
// file is however its path is written, and which processes are Launchors.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "platform/win32/win32_text.hpp"
#include "ui/win32/win32_desktop.hpp"

namespace launchor::testing {
namespace {

// Every window the list names is there, showing a folder that is there; and the thread's COM is
// left as it was, there or not, since the question may come from any thread.
TEST(Win32Desktop, FolderWindowsNamesWindowsAndFoldersThatAreThereAndLeavesComAsItWas) {
  for (const bool comBefore : {false, true}) {
    SCOPED_TRACE(comBefore ? "COM there before" : "no COM before");
    const HRESULT before = comBefore ? ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) : E_FAIL;
    win32::Desktop desktop;
    const std::vector<FolderWindow> folders = desktop.FolderWindows();
    for (const FolderWindow& shown : folders) {
      EXPECT_TRUE(::IsWindow(reinterpret_cast<HWND>(shown.window)));
      // A tab of This PC or the Control Panel shows no folder of the file system.
      if (shown.folder.empty()) continue;
      const DWORD attributes = ::GetFileAttributesW(win32::Wide(shown.folder).c_str());
      EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << shown.folder;
      EXPECT_NE(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u) << shown.folder;
    }
    // A thread without COM can still take the other kind; one that had it keeps its own.
    const HRESULT after = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    EXPECT_EQ(after, comBefore ? RPC_E_CHANGED_MODE : S_OK);
    if (SUCCEEDED(after)) ::CoUninitialize();
    if (SUCCEEDED(before)) ::CoUninitialize();
    std::cout << "[   NOTE   ] the shell lists " << folders.size() << " folder windows\n";
  }
}

// A file is the same file by its long path, its short one, another case, slashes or a relative
// path; another file is another; one that cannot be opened gives its whole path and no id.
TEST(Win32Desktop, IdentifyFileGivesOneIdentityForEveryPathToAFile) {
  win32::Desktop desktop;
  wchar_t own[MAX_PATH];
  ASSERT_GT(::GetModuleFileNameW(nullptr, own, MAX_PATH), 0u);
  const std::string path = win32::Utf8(own);
  const FileIdentity identity = desktop.IdentifyFile(path);
  ASSERT_FALSE(identity.id.empty());
  EXPECT_TRUE(desktop.SamePath(identity.longPath, path)) << identity.longPath;
  std::vector<std::string> paths = {path};
  std::string upper = path;
  for (char& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  paths.push_back(upper);
  std::string slashed = path;
  for (char& c : slashed) c = c == '\\' ? '/' : c;
  paths.push_back(slashed);
  wchar_t shortPath[MAX_PATH];
  if (::GetShortPathNameW(own, shortPath, MAX_PATH) > 0) paths.push_back(win32::Utf8(shortPath));
  wchar_t folder[MAX_PATH];
  ::GetCurrentDirectoryW(MAX_PATH, folder);
  const std::string file = path.substr(path.find_last_of('\\') + 1);
  ::SetCurrentDirectoryW(win32::Wide(path.substr(0, path.find_last_of('\\'))).c_str());
  paths.push_back(".\\" + file);
  for (const std::string& other : paths) {
    EXPECT_EQ(desktop.IdentifyFile(other).id, identity.id) << other;
  }
  ::SetCurrentDirectoryW(folder);
  wchar_t system[MAX_PATH];
  ::GetSystemDirectoryW(system, MAX_PATH);
  const FileIdentity kernel = desktop.IdentifyFile(win32::Utf8(system) + "\\kernel32.dll");
  EXPECT_FALSE(kernel.id.empty());
  EXPECT_NE(kernel.id, identity.id);
  const FileIdentity gone = desktop.IdentifyFile(path + ".gone");
  EXPECT_TRUE(gone.id.empty());
  EXPECT_TRUE(desktop.SamePath(gone.longPath, path + ".gone")) << gone.longPath;
}

// A process that holds a window of one of Launchor's own classes, message-only or top-level, is
// a Launchor; one without is not.
TEST(Win32Desktop, LaunchorProcessesAreThoseWithAWindowOfLaunchorsOwnClasses) {
  win32::Desktop desktop;
  const DWORD self = ::GetCurrentProcessId();
  const auto listed = [&] {
    const std::vector<std::uint32_t> processes = desktop.LaunchorProcesses();
    return std::find(processes.begin(), processes.end(), self) != processes.end();
  };
  EXPECT_FALSE(listed());
  for (const bool messageOnly : {true, false}) {
    SCOPED_TRACE(messageOnly ? "message-only" : "top-level");
    const wchar_t* name = messageOnly ? L"LaunchorInstance" : L"LaunchorForm";
    WNDCLASSW kind{};
    kind.lpfnWndProc = ::DefWindowProcW;
    kind.hInstance = ::GetModuleHandleW(nullptr);
    kind.lpszClassName = name;
    ::RegisterClassW(&kind);
    HWND window =
        ::CreateWindowExW(0, name, L"", 0, 0, 0, 0, 0, messageOnly ? HWND_MESSAGE : nullptr,
                          nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(listed());
    ::DestroyWindow(window);
    EXPECT_FALSE(listed());
  }
}

}  // namespace
}  // namespace launchor::testing
