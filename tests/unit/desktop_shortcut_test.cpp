#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop_shortcut.hpp"
#include "fakes/form_fixture.hpp"

namespace launchor {
namespace {

using fakes::ControllerFixture;
using fakes::FormFixture;
using fakes::StartInteractive;

constexpr char kDesktop[] = "C:\\Users\\Ann\\Desktop";

TEST(DesktopShortcut, FileNameIsTheGroupsAsAFileCanHoldIt) {
  const struct {
    const char* group;
    const char* file;
  } cases[] = {
      {"Work", "Work"},
      {"Mail & News (2)", "Mail & News (2)"},
      {"Caf\xC3\xA9", "Caf\xC3\xA9"},
      {"a\\b/c:d*e?f<g>h|i", "a_b_c_d_e_f_g_h_i"},
      {"tab\there", "tab_here"},
      {"ends with dots...", "ends with dots"},
      {"ends with blanks. . ", "ends with blanks"},
      {"...", "_"},
      {"CON", "CON_"},
      {"con", "con_"},
      {"Nul.txt", "Nul_.txt"},
      {"AUX .x", "AUX_ .x"},
      {"COM1", "COM1_"},
      {"LPT9", "LPT9_"},
      {"COM0", "COM0"},
      // Superscript digits are digits to Windows here.
      {"COM\xC2\xB9", "COM\xC2\xB9_"},
      {"lpt\xC2\xB2.txt", "lpt\xC2\xB2_.txt"},
      {"LPT\xC2\xB3 ", "LPT\xC2\xB3_"},
      {"COM\xC2\xB9\xC2\xB2", "COM\xC2\xB9\xC2\xB2"},
      {"COM\xC2\xBC", "COM\xC2\xBC"},  // ¼ is no digit
      {"CON\xC2\xB9", "CON\xC2\xB9"},
      {"CONSOLE", "CONSOLE"},
      {"A CON", "A CON"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortcutFileName(c.group), c.file) << c.group;
  }
}

TEST(DesktopShortcut, CreateShortcutMakesTheDesktopShortcutOfTheCurrentGroup) {
  const std::string made = std::string("CreateShortcut [") + kDesktop +
                           "\\Work.lnk] target=[C:\\Tools\\Launchor.exe] args=[-e \"Work\"] "
                           "dir=[C:\\Tools] icon=[C:\\Tools\\Launchor.exe],0";
  struct Case {
    const char* name;
    std::string tree;
    bool exists;
    BoxAnswer answer;
    bool saves;
    std::string desktop;
    std::string shortcut;  // what the shell was asked; empty: nothing
    std::string box;
  } cases[] = {
      {"a new shortcut, without a word", "Work\r\n", false, BoxAnswer::Yes, true, kDesktop, made,
       ""},
      {"an entry stands for its group; the desktop ends in a backslash", "Work\r\n\ta.exe\r\n",
       false, BoxAnswer::Yes, true, kDesktop + std::string("\\"), made, ""},
      {"one there is replaced on yes", "Work\r\n", true, BoxAnswer::Yes, true, kDesktop, made,
       "The desktop has a shortcut Work.lnk already. Replace it ?"},
      {"and kept on no", "Work\r\n", true, BoxAnswer::No, true, kDesktop, "",
       "The desktop has a shortcut Work.lnk already. Replace it ?"},
      {"a failure says so", "Work\r\n", false, BoxAnswer::Yes, false, kDesktop, made,
       std::string("The desktop shortcut ") + kDesktop + "\\Work.lnk could not be created !"},
      {"no desktop is a failure", "Work\r\n", false, BoxAnswer::Yes, true, "", "",
       "The desktop shortcut Work.lnk could not be created !"},
      {"a name -e cannot get back is refused", "Say \"hi\"\r\n", false, BoxAnswer::Yes, true,
       kDesktop, "",
       "Say \"hi\" cannot have a desktop shortcut: its name cannot be passed on a command line !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    StartInteractive(f, c.tree, "-m");
    GroupTree& tree = f.program.Tree();
    tree.SetSelected(tree.First()->HasChildren() ? tree.First()->FirstChild() : tree.First());
    f.shell.desktopFolder = c.desktop;
    f.shell.shortcutSaved = c.saves;
    if (c.exists) f.files.files[std::string(kDesktop) + "\\Work.lnk"] = "";
    f.windows.answer = c.answer;
    f.log.clear();
    f.program.CreateShortcut();
    std::vector<std::string> asked;
    for (const std::string& call : f.log) {
      if (call.starts_with("CreateShortcut")) asked.push_back(call);
    }
    EXPECT_EQ(asked, c.shortcut.empty() ? std::vector<std::string>{}
                                        : std::vector<std::string>{c.shortcut});
    ASSERT_EQ(f.windows.boxes.size(), c.box.empty() ? 0u : 1u);
    if (!c.box.empty()) {
      EXPECT_EQ(f.windows.boxes[0].text, c.box);
      if (c.exists) {
        EXPECT_EQ(f.windows.boxes[0].style.buttons, BoxButtons::YesNo);
      }
    }
    EXPECT_FALSE(f.program.Modified());
  }
}

TEST(DesktopShortcut, TheMenuItemFollowsTheShortcutKeyAndWorksWithoutATree) {
  FormFixture f;
  StartInteractive(f, "");
  const std::vector<std::string> captions = fakes::Captions(f.form.EditMenu);
  ASSERT_EQ(captions.size(), 24u);
  EXPECT_EQ(captions[19], "Shortcut key...");
  EXPECT_EQ(captions[20], "Create shortcut");
  f.form.EditMenuItem("Create shortcut").Click();
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{"The list doesn't contain any entries !"});
}

}  // namespace
}  // namespace launchor
