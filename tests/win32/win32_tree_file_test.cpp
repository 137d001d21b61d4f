#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "common/failed_save.hpp"
#include "groups/tree_file.hpp"
#include "groups/tree_file_watch.hpp"
#include "platform/exceptions.hpp"
#include "platform/win32/win32_platform.hpp"
#include "win32/child_process.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"

namespace launchor::testing {
namespace {

// Qualifying the inner call reaches the shared four-argument helper. It gets a callback, so the
// folder is listed at the moment the helper asks.
void ExpectFailedSave(const std::string& folder, const std::string& message) {
  win32::FileSystem files;
  testing::ExpectFailedSave(files, folder + "\\Launchor.LNR", message,
                            [&] { return FilesIn(folder); });
}

std::string FaultFolder(const char* name) {
  const char* faults = std::getenv("LAUNCHOR_FAULTS");
  if (faults == nullptr) return "";
  const std::string folder = std::string(faults) + "\\" + name;
  // The folder counts only if it already holds a tree file; an empty result makes the test skip.
  return ::GetFileAttributesA((folder + "\\Launchor.LNR").c_str()) != INVALID_FILE_ATTRIBUTES
             ? folder
             : "";
}

TEST(Win32TreeFile, SaveSwapsTheNewFileInAndLeavesNothingBehind) {
  TestFolder folder;
  win32::FileSystem files;
  GroupTree tree;
  LoadTreeText(tree, "Work\n\tEditor\n\t\tdeep\nPlay\n");
  // The first round creates the file, the second replaces it; the flag only labels a failure.
  for (bool exists : {false, true}) {
    SaveTreeFile(tree, files, folder / "Launchor.LNR");
    EXPECT_EQ(folder.Read("Launchor.LNR"), "Work\r\n\tEditor\r\n\t\tdeep\r\nPlay\r\n") << exists;
    EXPECT_EQ(folder.Files(), std::set<std::string>{"Launchor.LNR"});
  }
}

TEST(Win32TreeFile, ReadOnlyFileIsNeverReplaced) {
  TestFolder folder;
  folder.Write("Launchor.LNR", kOldTree);
  ::SetFileAttributesA((folder / "Launchor.LNR").c_str(), FILE_ATTRIBUTE_READONLY);
  ExpectFailedSave(folder.Path(), "Cannot create file " + (folder / "Launchor.LNR"));
}

TEST(Win32TreeFile, FileAnotherProgramHoldsOpenIsNeverReplaced) {
  TestFolder folder;
  folder.Write("Launchor.LNR", kOldTree);
  folder.CopyBuilt("probe.exe");
  ::SetEnvironmentVariableA("LAUNCHOR_PROBE_LOG", (folder / "probe.log").c_str());
  ChildProcess holder;
  ASSERT_TRUE(holder.Start(
      "\"" + (folder / "probe.exe") + "\" sleep=60000 hold=" + (folder / "Launchor.LNR"),
      folder.Path()));
  // Without this wait the save could run before the probe has opened the file.
  ASSERT_TRUE(WaitUntil([&] {
    return folder.Read("probe.log").find("held ") != std::string::npos;
  })) << folder.Read("probe.log");
  win32::FileSystem files;
  GroupTree tree;
  FillTree(tree);
  // Set beforehand, so that the check below shows a failed save does not clear it.
  bool modified = true;
  EXPECT_THROW(SaveTreeByRule(tree, files, folder / "Launchor.LNR", "C:\\L.exe", modified),
               EFCreateError);
  EXPECT_TRUE(modified);
  holder.End();
  EXPECT_EQ(folder.Read("Launchor.LNR"), kOldTree);
  // The exact set also catches a temporary file left behind.
  EXPECT_EQ(folder.Files(), (std::set<std::string>{"Launchor.LNR", "probe.exe", "probe.log"}));
}

// A file held open by another program, as an indexer, a virus scanner or a sync client holds it,
// and let go of by a timer of the system when asked.
class HeldFile {
 public:
  HeldFile(const std::string& path, DWORD access, DWORD share)
      : m_file(::CreateFileW(Wide(path).c_str(), access, share, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldFile() {
    if (m_timer != nullptr) ::DeleteTimerQueueTimer(nullptr, m_timer, INVALID_HANDLE_VALUE);
    LetGo();
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  bool Held() const { return m_file != INVALID_HANDLE_VALUE; }
  // What the holder reads through its own handle, from the start.
  std::string Read() const {
    ::SetFilePointer(m_file, 0, nullptr, FILE_BEGIN);
    char buffer[256];
    DWORD read = 0;
    return ::ReadFile(m_file, buffer, sizeof(buffer), &read, nullptr) ? std::string(buffer, read)
                                                                      : "(read failed)";
  }
  void LetGo() {
    if (HANDLE file = std::exchange(m_file, INVALID_HANDLE_VALUE); file != INVALID_HANDLE_VALUE) {
      ::CloseHandle(file);
    }
  }
  // Lets go of the file after a while, as a scanner does once it has looked at it.
  bool LetGoAfter(DWORD milliseconds) {
    return ::CreateTimerQueueTimer(
               &m_timer, nullptr,
               [](void* held, BOOLEAN) { static_cast<HeldFile*>(held)->LetGo(); }, this,
               milliseconds, 0, WT_EXECUTEONLYONCE) != FALSE;
  }

 private:
  HANDLE m_file;
  HANDLE m_timer = nullptr;
};

std::string UsedBytes(win32::FileSystem& files, const std::string& path) {
  std::string bytes = "(not read)";
  files.UseFileBytes(path, [&](std::string_view used) { bytes = used; });
  return bytes;
}

// Every read shares the file with the programs that hold it; one that shares less is waited for
// a moment, and a file never let go of is not read.
TEST(Win32TreeFile, ReadsShareTheFileWithOtherPrograms) {
  struct Case {
    const char* name;
    DWORD access, share;
    DWORD letGoAfter;  // 0: never
    bool read;
  } cases[] = {
      {"a reader that shares reading and writing", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
       0, true},
      {"an indexer", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0, true},
      {"a writer that shares reading", GENERIC_WRITE, FILE_SHARE_READ, 0, true},
      {"a holder that shares nothing for a moment", GENERIC_READ, 0, 200, true},
      {"a holder that shares nothing", GENERIC_READ, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    folder.Write("Launchor.LNR", kOldTree);
    const std::string path = folder / "Launchor.LNR";
    win32::FileSystem files;
    for (const char* read : {"ReadFile", "UseFileBytes"}) {
      SCOPED_TRACE(read);
      HeldFile held(path, c.access, c.share);
      ASSERT_TRUE(held.Held()) << "error " << ::GetLastError();
      ASSERT_TRUE(c.letGoAfter == 0 || held.LetGoAfter(c.letGoAfter));
      std::string content = "(not read)";
      const bool ok = read == std::string("ReadFile")
                          ? files.ReadFile(path, content)
                          : (content = UsedBytes(files, path)) != "(not read)";
      EXPECT_EQ(ok, c.read);
      EXPECT_EQ(content, c.read ? kOldTree : "(not read)");
      FileStamp stamp;
      EXPECT_TRUE(files.Stamp(path, stamp));
      EXPECT_EQ(stamp.size, kOldTree.size());
    }
  }
}

// A save takes the place of a file that readers hold, once they let go of it or at once when
// they share its deletion, as an indexer does; they read on in the old file, which goes when
// they let go. A file another program writes, or holds without sharing, is never replaced.
TEST(Win32TreeFile, ASaveReplacesAFileReadersHold) {
  struct Case {
    const char* name;
    DWORD access, share;
    DWORD letGoAfter;  // 0: never
    bool saved;
  } cases[] = {
      {"an indexer", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0, true},
      {"a reader that shares reading and writing, for a moment", GENERIC_READ,
       FILE_SHARE_READ | FILE_SHARE_WRITE, 200, true},
      {"a reader that shares reading and writing", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
       0, false},
      {"a writer that shares everything", GENERIC_WRITE,
       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    folder.Write("Launchor.LNR", kOldTree);
    const std::string path = folder / "Launchor.LNR";
    win32::FileSystem files;
    GroupTree tree;
    LoadTreeText(tree, "New\r\n");
    {
      HeldFile held(path, c.access, c.share);
      ASSERT_TRUE(held.Held()) << "error " << ::GetLastError();
      ASSERT_TRUE(c.letGoAfter == 0 || held.LetGoAfter(c.letGoAfter));
      bool modified = true;
      if (c.saved) {
        SaveTreeByRule(tree, files, path, "C:\\L.exe", modified);
        EXPECT_EQ(folder.Read("Launchor.LNR"), "New\r\n");
        if (c.access == GENERIC_READ && c.letGoAfter == 0) {
          EXPECT_EQ(held.Read(), kOldTree);
        }
      } else {
        EXPECT_THROW(SaveTreeByRule(tree, files, path, "C:\\L.exe", modified), EFCreateError);
        EXPECT_TRUE(modified);
      }
    }
    EXPECT_EQ(folder.Read("Launchor.LNR"), c.saved ? "New\r\n" : kOldTree);
    EXPECT_EQ(folder.Files(), std::set<std::string>{"Launchor.LNR"});
  }
}

HANDLE OpenToWrite(const std::string& path, DWORD share, DWORD disposition) {
  return ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, share, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  DWORD written = 0;
  return ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// A tree of three groups that another program writes anew: after 15 of its bytes, the watch that
// decides on the file takes nothing, whatever the writer shares; reads that share writing (a -e
// run) read on. Once the writer is done, its version is the file.
TEST(Win32TreeFile, AFileBeingWrittenIsNotTakenForTheFile) {
  const std::string three = "Work\r\n\ta.exe\r\nPlay\r\n\tb.exe\r\nMail\r\n\tc.exe\r\n";
  const std::string theirs = "Work\r\n\ta.exe\r\nPlay\r\n\tb.exe\r\nMail\r\n\tc.exe\r\nNew\r\n";
  for (const DWORD share :
       {DWORD{FILE_SHARE_READ}, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}}) {
    SCOPED_TRACE(share);
    TestFolder folder;
    folder.Write("Launchor.LNR", three);
    const std::string path = folder / "Launchor.LNR";
    win32::FileSystem files;
    TreeFileWatch watch;
    watch.Saw(files, path, three, TextEncoding::CodePage);
    HANDLE writer = OpenToWrite(path, share, TRUNCATE_EXISTING);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE) << ::GetLastError();
    ASSERT_TRUE(WriteAll(writer, std::string_view(theirs).substr(0, 15)));
    std::string text;
    EXPECT_EQ(watch.Look(files, path, text), TreeFileWatch::Disk::BeingWritten);
    std::string content;
    EXPECT_EQ(files.ReadUnwritten(path, content), FileRead::BeingWritten);
    EXPECT_TRUE(files.ReadFile(path, content));
    EXPECT_EQ(content, theirs.substr(0, 15));
    ASSERT_TRUE(WriteAll(writer, std::string_view(theirs).substr(15)));
    ::CloseHandle(writer);
    EXPECT_EQ(watch.Look(files, path, text), TreeFileWatch::Disk::Changed);
    EXPECT_EQ(text, theirs);
  }
}

// A reader that shares writing (an indexer) does not hold up a read that keeps writers out.
TEST(Win32TreeFile, AReadThatKeepsWritersOutSharesTheFileWithReaders) {
  TestFolder folder;
  folder.Write("Launchor.LNR", kOldTree);
  const std::string path = folder / "Launchor.LNR";
  HeldFile indexer(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  ASSERT_TRUE(indexer.Held());
  win32::FileSystem files;
  std::string content;
  EXPECT_EQ(files.ReadUnwritten(path, content), FileRead::Whole);
  EXPECT_EQ(content, kOldTree);
}

// Another program opens the file, writes its version at 50 ms and closes it at 150 ms, while a
// save that looked at the file before waits at its swap: the swap sees that version and keeps it
// before it replaces it.
TEST(Win32TreeFile, ASaveChecksTheFileAtItsSwap) {
  struct Case {
    const char* name;
    bool fileBefore;
    bool writer;
  } cases[] = {
      {"no other version", true, false},
      {"a version written during the save", true, true},
      {"a file made during the save where there was none", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    const std::string path = folder / "Launchor.LNR";
    if (c.fileBefore) folder.Write("Launchor.LNR", kOldTree);
    win32::FileSystem files;
    std::optional<FileStamp> seen;
    if (FileStamp stamp; files.Stamp(path, stamp)) seen = stamp;
    std::atomic<bool> opened = false;
    std::thread writer;
    if (c.writer) {
      writer = std::thread([&] {
        HANDLE file = OpenToWrite(path, FILE_SHARE_READ, c.fileBefore ? OPEN_EXISTING : CREATE_NEW);
        opened = true;
        if (file == INVALID_HANDLE_VALUE) return;
        ::Sleep(50);
        ::SetEndOfFile(file);
        WriteAll(file, "Theirs\r\n");
        ::Sleep(100);
        ::CloseHandle(file);
      });
      ASSERT_TRUE(WaitUntil([&] { return opened.load(); }));
    }
    int kept = 0;
    const SeenVersion check{seen, [&] {
                              ++kept;
                              EXPECT_TRUE(files.Copy(path, folder / "kept.LNR"));
                            }};
    GroupTree tree;
    LoadTreeText(tree, "New\r\n");
    EXPECT_NO_THROW(SaveTreeFile(tree, files, path, TextEncoding::CodePage, &check));
    if (writer.joinable()) writer.join();
    EXPECT_EQ(folder.Read("Launchor.LNR"), "New\r\n");
    EXPECT_EQ(kept, c.writer ? 1 : 0);
    if (c.writer) {
      EXPECT_EQ(folder.Read("kept.LNR"), "Theirs\r\n");
      EXPECT_EQ(folder.Files(), (std::set<std::string>{"Launchor.LNR", "kept.LNR"}));
    } else {
      EXPECT_EQ(folder.Files(), std::set<std::string>{"Launchor.LNR"});
    }
  }
}

// A file cut short and written again by another program while it is read: every read gives a
// part of it from its start and never reaches past its end.
TEST(Win32TreeFile, AReadOfAFileCutMeanwhileStaysInsideIt) {
  TestFolder folder;
  std::string content;
  for (int i = 0; i < 20000; ++i) content += "Work\r\n\tentry.exe\r\n";
  folder.Write("Launchor.LNR", content);
  const std::string path = folder / "Launchor.LNR";
  std::atomic<bool> done = false;
  std::atomic<int> cuts = 0;
  std::thread cutter([&] {
    HANDLE file =
        OpenToWrite(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return;
    while (!done) {
      ::SetFilePointer(file, 4096, nullptr, FILE_BEGIN);
      if (::SetEndOfFile(file)) ++cuts;
      WriteAll(file, std::string_view(content).substr(4096));
    }
    ::CloseHandle(file);
  });
  win32::FileSystem files;
  int reads = 0;
  for (int i = 0; i < 400; ++i) {
    files.UseFileBytes(path, [&](std::string_view bytes) {
      ++reads;
      EXPECT_EQ(std::string_view(content).substr(0, bytes.size()), bytes);
    });
  }
  done = true;
  cutter.join();
  EXPECT_GT(reads, 0);
  EXPECT_GT(cuts.load(), 0) << "the file was never cut";
}

TEST(Win32TreeFile, ReadOnlyFolder) {
  const std::string folder = FaultFolder("readonly");
  if (folder.empty()) GTEST_SKIP() << "no read-only file system was mounted (mounting needs root)";
  ExpectFailedSave(folder, "Cannot create file " + folder + "\\Launchor.LNR");
}

TEST(Win32TreeFile, DiskFillingUpPartWayThroughTheSave) {
  const std::string folder = FaultFolder("full");
  if (folder.empty()) GTEST_SKIP() << "no small file system was mounted (mounting needs root)";
  // Here the error comes from a write, not from creating the file.
  ExpectFailedSave(folder, "Stream write error");
}

}  // namespace
}  // namespace launchor::testing
