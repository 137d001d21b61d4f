// Names in any script through the whole program, from outside: the program in a folder named in
// Cyrillic, CJK and emoji; groups, parameters, list files and chosen files named so; tree files
// written in UTF-8 or in the system's code page. What it started is read from the probe's
// records, which hold the command line and folders as the system gave them, whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "groups/tree_file.hpp"
#include "launchor_version.hpp"
#include "win32/child_process.hpp"
#include "win32/launchor_run.hpp"
#include "win32/real_form.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"
#include "win32/window_driver.hpp"
#include "win32/xdo.hpp"

namespace launchor::testing {
namespace {

std::string U8(std::u8string_view text) {
  return {reinterpret_cast<const char*>(text.data()), text.size()};
}

// The folder the program is copied into, and a copy of the probe in it.
const std::string kPlace = U8(u8"Проекты 東京 😀");
const std::string kProbe = kPlace + U8(u8"\\зонд 😀.exe");
const std::string kWork = U8(u8"Работа");

// The program in the folder of many scripts, with the probe beside it.
struct Place {
  Launchor launchor{kPlace};
  Place() { launchor.Folder().CopyBuilt("probe.exe", kProbe); }
  std::string Probe() const { return launchor.Folder() / kProbe; }
  // An entry that starts the probe there with the parameters and waits for it.
  std::string Entry(const std::string& parameters) const {
    return Probe() + " [WAIT] [P] " + parameters;
  }
  void WriteTree(const std::string& bytes) const {
    launchor.Folder().Write(kPlace + "\\Launchor.LNR", bytes);
  }
  std::string ReadTree() const { return launchor.Folder().Read(kPlace + "\\Launchor.LNR"); }
};

// Expects the probe records to show the probe in the place started with each of the parameters,
// in order: its path and the parameters whole, in its own folder.
void ExpectProbeRuns(const Place& place, const std::vector<std::string>& parameters) {
  const std::vector<ProbeRecord> records = place.launchor.Records(parameters.size());
  ASSERT_EQ(records.size(), parameters.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].commandLine, "\"" + place.Probe() + "\" " + parameters[i]);
    EXPECT_EQ(records[i].program, place.Probe());
    EXPECT_EQ(records[i].directory, place.launchor.Home());
    EXPECT_TRUE(records[i].ended);
  }
}

// Runs a command line in the folder and waits for the program it starts to end.
std::optional<DWORD> RunCommandLine(const std::string& folder, const std::string& commandLine) {
  ChildProcess process;
  if (!process.Start(commandLine, folder)) return std::nullopt;
  return process.WaitForExit(kDeadline);
}

bool IsUtf8(const std::string& bytes) {
  return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                               static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

// A word with an exact form in the system's ANSI code page that is not itself valid UTF-8: the
// form an older copy of the program wrote. Its UTF-8 text and its code page bytes.
struct CodePageWord {
  std::string text;
  std::string bytes;
};
std::optional<CodePageWord> WordOfTheCodePage() {
  for (const std::u8string_view word : {u8"Café", u8"Кафе", u8"Καφές", u8"קפה", u8"カフェ"}) {
    const std::wstring wide = Wide(U8(word));
    BOOL substituted = FALSE;
    std::string bytes(wide.size() * 2, '\0');
    bytes.resize(static_cast<std::size_t>(::WideCharToMultiByte(
        CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), bytes.data(),
        static_cast<int>(bytes.size()), nullptr, &substituted)));
    if (substituted || bytes.empty() || IsUtf8(bytes)) continue;
    std::wstring back(bytes.size(), L'\0');
    back.resize(static_cast<std::size_t>(
        ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), back.data(),
                              static_cast<int>(back.size()))));
    if (back == wide) return CodePageWord{U8(word), bytes};
  }
  return std::nullopt;
}

// Shows the window of a program started with -m from its tray icon.
bool ShowFromTray() {
  const std::optional<POINT> icon = TrayIcon();
  return icon.has_value() && ClickAt(*icon, "1", 2);
}

