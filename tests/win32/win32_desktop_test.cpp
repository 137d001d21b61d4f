// The desktop as the system tells it: the shell's list of the folders its windows show.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <iostream>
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

}  // namespace
}  // namespace launchor::testing
