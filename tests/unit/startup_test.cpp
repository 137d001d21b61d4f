/*
 * Checks what the program does with its command line, from splitting the text to the exit code.
 * The first tests call SplitCommandLine and ScanArguments directly; the later ones fill a
 * fixture's files, shell, devices and streams, call StartUp once, then read the start log, the
 * boxes and the stream text. StartUp answers with a number when the run is over, which is its exit
 * code, and with nullopt when the interactive program goes on. The fixture has to be filled before
 * StartUp, because the run reads it during that call. Table rows each get a fresh fixture, so no
 * row sees what another one left behind.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "fakes/form_fixture.hpp"
#include "groups/tree_file.hpp"

namespace launchor {
namespace {

using fakes::FormFixture;
using fakes::Window;
using Args = std::vector<std::string>;

using fakes::Started;

// Quotes group characters but do not delimit an argument: a"b c"d comes out as the single argument
// ab cd, and a quote left open runs to the end of the line. Blanks, tabs and the control character
// \x01 all separate, and several in a row count as one separator. The first argument follows the
// same rules as the others.
TEST(Startup, SplitCommandLine) {
  struct Case {
    std::string line;
    Args args;
  } cases[] = {
      {"Launchor.exe", {"Launchor.exe"}},
      {"\"C:\\My Tools\\Launchor.exe\" -e Work", {"C:\\My Tools\\Launchor.exe", "-e", "Work"}},
      {"L.exe  \t-e\x01\"My Group\"", {"L.exe", "-e", "My Group"}},
      {"L.exe \"\" -m", {"L.exe", "-m"}},  // an empty quoted argument is skipped
      {"L.exe a\"b c\"d", {"L.exe", "ab cd"}},
      {"L.exe \"open", {"L.exe", "open"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
}

// The first argument after the program's name decides the mode. When it is -m, +m, -t or +t the
// scan goes on through further flags and ends at the first argument that is none of them, so "+t
// -e Work" stays interactive with the flag set. After -e, -a, -c or -n with a name, a later flag
// changes nothing, whereas after a list file's path it still counts: "list.txt -m" sets
// noStartMenu.
TEST(Startup, ScanArguments) {
  struct Case {
    Args args;
    StartMode mode;
    std::string argument;
    bool noStartMenu, exitAfterRun;
    // Defaulted so that only the rows about --logon need to spell it out. It is expected true in
    // one shape alone, --logon directly after the name of -e; in the place of the name the same
    // word is a group's name, and after -a it is ignored.
    bool atLogon = false;
  } cases[] = {
      {{"L"}, StartMode::Interactive, "", false, false},
      {{"L", "-M", "+T"}, StartMode::Interactive, "", true, true},
      {{"L", "-m", "+m"}, StartMode::Interactive, "", false, false},
      {{"L", "+m", "-m"}, StartMode::Interactive, "", true, false},
      {{"L", "+t", "-t"}, StartMode::Interactive, "", false, false},
      {{"L", "-e", "Work"}, StartMode::Group, "Work", false, false},
      {{"L", "-E", "Work", "-m"}, StartMode::Group, "Work", false, false},  // -m never looked at
      {{"L", "-e"}, StartMode::Interactive, "", false, false},
      // A logon run's command line says so after the name.
      {{"L", "-e", "Work", "--LOGON"}, StartMode::Group, "Work", false, false, true},
      {{"L", "-e", "--logon"}, StartMode::Group, "--logon", false, false, false},
      {{"L", "-e", "Work", "+t", "--logon"}, StartMode::Group, "Work", false, false, false},
      {{"L", "-a", "Work", "--logon"}, StartMode::ArrangeGroup, "Work", false, false, false},
      {{"L", "-A", "Work", "+t"}, StartMode::ArrangeGroup, "Work", false, false},
      {{"L", "-c", "Work"}, StartMode::CloseGroup, "Work", false, false},
      {{"L", "-c"}, StartMode::NameMissing, "-c", false, false},
      {{"L", "-A"}, StartMode::NameMissing, "-A", false, false},
      {{"L", "-N", "Work", "+t"}, StartMode::DryRun, "Work", false, false},
      {{"L", "-n"}, StartMode::NameMissing, "-n", false, false},
      {{"L", "+t", "-e", "Work"}, StartMode::Interactive, "", false, true},
      {{"L", "list.txt", "-m"}, StartMode::ListFile, "list.txt", true, false},
      {{"L", "-m", "list.txt"}, StartMode::Interactive, "", true, false},
      {{"L", "-t"}, StartMode::ListFile, "-t", false, false},  // a file named like a switch
      // A first argument that names nothing is a list file's path with a typo, or a folder.
      {{"L", "folder"}, StartMode::NotFound, "folder", false, false},
      {{"L", "lsit.txt", "-m"}, StartMode::NotFound, "lsit.txt", false, false},
      {{"L", "/Lists/work.txt"}, StartMode::NotFound, "/Lists/work.txt", false, false},
      {{"L", "-old\\list.txt"}, StartMode::NotFound, "-old\\list.txt", false, false},
      {{"L", "-x", "Work"}, StartMode::UnknownSwitch, "-x", false, false},
      {{"L", "/e"}, StartMode::UnknownSwitch, "/e", false, false},
      {{"L", "--list"}, StartMode::UnknownSwitch, "--list", false, false},
      // Switches of their own, and a later argument that is none, as ever, looked at no further.
      {{"L", "-m", "lsit.txt"}, StartMode::Interactive, "", true, false},
      {{"L", "-T", "-x"}, StartMode::Interactive, "", false, false},
      {{"L", "-L"}, StartMode::ListGroups, "", false, false},
      {{"L", "-l", "-m"}, StartMode::ListGroups, "", false, false},
      {{"L", "-?"}, StartMode::Help, "", false, false},
      {{"L", "/?"}, StartMode::Help, "", false, false},
      {{"L", "--HELP"}, StartMode::Help, "", false, false},
      {{"L", "-l", "list.txt"}, StartMode::ListGroups, "", false, false},
  };
  // The paths that exist as far as the scan can tell. Having "-t" among them shows that an
  // existing file wins over a switch of the same spelling.
  const std::set<std::string> files = {"list.txt", "-t"};
  for (const Case& c : cases) {
    bool noStartMenu = false;
    // Without a flag that starts out true, clearing could not be told from leaving it alone. Only
    // the row {"L", "-t"} matches here: its flag goes in true and must come out false, although -t
    // is also taken as the list file's path.
    bool exitAfterRun = c.args.size() > 1 && c.args[1] == "-t";  // -t clears a set flag
    // Both flags are passed in with a value and changed in place, while the mode, the argument and
    // atLogon come back in the result. The question whether a path exists is handed in as a
    // function, so the scan touches no disk.
    const Startup startup = ScanArguments(
        c.args, [&](const std::string& path) { return files.count(path) != 0; }, noStartMenu,
        exitAfterRun);
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(startup.mode, c.mode);
    EXPECT_EQ(startup.argument, c.argument);
    EXPECT_EQ(noStartMenu, c.noStartMenu);
    EXPECT_EQ(exitAfterRun, c.exitAfterRun);
    EXPECT_EQ(startup.atLogon, c.atLogon);
  }
}

// The folder is observed through the file dialog: what the shell reports has to arrive as the
// dialog's initial directory. The first folder has Cyrillic letters in it, so a loss in text
// conversion would show as well.
TEST(Startup, ProgramsFolderFromTheShell) {
  // The file dialog opens in the user's Programs folder, or at the root without one.
  for (const std::string folder : {"C:\\Users\\Ана\\Start Menu\\Programs", ""}) {
    // One fixture for each folder, since the shell's answer has to be in place before StartUp
    // runs.
    FormFixture f{Window::NotMade};
    f.shell.programsFolder = folder;
    f.files.files[fakes::kTreeFile] = "Work\r\n";
    f.StartUp("L.exe -m");
    f.Program().Tree().SetSelected(f.Program().Tree().First());
    f.Program().AddFiles();
    // Stops the test here if no dialog was opened, because the next line reads the first element.
    ASSERT_EQ(f.dialogs.opened.size(), 1u);
    EXPECT_EQ(f.dialogs.opened[0].initialDir, folder.empty() ? "\\" : folder);
  }
}

// The list mixes runs that succeed with ones that fail, such as an unknown group and an unknown
// switch. Both kinds must end with an exit code and leave the Programs folder unasked.
TEST(Startup, RunsForScriptsNeedNoWindow) {
  // A run that ends the program has no window to ask, and nothing to look up for one.
  for (const std::string arguments :
       {"-e Work", "-a Work", "-c Work", "-e Gone", "list.txt", "-l", "-?", "-x"}) {
    SCOPED_TRACE(arguments);
    // The controller is built straight on the fakes, with no form around it. The fakes are
    // declared first and so outlive the controller that uses their services.
    fakes::ProgramFakes f;
    f.files.files["list.txt"] = "b.exe [WAIT]";
    f.files.files[fakes::kTreeFile] = "Work\n\ta.exe [WAIT]\n";
    Controller program{f.Services()};
    // Only that there is an exit code matters here, not which one; nullopt would mean that the
    // program stays open.
    EXPECT_NE(program.StartUp("L.exe " + arguments), std::nullopt);
    EXPECT_EQ(f.shell.programsFolderAsked, 0);
  }
}

TEST(Startup, ListFileMode) {
  FormFixture f{Window::NotMade};
  f.files.files["list.txt"] = "a.exe\r\nbad.exe [DELAY -x]\n\nb.exe [P] 1\rc.exe\0d.exe";
  f.files.files[fakes::kTreeFile] = "Work\r\n";
  // The "-e Work" behind the list file is not acted on; the mode was settled by the first
  // argument.
  EXPECT_EQ(f.StartUp("L.exe list.txt -e Work"), 1);  // the bad line
  EXPECT_EQ(Started(f.log), (std::vector<std::string>{"a.exe", "", "b.exe", "c.exe"}));
  ASSERT_EQ(f.windows.boxes.size(), 1u);
  EXPECT_EQ(f.windows.boxes[0].text, "'-' is not a valid integer value");
  EXPECT_EQ(f.windows.boxes[0].style, (BoxStyle{BoxButtons::Ok, BoxIcon::Stop}));
  EXPECT_TRUE(f.form.GroupTreeView.Items.Empty());  // the tree is not even loaded
  EXPECT_EQ(f.files.files.at(fakes::kTreeFile), "Work\r\n");
}

// A command-line run ends with 0 when every entry did what it says, and with 1, after its box,
// when an entry could not start, a drive could not be substituted, a line was bad or the group is
// not there. A bad line ends a group's run and its arrangement, as a run from the tray; the lines
// of a list file stand each for itself, and the next one follows.
TEST(Startup, ExitCodesTell) {
  // The texts are compared whole. The two bad-line messages quote the part that could not be read,
  // while a failed start is reported by file name alone: C:\Apps\gone.exe becomes "gone.exe could
  // not be executed !".
  const std::string badDelay = "'-' is not a valid integer value";
  const std::string badPlace = "'1,2' is not a window place: x,y,width,height";
  const std::string notStarted = "gone.exe could not be executed !";
  const std::string notSubstituted = "Drive Q: could not be substituted for C:\\Data !";
  struct Case {
    const char* name;
    std::string commandLine;
    std::vector<std::string> lines;  // the list file's, or those of the tree file's group Work
    std::vector<std::string> tried;  // the plain starts asked of the shell
    std::vector<std::string> boxes;
    int exitCode;
  } cases[] = {
      {"list file, every entry starts",
       "L.exe list.txt",
       {"a.exe", "b.exe"},
       {"a.exe", "b.exe"},
       {},
       0},
      {"list file, an entry cannot start",
       "L.exe list.txt",
       {"C:\\Apps\\gone.exe", "b.exe"},
       {"C:\\Apps\\gone.exe", "b.exe"},
       {notStarted},
       1},
      {"list file, a bad delay",
       "L.exe list.txt",
       {"a.exe [DELAY -x]", "b.exe"},
       {"b.exe"},
       {badDelay},
       1},
      {"list file, a bad place",
       "L.exe list.txt",
       {"a.exe [AT 1,2]", "b.exe"},
       {"b.exe"},
       {badPlace},
       1},
      {"list file, two bad lines",
       "L.exe list.txt",
       {"a.exe [AT 1,2]", "C:\\Apps\\gone.exe", "b.exe [DELAY -x]", "c.exe"},
       {"C:\\Apps\\gone.exe", "c.exe"},
       {badPlace, notStarted, badDelay},
       1},
      {"list file, a drive not substituted",
       "L.exe list.txt",
       {"[SUBST Q: C:\\Data]", "b.exe"},
       {"b.exe"},
       {notSubstituted},
       1},
      {"-e, every entry starts", "L.exe -e Work", {"a.exe", "b.exe"}, {"a.exe", "b.exe"}, {}, 0},
      {"-e, an entry cannot start",
       "L.exe -e Work",
       {"C:\\Apps\\gone.exe", "b.exe"},
       {"C:\\Apps\\gone.exe", "b.exe"},
       {notStarted},
       1},
      {"-e, a bad place ends the run",
       "L.exe -e Work",
       {"a.exe", "b.exe [AT 1,2]", "c.exe"},
       {"a.exe"},
       {badPlace},
       1},
      {"-e, a drive not substituted",
       "L.exe -e Work",
       {"[SUBST Q: C:\\Data]", "b.exe"},
       {"b.exe"},
       {notSubstituted},
       1},
      {"-e, no such group", "L.exe -e Play", {"a.exe"}, {}, {"Play was not found !"}, 1},
      // An arrangement starts nothing: an entry whose program shows no window has nothing to do.
      {"-a, no window to arrange", "L.exe -a Work", {"a.exe [MAX]"}, {}, {}, 0},
      {"-a, a bad place", "L.exe -a Work", {"a.exe [AT 1,2]"}, {}, {badPlace}, 1},
      {"-a, no such group", "L.exe -a Play", {"a.exe"}, {}, {"Play was not found !"}, 1},
      {"-c, nothing open", "L.exe -c Work", {"a.exe"}, {}, {}, 0},
      {"-c, no such group", "L.exe -c Play", {"a.exe"}, {}, {"Play was not found !"}, 1},
  };
  // Tracing "list file, two bad lines": the first line has a bad place and gives a box, gone.exe
  // is tried and gives the second, the bad delay gives the third, and c.exe still starts. In "-e,
  // a bad place ends the run" a.exe starts, the second entry gives the box, and c.exe is never
  // reached.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f{Window::NotMade};
    // The same lines are written both as a list file and, one tab deeper, as the entries of the
    // group Work, so that a row's command line alone picks which form is read.
    std::string list, tree = "Work\r\n";
    for (const std::string& line : c.lines) {
      list += line + "\r\n";
      tree += "\t" + line + "\r\n";
    }
    f.files.files["list.txt"] = list;
    f.files.files[fakes::kTreeFile] = tree;
    // Both failures are set for every row, but they touch only the rows that name gone.exe or
    // contain a [SUBST] entry.
    f.shell.cannotStart = {"C:\\Apps\\gone.exe"};
    f.devices.defineResult = false;
    EXPECT_EQ(f.StartUp(c.commandLine), c.exitCode);
    // A program that cannot start still counts as tried, since the shell was asked for it. An
    // entry with a bad line never gets that far and is absent.
    EXPECT_EQ(Started(f.log), c.tried);
    std::vector<std::string> boxes;
    for (const auto& box : f.windows.boxes) boxes.push_back(box.text);
    EXPECT_EQ(boxes, c.boxes);
  }
}

// The encoding is told from the bytes: by a byte-order mark if there is one, otherwise UTF-8 or
// the code page. The UTF-16 texts contain zero bytes, so they are built with an explicit length,
// 14 and 8 bytes; without it they would end at the first zero. Some literals are cut in two
// because a letter from A to F right after a \x escape would be read as part of it.
TEST(Startup, ListFileInEitherForm) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> started;
  } cases[] = {
      {"UTF-8",
       "C:\\Проекты\\a.exe\r\nC:\\東京\\😀.exe\r\n",
       {"C:\\Проекты\\a.exe", "C:\\東京\\😀.exe"}},
      {"UTF-8 with a byte-order mark",
       "\xEF\xBB\xBF"
       "C:\\Проекты\\a.exe\r\n",
       {"C:\\Проекты\\a.exe"}},
      {"the code page", "C:\\Caf\xE9\\a.exe\r\n", {"C:\\Café\\a.exe"}},
      {"UTF-16 LE",
       std::string("\xFF\xFE"
                   "a\0\r\0\n\0\x1F\x04\r\0\n\0",
                   14),
       {"a", "П"}},
      {"UTF-16 BE", std::string("\xFE\xFF\0a\0\n\0b", 8), {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f{Window::NotMade};
    // The path itself has Cyrillic letters, so each row also checks that the command line's text
    // finds the right file.
    f.files.files["Списки\\list.txt"] = c.file;
    EXPECT_EQ(f.StartUp("L.exe Списки\\list.txt"), 0);
    EXPECT_EQ(Started(f.log), c.started);
  }
}

// The file exists but refuses to be read, which is another case than a path that names nothing:
// the mode is still that of a list file, and the message says "could not be read" instead of "was
// not found".
TEST(Startup, ListFileThatCannotBeReadSaysSoAndFails) {
  FormFixture f{Window::NotMade};
  f.files.files["C:\\Lists\\list.txt"] = "a.exe";
  f.files.unreadable.insert("C:\\Lists\\list.txt");
  EXPECT_EQ(f.StartUp("L.exe C:\\Lists\\list.txt"), 1);
  EXPECT_TRUE(Started(f.log).empty());
  ASSERT_EQ(f.windows.boxes.size(), 1u);
  EXPECT_EQ(f.windows.boxes[0].text, "C:\\Lists\\list.txt could not be read !");
}

TEST(Startup, GroupMode) {
  constexpr BoxIcon kError = BoxIcon::Stop;          // an error the run met
  constexpr BoxIcon kReport = BoxIcon::Exclamation;  // the program's own report
  struct Case {
    const char* name;
    std::string commandLine;
    std::string tree;
    std::vector<std::string> started;
    std::vector<std::string> boxes;
    // Compared for each box that appears, so in rows without boxes its value has no effect.
    BoxIcon icon;
    int exitCode;
  } cases[] = {
      {"name in any case",
       "L.exe -e WORK -m",
       "Work\n\ta.exe\n\t\tdeep.exe\nWork\n\tno.exe",
       {"a.exe", "deep.exe"},
       {},
       kError,
       0},
      // A command line that names no group fails with a word, and so does one without a file.
      {"unknown name",
       "L.exe -e Nothing",
       "Work\n\ta.exe",
       {},
       {"Nothing was not found !"},
       kReport,
       1},
      {"no tree file", "L.exe -e Work", "", {}, {"Work was not found !"}, kReport, 1},
      {"accented letters are not folded",
       "L.exe -e CAFÉ",
       "Café\n\ta.exe",
       {},
       {"CAFÉ was not found !"},
       kReport,
       1},
      // A group that is there with nothing in it runs nothing and succeeds.
      {"a group without entries", "L.exe -e Work", "Work\nPlay\n\ta.exe", {}, {}, kError, 0},
      {"the last group, without entries",
       "L.exe -e Work",
       "Play\n\ta.exe\nWork",
       {},
       {},
       kError,
       0},
      {"bad delay ends the run",
       "L.exe -e Work",
       "Work\n\ta.exe\n\tb.exe [DELAY -x]\n\tc.exe",
       {"a.exe"},
       {"'-' is not a valid integer value"},
       kError,
       1},
      {"level error",
       "L.exe -e Work",
       "Work\n\ta.exe\n\t\t\tx",
       {},
       {"Invalid level (3) for item \"x\""},
       kError,
       1},
      {"a name in another script, from a UTF-8 file",
       "L.exe -e \"Работа 東京 😀\"",
       "Работа 東京 😀\n\tC:\\Программы\\редактор.exe [P] файл.txt",
       {"C:\\Программы\\редактор.exe"},
       {},
       kError,
       0},
      {"a name from a file in the code page",
       "L.exe -e Caf\xC3\xA9",
       "Caf\xE9\n\tCaf\xE9.exe",
       {"Caf\xC3\xA9.exe"},
       {},
       kError,
       0},
      {"a name from a file in UTF-16",
       "L.exe -e П",
       std::string("\xFF\xFE\x1F\x04\r\0\n\0\t\0"
                   "a\0",
                   12),
       {"a"},
       {},
       kError,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f{Window::NotMade};
    // An empty text here means that there is no tree file at all, not that there is an empty one.
    if (!c.tree.empty()) f.files.files[fakes::kTreeFile] = c.tree;
    EXPECT_EQ(f.StartUp(c.commandLine), c.exitCode);
    std::vector<std::string> boxes;
    for (const auto& box : f.windows.boxes) {
      boxes.push_back(box.text);
      EXPECT_EQ(box.style, (BoxStyle{BoxButtons::Ok, c.icon}));
    }
    EXPECT_EQ(Started(f.log), c.started);
    EXPECT_EQ(boxes, c.boxes);
    // A run from the command line must leave the files as it found them, even after a failed load;
    // the interactive program, by contrast, writes a backup then.
    EXPECT_EQ(f.files.files.size(), c.tree.empty() ? 0u : 1u);  // nothing saved, no backup
  }
}

// A message goes to one place only. With standard error redirected or a console it is a line with
// the prefix "Launchor: " and a CR LF; with no stream it is a box. The exit code is 1 either way,
// so a script can rely on it wherever the words went.
TEST(Startup, RunsForScriptsTellTheirErrorsOnStandardError) {
  struct Case {
    const char* name;
    std::string commandLine;
    StreamTarget error;
    std::string line;  // empty: a box
  } cases[] = {
      {"-e of an unknown group", "L.exe -e Nothing", StreamTarget::Redirected,
       "Launchor: Nothing was not found !\r\n"},
      {"-e from a console", "L.exe -e Nothing", StreamTarget::Console,
       "Launchor: Nothing was not found !\r\n"},
      {"-e from a shortcut", "L.exe -e Nothing", StreamTarget::None, ""},
      {"-a", "L.exe -a Nothing", StreamTarget::Redirected, "Launchor: Nothing was not found !\r\n"},
      {"-c", "L.exe -c Nothing", StreamTarget::Redirected, "Launchor: Nothing was not found !\r\n"},
      {"the stop of an error the run met", "L.exe -e Bad", StreamTarget::Redirected,
       "Launchor: Invalid level (3) for item \"x\"\r\n"},
      {"a list file that cannot be read", "L.exe locked.txt", StreamTarget::Redirected,
       "Launchor: locked.txt could not be read !\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f{Window::NotMade};
    // Only the row for the group Bad gets a tree that fails to load. The others need a good one,
    // so that their message is about the missing group and not about the file.
    f.files.files[fakes::kTreeFile] =
        c.commandLine == "L.exe -e Bad" ? "Bad\n\ta.exe\n\t\t\tx" : "Work\n\ta.exe";
    f.files.files["locked.txt"] = "a.exe";
    f.files.unreadable.insert("locked.txt");
    f.streams.error = c.error;
    EXPECT_EQ(f.StartUp(c.commandLine), 1);
    EXPECT_EQ(f.streams.Error(), c.line);
    EXPECT_EQ(f.Boxes().size(), c.line.empty() ? 1u : 0u);
  }
}

// Names are written as they stand in the file, trailing blanks included, and each ends in CR LF
// whatever the file used. Nothing is written before the whole file has loaded: in the last row
// Work comes before the bad line and is still not listed.
TEST(Startup, ListGroupsWritesEachGroupsNameInTreeOrder) {
  struct Case {
    const char* name;
    // Optional because a missing file and an empty one end differently: without a file the run
    // fails with 1, while an empty file is a tree with no groups and gives 0.
    std::optional<std::string> tree;  // none: no tree file
    StreamTarget output;
    std::string listed;              // on standard output
    std::vector<std::string> boxes;  // standard error goes nowhere: its words are boxes
    int exitCode;
  } cases[] = {
      {"names in any script, entries and deeper nodes left out",
       "Работа\r\n\ta.exe\r\n\t\tdeep\r\n東京 😀\r\nPlay  \r\n\tb.exe\r\n",
       StreamTarget::Redirected,
       "Работа\r\n東京 😀\r\nPlay  \r\n",
       {},
       0},
      {"to a console", "Work\nPlay", StreamTarget::Console, "Work\r\nPlay\r\n", {}, 0},
      {"a name with a percent sign is no directive",
       "100%s done\n",
       StreamTarget::None,
       "",
       {"100%s done"},
       0},
      {"a file in the code page",
       std::string("Caf\xE9\r\n"),
       StreamTarget::Redirected,
       "Café\r\n",
       {},
       0},
      {"a file in UTF-16",
       std::string("\xFF\xFE\x1F\x04\r\0\n\0\t\0a\0", 12),
       StreamTarget::Redirected,
       "П\r\n",
       {},
       0},
      {"an empty tree file lists nothing and succeeds", "", StreamTarget::Redirected, "", {}, 0},
      {"no tree file",
       std::nullopt,
       StreamTarget::Redirected,
       "",
       {"C:\\Tools\\Launchor.LNR was not found !"},
       1},
      {"a tree file that does not load lists nothing",
       "Work\n\ta\n\t\t\tx\nPlay",
       StreamTarget::Redirected,
       "",
       {"Invalid level (3) for item \"x\""},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f{Window::NotMade};
    if (c.tree) f.files.files[fakes::kTreeFile] = *c.tree;
    f.streams.output = c.output;
    // Another copy holds the tree file: the list needs no lock.
    f.instances.heldElsewhere[f.instances.FileKey(fakes::kTreeFile)] = true;
    EXPECT_EQ(f.StartUp("L.exe -l"), c.exitCode);
    EXPECT_EQ(f.streams.Output(), c.listed);
    EXPECT_EQ(f.Boxes(), c.boxes);
    // Listing must neither bring the other copy to the front nor ask anything of the tray, even
    // though that copy holds the file.
    EXPECT_TRUE(f.instances.activations.empty());
    EXPECT_TRUE(f.tray.requests.empty());
    EXPECT_EQ(f.files.files.size(), c.tree ? 1u : 0u);  // nothing saved, no backup
  }

  // A tree file that is there but cannot be read has its own message, sent to standard error like
  // those of the other script runs.
  FormFixture locked{Window::NotMade};
  locked.files.files[fakes::kTreeFile] = "Work\r\n";
  locked.files.unreadable.insert(fakes::kTreeFile);
  locked.streams.error = StreamTarget::Redirected;
  EXPECT_EQ(locked.StartUp("L.exe -l"), 1);
  EXPECT_EQ(locked.streams.Error(), "Launchor: C:\\Tools\\Launchor.LNR could not be read !\r\n");

  // The tree loads and the group is found, but the output refuses the text. The run has to report
  // that as 1, or a script would take a cut-off list for the full one.
  FormFixture fullDisk{Window::NotMade};
  fullDisk.files.files[fakes::kTreeFile] = "Work\r\n";
  fullDisk.streams.output = StreamTarget::Redirected;
  fullDisk.streams.refuses = true;
  EXPECT_EQ(fullDisk.StartUp("L.exe -l"), 1);
}

// The help must work while another copy holds the tree file and when there is no tree file, as is
// the case here.
TEST(Startup, HelpNamesEverySwitchAndTheExitCodes) {
  for (const std::string switchWritten : {"-?", "/?", "--help"}) {
    SCOPED_TRACE(switchWritten);
    FormFixture f{Window::NotMade};
    f.streams.output = StreamTarget::Redirected;
    f.instances.heldElsewhere[f.instances.FileKey(fakes::kTreeFile)] = true;
    EXPECT_EQ(f.StartUp("L.exe " + switchWritten), 0);
    const std::string& help = f.streams.Output();
    // A search backwards that may only match at position 0, in other words a test that the text
    // starts with the title.
    EXPECT_EQ(help.rfind(kProductTitle, 0), 0u);
    for (const char* named :
         {"LIST.TXT", "-e NAME",    "-a NAME", "-c NAME",      "-l",          "/?",
          "--help",   "-m, +m",     "+t, -t",  "[P]",          "[WAIT]",      "[DELAY n]",
          "[SUBST",   "[MIN]",      "[MAX]",   "[AT x,y,w,h]", "[ADMIN]",     "[REUSE]",
          "+T",       "Exit codes", "-n NAME", "%NAME%",       "LAUNCHOR_DIR"}) {
      EXPECT_NE(help.find(named), std::string::npos) << named;
    }
    // One line a switch: every line ends in CR LF, none is left bare.
    EXPECT_EQ(help.substr(help.size() - 2), "\r\n");
    // Visits every line feed and looks at the character before it, so a bare LF in the middle of
    // the text is found too and not just one at the end.
    for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1)) {
      EXPECT_EQ(help[at - 1], '\r');
    }
    EXPECT_TRUE(f.Boxes().empty());
    EXPECT_TRUE(f.instances.activations.empty());
    EXPECT_TRUE(f.tray.requests.empty());
  }
  // Started from a shortcut, the help is a box.
  FormFixture f{Window::NotMade};
  EXPECT_EQ(f.StartUp("L.exe -?"), 0);
  // The box's text is read next, so the test has to stop here if there is none.
  ASSERT_EQ(f.Boxes().size(), 1u);
  EXPECT_EQ(f.Boxes()[0].rfind(kProductTitle, 0), 0u);
}

// The messages quote the argument as it was typed, in its own case and with its whole path, and
// "100%s.txt" shows that it is not taken for a format. In the last row the splitter drops the
// empty quoted argument, so -C is left without a name and fails in the same way as -a alone.
TEST(Startup, ACommandLineThatAsksNothingDoableSaysSoAndFails) {
  struct Case {
    std::string commandLine;
    std::string said;
  } cases[] = {
      {"L.exe lsit.txt", "lsit.txt was not found !"},
      {"L.exe \"C:\\My Lists\\wrok.txt\" -m", "C:\\My Lists\\wrok.txt was not found !"},
      {"L.exe Списки\\работа.txt", "Списки\\работа.txt was not found !"},
      {"L.exe 100%s.txt", "100%s.txt was not found !"},
      {"L.exe -x", "-x is not a switch of Launchor ! Launchor -? lists its switches."},
      {"L.exe /l", "/l is not a switch of Launchor ! Launchor -? lists its switches."},
      {"L.exe -a", "-a needs the name of a group !"},
      {"L.exe -C \"\"", "-C needs the name of a group !"},  // an empty script variable
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    // Each command line runs twice, once with nowhere to write and once with standard error
    // redirected, to show that the words are the same and only their place differs.
    for (const StreamTarget error : {StreamTarget::None, StreamTarget::Redirected}) {
      FormFixture f{Window::NotMade};
      f.files.files[fakes::kTreeFile] = "Work\r\n\ta.exe\r\n";
      f.streams.error = error;
      EXPECT_EQ(f.StartUp(c.commandLine), 1);
      if (error == StreamTarget::None) {
        EXPECT_EQ(f.Boxes(), std::vector<std::string>{c.said});
        EXPECT_EQ(f.windows.boxes[0].style, (BoxStyle{BoxButtons::Ok, BoxIcon::Exclamation}));
      } else {
        EXPECT_TRUE(f.Boxes().empty());
        EXPECT_EQ(f.streams.Error(), "Launchor: " + c.said + "\r\n");
      }
      EXPECT_TRUE(Started(f.log).empty());
      EXPECT_TRUE(f.tray.requests.empty());
      // The run gives up before it claims the tree file, so it cannot get in the way of a copy
      // that is already open.
      EXPECT_EQ(f.instances.claimed, "");
    }
  }
  // -e alone starts the interactive program, as it always did.
  FormFixture alone{Window::NotMade};
  // This differs from -a and -c, which fail without a name.
  EXPECT_EQ(alone.StartUp("L.exe -e"), std::nullopt);
  EXPECT_TRUE(alone.Boxes().empty());
}

// The tree file is broken on purpose: without an error to tell, a count of zero would prove
// nothing. A console is on offer too, and the message still has to come as a box.
TEST(Startup, TheInteractiveProgramNeverLooksForStandardStreams) {
  // Its boxes are for a person; a console it would attach to is none of its business.
  FormFixture f{Window::NotMade};
  f.files.files[fakes::kTreeFile] = "Work\r\n\ta.exe\r\n\t\t\tbad\r\n";
  f.streams.error = StreamTarget::Console;
  EXPECT_EQ(f.StartUp("L.exe"), std::nullopt);
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{"Invalid level (3) for item \"bad\""});
  EXPECT_EQ(f.streams.asked, 0);
}

// The tree is compared after being written back to text, so levels, order and names are checked at
// once. Loading alone must not mark the tree as modified, and the log stays empty because nothing
// is started.
TEST(Startup, InteractiveModeLoadsTheTree) {
  FormFixture f{Window::NotMade};
  f.files.files[fakes::kTreeFile] = "Work\r\n\ta.exe\r\n";
  EXPECT_EQ(f.StartUp("\"C:\\Tools\\Launchor.exe\" -m +t"), std::nullopt);
  EXPECT_TRUE(f.Program().TreeFileExisted());
  EXPECT_EQ(TreeText(f.form.GroupTreeView.Items), "Work\r\n\ta.exe\r\n");
  EXPECT_TRUE(f.Program().NoStartMenu());
  EXPECT_TRUE(f.Program().ExitAfterRun());
  EXPECT_FALSE(f.Program().Modified());
  EXPECT_TRUE(f.log.empty());
}

// What stands before the bad line is kept in the tree; the line itself and what follows, here the
// group Play, are not. Saving that shorter tree later would lose Play, so the backup has to hold
// the file's full original text.
TEST(Startup, InteractiveModeKeepsABackupOfATreeFileThatFailedToLoad) {
  FormFixture f{Window::NotMade};
  const std::string original = "Work\r\n\ta.exe\r\n\t\t\tbad\r\nPlay\r\n\tb.exe\r\n";
  f.files.files[fakes::kTreeFile] = original;
  EXPECT_EQ(f.StartUp("L.exe"), std::nullopt);
  EXPECT_EQ(f.files.files.at(std::string(fakes::kTreeFile) + ".bak"), original);
  ASSERT_EQ(f.windows.boxes.size(), 1u);
  EXPECT_EQ(f.windows.boxes[0].text, "Invalid level (3) for item \"bad\"");
  EXPECT_EQ(TreeText(f.form.GroupTreeView.Items), "Work\r\n\ta.exe\r\n");

  // No tree file at all is a normal first state for the interactive program: it goes on with an
  // empty tree, whereas -l fails in the same situation.
  FormFixture missing{Window::NotMade};
  EXPECT_EQ(missing.StartUp("L.exe"), std::nullopt);
  EXPECT_FALSE(missing.Program().TreeFileExisted());
  EXPECT_TRUE(missing.form.GroupTreeView.Items.Empty());
}

}  // namespace
}  // namespace launchor
