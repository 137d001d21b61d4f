#include <windows.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <string>

#include "platform/win32/win32_platform.hpp"
#include "win32/test_folder.hpp"

namespace launchor::testing {
namespace {

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// Once the search is narrowed it stays so for the whole test program: nothing else in it loads
// a library of its own folder.
TEST(Win32LibrarySearch, ALibraryBesideTheProgramIsNoLongerFoundByItsName) {
  constexpr wchar_t kPlanted[] = L"launchor_planted.dll";
  ASSERT_NE(::GetFileAttributesW((Wide(OwnDirectory()) + L"\\" + kPlanted).c_str()),
            INVALID_FILE_ATTRIBUTES);
  HMODULE before = ::LoadLibraryW(kPlanted);
  ASSERT_NE(before, nullptr) << "the loader's usual search finds it beside the program";
  ::FreeLibrary(before);

  if (!win32::SearchLibrariesInSystemOnly()) {
    GTEST_SKIP() << "this system's loader has no SetDefaultDllDirectories";
  }
  HMODULE after = ::LoadLibraryW(kPlanted);
  EXPECT_EQ(after, nullptr);
  if (after != nullptr) ::FreeLibrary(after);

  // A library of the system is still found by its name, in the system directory.
  wchar_t directory[MAX_PATH] = {};
  const UINT length = ::GetSystemDirectoryW(directory, MAX_PATH);
  ASSERT_GT(length, 0u);
  HMODULE dialogs = ::LoadLibraryW(L"comdlg32.dll");
  ASSERT_NE(dialogs, nullptr);
  wchar_t path[MAX_PATH] = {};
  const DWORD pathLength = ::GetModuleFileNameW(dialogs, path, MAX_PATH);
  EXPECT_EQ(Lower(std::wstring(path, pathLength)),
            Lower(std::wstring(directory, length) + L"\\comdlg32.dll"));
  ::FreeLibrary(dialogs);
}

}  // namespace
}  // namespace launchor::testing