TEST(LaunchorUnicode, AGroupNamedInAnyScriptRunsFromAFolderNamedSo) {
  struct Case {
    const char* name;
    std::string arguments;
    std::vector<std::string> parameters;  // of the probes it starts
  } cases[] = {
      {"Cyrillic", "-e \"" + kWork + "\"", {U8(u8"день и ночь"), U8(u8"вечер")}},
      {"CJK, unquoted", "-e " + U8(u8"東京"), {U8(u8"東京 駅")}},
      {"emoji, with a blank", "-e \"" + U8(u8"😀 Fun") + "\"", {U8(u8"😀 🎉")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place place;
    const std::string tree = kWork + "\r\n\t" + place.Entry(U8(u8"день и ночь")) + "\r\n\t" +
                             place.Entry(U8(u8"вечер")) + "\r\n" + U8(u8"東京") + "\r\n\t" +
                             place.Entry(U8(u8"東京 駅")) + "\r\n" + U8(u8"😀 Fun") + "\r\n\t" +
                             place.Entry(U8(u8"😀 🎉")) + "\r\n";
    place.WriteTree(tree);
    place.launchor.Start(c.arguments);
    EXPECT_EQ(place.launchor.WaitForExit(), 0u);
    ExpectProbeRuns(place, c.parameters);
    EXPECT_EQ(place.ReadTree(), tree);  // never saved
  }
}

// A list file is read in the form it was written; a line whose program is missing shows a box
// that names the program, and the next line runs.
TEST(LaunchorUnicode, AListFileNamedInAnyScriptRunsEveryLine) {
  const std::optional<CodePageWord> word = WordOfTheCodePage();
  ASSERT_TRUE(word.has_value()) << "code page " << ::GetACP();
  const std::string list = kPlace + U8(u8"\\Список 😀.txt");
  struct Case {
    const char* name;
    std::string bom;
    bool codePage;  // the lines in the code page, with a program outside the place
  } cases[] = {
      {"UTF-8", "", false},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF", false},
      {"code page", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place place;
    std::string lines;
    std::string missing;
    std::vector<std::string> labels;
    if (c.codePage) {
      lines = place.launchor.Entry(word->bytes) + "\r\n" + (place.launchor.Folder() / word->bytes) +
              ".exe\r\n" + place.launchor.Entry("2 " + word->bytes) + "\r\n";
      missing = word->text + ".exe";
      labels = {word->text, "2 " + word->text};
    } else {
      lines = place.Entry(U8(u8"первая строка")) + "\r\n" + place.launchor.Home() +
              U8(u8"\\Нет.exe") + "\r\n" + place.Entry(U8(u8"東京 😀")) + "\r\n";
      missing = U8(u8"Нет.exe");
    }
    place.launchor.Folder().Write(list, c.bom + lines);
    place.launchor.Start("\"" + (place.launchor.Folder() / list) + "\"");
    BoxWatcher watcher(IDOK, 1, {}, kDeadline, place.launchor.Process());
    EXPECT_EQ(place.launchor.WaitForExit(), 1u);  // the entry that could not start
    const std::optional<SeenBox> box = watcher.Result();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, missing + " could not be executed !");
    EXPECT_EQ(box->caption, "Launchor");
    if (c.codePage) {
      EXPECT_EQ(place.launchor.Started(2), labels);
    } else {
      ExpectProbeRuns(place, {U8(u8"первая строка"), U8(u8"東京 😀")});
    }
  }
}

// An edit saves the tree in the form that reads back the same: a file an older copy wrote in the
// code page stays in it byte for byte while every name fits; a name that does not fit, or a file
// in UTF-8 with names the code page lacks, makes or keeps it UTF-8.
TEST(LaunchorUnicode, AnEditedTreeFileKeepsTheFormThatFitsItsNames) {
  REQUIRE_XDO();
  const std::optional<CodePageWord> word = WordOfTheCodePage();
  ASSERT_TRUE(word.has_value()) << "code page " << ::GetACP();
  const std::string tool = "C:\\Tools\\tool.exe [P] ";
  const std::string inCodePage = word->bytes + "\r\n\t" + tool + word->bytes + "\r\n";
  const std::string inUtf8 = word->text + "\r\n\t" + tool + word->text + "\r\n";
  const std::string cyrillic = kWork + "\r\n\t" + tool + U8(u8"день 😀") + "\r\n";
  struct Case {
    const char* name;
    std::string file;
    std::string shown;  // its group, as the tree shows it
    std::string added;  // the group added before it
    std::string saved;
  } cases[] = {
      {"code page file, a name that fits", inCodePage, word->text, word->text + " 2",
       word->bytes + " 2\r\n" + inCodePage},
      {"code page file, a name that does not fit", inCodePage, word->text, U8(u8"Дом 😀"),
       U8(u8"Дом 😀") + "\r\n" + inUtf8},
      {"UTF-8 file", cyrillic, kWork, U8(u8"Отдых"), U8(u8"Отдых") + "\r\n" + cyrillic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launchor launchor;
    launchor.Folder().Write("Launchor.LNR", c.file);
    launchor.Start("-m");
    ASSERT_TRUE(ShowFromTray());
    Window window(launchor);
    ASSERT_NE(window.Tree(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return RootItems(window.Tree()) == Labels{c.shown}; }));
    ASSERT_TRUE(window.Select({c.shown}));
    ASSERT_TRUE(window.Choose(kAddGroup));
    ASSERT_TRUE(
        Answer(WaitDialog(window.Process(), "Create a new program group ..."), c.added, "OK"));
    EXPECT_TRUE(WaitUntil([&] { return RootItems(window.Tree()) == Labels{c.added, c.shown}; }));
    ASSERT_TRUE(window.End(launchor));
    EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), c.saved);
  }
}

