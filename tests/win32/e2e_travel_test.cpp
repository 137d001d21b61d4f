// A tree file that travels with Launchor (a stick, a synced folder): entries that name the
// environment's variables, Launchor's folder and paths beside it start the same programs in the
// same folders whatever folder Launchor was started in.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/launchor_run.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"

namespace launchor::testing {
namespace {

std::string Variable(const char* name) {
  wchar_t value[32768] = {};
  // On success the result is the length without the closing NUL. It is 0 for a variable that is
  // not set and the needed size, at least 32768, when the buffer is too small; both give an empty
  // string.
  const DWORD length = ::GetEnvironmentVariableW(Wide(name).c_str(), value, 32768);
  return length > 0 && length < 32768 ? Utf8(std::wstring_view(value, length)) : "";
}

std::string DeviceTarget(const char* drive) {
  wchar_t target[4096] = {};
  // The buffer can hold several strings, each closed by a NUL; the conversion stops at the first,
  // which is the current target. A drive that is not defined gives 0 and so an empty string.
  return ::QueryDosDeviceW(Wide(drive).c_str(), target, 4096) != 0 ? Utf8(target) : "";
}

// The part of a probe's command line behind its quoted program.
std::string Label(const ProbeRecord& record) {
  // A path cannot contain a quote, so the first quote followed by a blank closes the program:
  // "C:\a\probe.exe" dot gives dot.
  const std::size_t quote = record.commandLine.find("\" ");
  return quote == std::string::npos ? "" : record.commandLine.substr(quote + 2);
}

TEST(Travel, EntriesStartTheSameFromAnyCurrentFolder) {
  ::SetEnvironmentVariableW(L"LAUNCHOR_TRAVEL_TEST", L"from the caller");
  // The empty name stands for C:\, a folder outside the test's own.
  for (const char* from : {"app", "elsewhere", ""}) {
    SCOPED_TRACE(std::string("started from [") + from + "]");
    Launchor launchor("app");
    const std::string home = launchor.Home();
    launchor.Folder().MakeFolder("app\\tools");
    launchor.Folder().MakeFolder("shared");
    launchor.Folder().MakeFolder("elsewhere");
    // Each copy lies in a different folder, so the program path in a record tells how the entry
    // was resolved.
    launchor.Folder().CopyBuilt("probe.exe", "app\\tools\\probe.exe");
    launchor.Folder().CopyBuilt("probe.exe", "shared\\probe.exe");
    // [WAIT] lets each probe end before the next starts, which keeps the records in the order of
    // the entries. The last probe's parameters mix variables that are set, named in any case, with
    // text that must stay as written: an unknown name, and percent signs that enclose no variable,
    // as in "100%done|a%20b".
    const std::string tree =
        "Travel\r\n"
        "\t.\\tools\\probe.exe [WAIT] [P] dot\r\n"
        "\ttools/probe.exe [WAIT] [P] slash\r\n"
        "\t..\\shared\\probe.exe [WAIT] [P] up\r\n"
        "\t%launchor_dir%\\tools\\probe.exe [WAIT] [P] %LAUNCHOR_DIR%|%USERPROFILE%|"
        "%Launchor_Travel_Test%|%NOT_SET_HERE%|100%done|a%20b\r\n"
        "\t[SUBST P: .\\tools]\r\n";
    launchor.Folder().Write("app\\Launchor.LNR", tree);
    launchor.StartFrom(*from == '\0' ? "C:\\" : launchor.Folder() / from, "-e Travel");
    EXPECT_EQ(launchor.WaitForExit(), 0u);
    const std::vector<ProbeRecord> records = launchor.Records(4);
    ASSERT_EQ(records.size(), 4u);
    const std::string tools = home + "\\tools";
    const std::string shared = launchor.Folder() / "shared";
    // By entry: "..\shared" climbs out of app into the folder beside it, the other three lead to
    // app\tools. Each probe must also run in its program's folder, not in the caller's.
    const std::string programs[] = {tools, tools, shared, tools};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(records[i].program, programs[i] + "\\probe.exe") << i;
      EXPECT_EQ(records[i].directory, programs[i]) << i;
    }
    EXPECT_EQ(Label(records[0]), "dot");
    EXPECT_EQ(Label(records[3]), home + "|" + Variable("USERPROFILE") +
                                     "|from the caller|%NOT_SET_HERE%|100%done|a%20b");
    // The target is read before the drive is removed. The definition outlives the program that
    // made it, so without the removal P: would still be there in the next pass.
    const std::string device = DeviceTarget("P:");
    ::DefineDosDeviceW(DDD_REMOVE_DEFINITION, L"P:", nullptr);
    EXPECT_TRUE(device == tools || device == "\\??\\" + tools) << device;
    EXPECT_EQ(launchor.Folder().Read("app\\Launchor.LNR"), tree);  // kept as written
  }
}

// An inheritable file for a program's standard output or error, as a script's "> file" makes.
class RedirectedFile {
 public:
  explicit RedirectedFile(const std::string& path) {
    // TRUE makes the handle inheritable; without it a child process could not use it as its
    // standard output or error.
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    // CREATE_ALWAYS empties a file left by the previous pass, so the second group does not find
    // the first one's output.
    m_file = ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  ~RedirectedFile() { Close(); }
  // The object owns its handle; a copy would close the same handle a second time.
  RedirectedFile(const RedirectedFile&) = delete;
  RedirectedFile& operator=(const RedirectedFile&) = delete;
  HANDLE Handle() const { return m_file; }
  // May be called more than once: the handle is reset, so the destructor after an early close does
  // nothing. CreateFileW reports failure with the same value, so a failed open needs no closing
  // either.
  void Close() {
    if (m_file != INVALID_HANDLE_VALUE) ::CloseHandle(m_file);
    m_file = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE m_file = INVALID_HANDLE_VALUE;
};

// -n tells a group's run to a file, resolved as the run would start it, and starts nothing; an
// unknown group is an error on standard error and exit 1.
TEST(Travel, DryRunRedirectedToAFile) {
  Launchor launchor("app");
  const std::string home = launchor.Home();
  const std::string tree =
      "Travel\r\n"
      "\t.\\tools\\probe.exe [WAIT] [P] %LAUNCHOR_DIR%\r\n"
      "\t%launchor_dir%\\..\\probe.exe [DELAY -2] [MIN]\r\n"
      "\t[SUBST P: data]\r\n"
      "\tprobe.exe [DELAY -]\r\n";
  launchor.Folder().Write("app\\Launchor.LNR", tree);
  for (const char* group : {"travel", "Nothing"}) {
    SCOPED_TRACE(group);
    // Only "travel" begins with a small t; it also differs in case from "Travel" in the tree and
    // must still be found.
    const bool known = group[0] == 't';
    RedirectedFile output(launchor.Folder() / "out.txt");
    RedirectedFile error(launchor.Folder() / "err.txt");
    ASSERT_NE(output.Handle(), INVALID_HANDLE_VALUE);
    launchor.StartRedirected("-n " + std::string(group), output.Handle(), error.Handle());
    // A known group gives 0 although its fourth entry is bad: the dry run lists the bad entry
    // instead of failing on it.
    EXPECT_EQ(launchor.WaitForExit(), known ? 0u : 1u);
    // Both files are closed before they are read, since a reader that does not share writing
    // cannot open a file that still has a write handle.
    output.Close();
    error.Close();
    if (known) {
      // Paths are made whole but not shortened: "%launchor_dir%\..\probe.exe" keeps its "..", and
      // its folder is the part before the last backslash. The drive's "data" is taken from
      // Launchor's folder.
      EXPECT_EQ(launchor.Folder().Read("out.txt"),
                "1  program  \"" + home + "\\tools\\probe.exe\"  parameters \"" + home +
                    "\"  folder \"" + home + "\\tools\"  [WAIT]\r\n" + "2  program  \"" + home +
                    "\\..\\probe.exe\"  folder \"" + home + "\\..\"  [DELAY -2]  [MIN]\r\n" +
                    "3  drive  \"P:\"  folder \"" + home + "\\data\"\r\n" +
                    "4  bad  \"probe.exe [DELAY -]\"  why \"'-' is not a valid integer value\"  "
                    "the run stops here\r\n");
      EXPECT_EQ(launchor.Folder().Read("err.txt"), "");
    } else {
      EXPECT_EQ(launchor.Folder().Read("out.txt"), "");
      // Only the message is searched for, so other text around it does not matter.
      EXPECT_NE(launchor.Folder().Read("err.txt").find("Nothing was not found !"),
                std::string::npos);
    }
    EXPECT_TRUE(DeviceTarget("P:").empty());                              // no drive defined
    EXPECT_EQ(ReadProbeLog(launchor.Folder() / "probe.log").size(), 0u);  // nothing started
    EXPECT_EQ(launchor.Folder().Read("app\\Launchor.LNR"), tree);         // nothing saved
  }
}

}  // namespace
}  // namespace launchor::testing
