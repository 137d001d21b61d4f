// The standard streams against the real API: what a handle this process holds as its standard
// output is, and what reaches it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/win32_standard_streams.hpp"
#include "win32/test_folder.hpp"

namespace launchor::testing {
namespace {

// This process's standard output set for a test, and given back however it ends.
class OutputHandle {
 public:
  explicit OutputHandle(HANDLE handle) : m_before(::GetStdHandle(STD_OUTPUT_HANDLE)) {
    ::SetStdHandle(STD_OUTPUT_HANDLE, handle);
  }
  ~OutputHandle() { ::SetStdHandle(STD_OUTPUT_HANDLE, m_before); }
  OutputHandle(const OutputHandle&) = delete;
  OutputHandle& operator=(const OutputHandle&) = delete;

 private:
  HANDLE m_before;
};

TEST(Win32StandardStreams, AFileGetsUtf8WithoutAMark) {
  TestFolder folder;
  const std::string path = folder / "out.txt";
  HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  {
    const OutputHandle output(file);
    win32::StandardStreams streams;
    EXPECT_EQ(streams.Target(StandardStream::Output), StreamTarget::Redirected);
    EXPECT_TRUE(streams.Write(StandardStream::Output, "Работа\r\n"));
    EXPECT_TRUE(streams.Write(StandardStream::Output, "東京 😀\r\n"));
  }
  ::CloseHandle(file);
  EXPECT_EQ(ReadBytes(path), "Работа\r\n東京 😀\r\n");
}

TEST(Win32StandardStreams, TheNulDeviceTakesTheTextAsAFileDoes) {
  HANDLE nul = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(nul, INVALID_HANDLE_VALUE);
  {
    const OutputHandle output(nul);
    win32::StandardStreams streams;
    EXPECT_EQ(streams.Target(StandardStream::Output), StreamTarget::Redirected);
    EXPECT_TRUE(streams.Write(StandardStream::Output, "Work\r\n"));
  }
  ::CloseHandle(nul);
}

TEST(Win32StandardStreams, NoHandleAndNoConsoleOfTheStartersGoNowhere) {
  // The test programs run without a console of their starter's: Wine starts them from a shell.
  const OutputHandle output(nullptr);
  win32::StandardStreams streams;
  EXPECT_EQ(streams.Target(StandardStream::Output), StreamTarget::None);
  EXPECT_FALSE(streams.Write(StandardStream::Output, "Work\r\n"));
}

TEST(Win32StandardStreams, AConsoleGetsTheTextThroughItsWideCalls) {
  // The test program is given a console of its own for the test, as a console prompt has one.
  const bool made = ::AllocConsole() != FALSE;
  struct Freed {
    bool made;
    ~Freed() {
      if (made) ::FreeConsole();
    }
  } freed{made};
  HANDLE console =
      ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) {
    GTEST_SKIP() << "no console could be made here (error " << ::GetLastError() << ")";
  }
  CONSOLE_SCREEN_BUFFER_INFO before{};
  if (!::GetConsoleScreenBufferInfo(console, &before)) {
    ::CloseHandle(console);
    GTEST_SKIP() << "the console tells no cursor (error " << ::GetLastError() << ")";
  }
  {
    const OutputHandle output(console);
    win32::StandardStreams streams;
    EXPECT_EQ(streams.Target(StandardStream::Output), StreamTarget::Console);
    EXPECT_TRUE(streams.Write(StandardStream::Output, "Работа 東京"));
  }
  // The console holds characters, not bytes: the text in UTF-8 would show as other letters.
  wchar_t shown[9] = {};
  DWORD read = 0;
  EXPECT_TRUE(::ReadConsoleOutputCharacterW(console, shown, 9, before.dwCursorPosition, &read));
  EXPECT_EQ(std::wstring(shown, read), L"Работа 東京");
  ::CloseHandle(console);
}

}  // namespace
}  // namespace launchor::testing