// Export group and Create link of a group named in Cyrillic, beside a program in a folder named
// in three scripts: the export file runs as a list file, the link line as a command line.
TEST(LaunchorUnicode, ExportAndLinkOfAGroupNamedInAnotherScript) {
  REQUIRE_XDO();
  Place place;
  const std::string entry = place.Entry(U8(u8"экспорт 😀"));
  const std::string tree = U8(u8"Игры") + "\r\n" + kWork + "\r\n\t" + entry + "\r\n";
  place.WriteTree(tree);
  place.launchor.Start("-m");
  ASSERT_TRUE(ShowFromTray());
  Window window(place.launchor);
  ASSERT_NE(window.Tree(), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return RootItems(window.Tree()) == Labels{U8(u8"Игры"), kWork}; }));
  ASSERT_TRUE(window.Select({kWork}));

  const std::string exportFile = place.launchor.Home() + "\\Launchor.txt";
  {
    BoxWatcher report(IDOK, 1, {}, kDeadline, window.Process());
    ASSERT_TRUE(window.Choose(kExportGroup));
    ASSERT_TRUE(report.Result().has_value());
    EXPECT_EQ(report.Result()->text, "Group was exported to " + exportFile + " ! ");
  }
  EXPECT_EQ(ReadBytes(exportFile), entry + "\r\n");
  const std::string program = "\"" + place.launchor.Program() + "\"";
  EXPECT_EQ(RunCommandLine(place.launchor.Home(), program + " \"" + exportFile + "\""), 0u);
  ExpectProbeRuns(place, {U8(u8"экспорт 😀")});

  {
    BoxWatcher report(IDOK, 1, {}, kDeadline, window.Process());
    ASSERT_TRUE(window.Choose(kCreateLink));
    ASSERT_TRUE(report.Result().has_value());
    EXPECT_EQ(report.Result()->text, "Created link was stored in " + exportFile);
  }
  std::string link = ReadBytes(exportFile);
  EXPECT_EQ(link, program + " -E \"" + kWork + "\"\r\n");
  link.resize(link.size() - 2);
  EXPECT_EQ(RunCommandLine(place.launchor.Home(), link), 0u);
  ExpectProbeRuns(place, {U8(u8"экспорт 😀"), U8(u8"экспорт 😀")});

  ASSERT_TRUE(window.End(place.launchor));
  EXPECT_EQ(place.ReadTree(), tree);  // nothing changed: not rewritten
}

