/*
 * Checks that system libraries are loaded from the system directory with and without the loader's
 * search flag, and that asking for a function a library lacks raises an exception naming both.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "ui/win32/win32_late_bound.hpp"

namespace launchor::testing {
namespace {

std::wstring ModulePath(HMODULE module) {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameW(module, path, MAX_PATH);
  return std::wstring(path, length);
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(::towlower(c));
  return text;
}

TEST(Win32LateBound, SystemLibrariesComeFromTheSystemDirectoryEitherWay) {
  wchar_t directory[MAX_PATH] = {};
  const UINT length = ::GetSystemDirectoryW(directory, MAX_PATH);
  ASSERT_GT(length, 0u);
  // Both sides are compared in lower case, since the loader may report a path in another case than
  // the directory function does.
  const std::wstring system = Lower(std::wstring(directory, length) + L"\\");
  for (const bool bySearchFlag : {false, true}) {
    // The way without the flag comes first in the loop, so it has been checked before the test is
    // skipped here.
    if (bySearchFlag && !win32::SystemHasSearchFlags()) {
      GTEST_SKIP() << "this system's loader has no LOAD_LIBRARY_SEARCH_SYSTEM32";
    }
    for (const wchar_t* name : {L"comdlg32.dll", L"uxtheme.dll"}) {
      SCOPED_TRACE(bySearchFlag);
      const HMODULE module = win32::LoadFromSystemDirectory(name, bySearchFlag);
      ASSERT_NE(module, nullptr);
      EXPECT_EQ(Lower(ModulePath(module)), system + name);
      ::FreeLibrary(module);
    }
  }
}

TEST(Win32LateBound, AMissingFunctionIsNamedWithItsLibrary) {
  try {
    win32::LateBoundAddress(win32::kVisualStyles, "NoSuchFunction");
    // Reached only when the call above returns instead of throwing.
    ADD_FAILURE() << "no exception";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "NoSuchFunction is missing from uxtheme.dll");
  }
}

}  // namespace
}  // namespace launchor::testing