// Files chosen in the file dialog in a folder named in three scripts come into the group and the
// tree file with their whole paths.
TEST(LaunchorUnicode, FilesChosenInAFolderNamedInAnyScriptAreSavedWhole) {
  REQUIRE_XDO();
  Place place;
  const std::vector<std::string> names = {U8(u8"Файл один.txt"), U8(u8"東京 😀.txt")};
  for (const std::string& name : names) place.launchor.Folder().Write(kPlace + "\\" + name, "");
  place.WriteTree(kWork + "\r\n");
  place.launchor.Start("-m");
  ASSERT_TRUE(ShowFromTray());
  Window window(place.launchor);
  ASSERT_NE(window.Tree(), nullptr);
  ASSERT_TRUE(window.Select({kWork}));
  ASSERT_TRUE(window.Choose(kAddFiles));
  const std::string caption = "Add file(s) to " + kWork;
  const Dialog files = WaitDialog(window.Process(), caption.c_str());
  ASSERT_NE(files.window, nullptr);
  // The folder first, as a user types it, then the names in it.
  ASSERT_TRUE(TypeAndPress(files, place.launchor.Home(), "OK"));
  ASSERT_TRUE(
      WaitUntil([&] { return WaitDialog(window.Process(), caption.c_str()).text.empty(); }));
  ASSERT_TRUE(Answer(files, "\"" + names[0] + "\" \"" + names[1] + "\"", "OK"));
  ASSERT_TRUE(WaitUntil([&] { return window.Expanded({kWork}); }));
  const Labels paths = {place.launchor.Home() + "\\" + names[0],
                        place.launchor.Home() + "\\" + names[1]};
  EXPECT_EQ(ItemTexts(window.Tree(), window.Item({kWork})), paths);
  ASSERT_TRUE(window.End(place.launchor));
  EXPECT_EQ(place.ReadTree(), kWork + "\r\n\t" + paths[0] + "\r\n\t" + paths[1] + "\r\n");
}

// Inside the program: its form over the real platform in this process, the tree loaded from a
// file. The tree view's items and the tray group menu's items, asked for their wide texts, show
// the names.
TEST(LaunchorUnicode, TheTreeAndTheTrayMenuShowNamesInAnyScript) {
  const Labels groups = {kWork, U8(u8"東京"), U8(u8"😀 Fun")};
  const std::string entry = U8(u8"C:\\Программы\\東京 😀.exe [P] день");
  TestFolder folder;
  folder.Write("tree.LNR",
               groups[0] + "\r\n\t" + entry + "\r\n" + groups[1] + "\r\n" + groups[2] + "\r\n");
  RealForm real;
  LoadTreeFile(real.form.GroupTreeView.Items, real.files, folder / "tree.LNR");
  const auto pumpUntil = [&](const std::function<bool()>& condition) {
    const DWORD start = ::GetTickCount();
    while (!condition()) {
      if (::GetTickCount() - start > kDeadline) return false;
      ::MsgWaitForMultipleObjectsEx(0, nullptr, 50, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      real.pump.ProcessMessages();
    }
    return true;
  };

  real.form.ActivateLaunchor();
  HWND tree = reinterpret_cast<HWND>(real.form.GroupTreeView.Handle());
  EXPECT_TRUE(pumpUntil([&] { return RootItems(tree) == groups; })) << RootItems(tree).size();
  const std::vector<HTREEITEM> items = TreeItems(tree);
  ASSERT_FALSE(items.empty());
  ::SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(items[0]));
  EXPECT_TRUE(pumpUntil([&] { return ItemTexts(tree, items[0]) == Labels{entry}; }));

  real.form.BuildTrayMenu();
  Labels captions;
  std::thread reader([&] {
    HWND menu = nullptr;
    if (!WaitUntil([&] {
          return (menu = FindVisibleWindow(::GetCurrentProcessId(), kMenuClass)) != nullptr;
        })) {
      return;
    }
    auto shown = reinterpret_cast<HMENU>(::SendMessageW(menu, MN_GETHMENU, 0, 0));
    for (int i = 0; i < ::GetMenuItemCount(shown); ++i) {
      wchar_t text[256] = {};
      ::GetMenuStringW(shown, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
      captions.push_back(Utf8(text));
    }
    ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  });
  real.form.TrayMenu()->Popup(300, 200);
  reader.join();
  EXPECT_EQ(captions,
            (Labels{groups[0], groups[1], groups[2], "", "Close", kProductTitle, "Exit"}));
}

}  // namespace
}  // namespace launchor::testing
