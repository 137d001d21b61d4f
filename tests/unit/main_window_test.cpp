#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/messages.hpp"
#include "fakes/form_fixture.hpp"
#include "groups/tree_file.hpp"
#include "launchor_version.hpp"

namespace launchor {
namespace {

using fakes::Captions;
using fakes::FormFixture;
using fakes::StartInteractive;

constexpr char kHelpHtml[] = "C:\\Tools\\Launchor.html";

TEST(MainWindow, InteractiveStart) {
  struct Case {
    const char* name;
    std::string tree;
    std::string arguments;
    bool windowShown;
    bool menuPopped;
    // The tree file is there and empty, as a package manager makes it to keep it over updates.
    bool emptyFile = false;
  } cases[] = {
      {"no tree file", "", "", true, false},
      {"an empty tree file", "", "", true, false, true},
      {"a tree file", "Work\r\n\ta.exe\r\n", "", false, true},
      {"-m with a tree file", "Work\r\n", "-m", false, false},
      {"-m without a tree file", "", "-m", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    f.icons.CopyIcon(1);
    TIcon icon{f.icons, f.icons.next};
    f.application.Icon = &icon;
    if (c.emptyFile) f.files.files[fakes::kTreeFile] = "";
    StartInteractive(f, c.tree, c.arguments);
    EXPECT_EQ(f.form.Caption(), kProductTitle);
    EXPECT_EQ(f.form.ProductLabel.Caption(), kProductTitle);
    EXPECT_EQ(f.application.HelpFile, kHelpHtml);
    EXPECT_FALSE(f.Program().Modified());
    EXPECT_EQ(f.form.Visible(), c.windowShown);
    // Centred the first time it is shown, and only then.
    EXPECT_EQ(f.controls.calls.size() > 0 && f.controls.calls[0] == "center MainForm",
              c.windowShown);
    // The icon goes up once, with its hint already set.
    ASSERT_EQ(f.tray.requests.back().request, TrayRequest::Add);
    EXPECT_EQ(std::count_if(f.tray.requests.begin(), f.tray.requests.end(),
                            [](const auto& r) { return r.request == TrayRequest::Add; }),
              1);
    EXPECT_EQ(f.tray.requests.back().record.tip, kProductTitle);
    EXPECT_TRUE(f.form.Tray()->Enabled());
    EXPECT_EQ(f.form.Tray()->PopupMenuRight, f.form.TrayMenu());
    EXPECT_EQ(f.form.Tray()->ItemIndexRight, static_cast<int>(f.form.TrayMenu()->Count()) - 2);
    EXPECT_EQ(f.tray.calls.front(), "SetForegroundWindow " + std::to_string(f.form.Handle()));
    ASSERT_EQ(f.menus.shown.size(), c.menuPopped ? 1u : 0u);
    if (c.menuPopped) {
      const auto& shown = f.menus.shown[0];
      EXPECT_EQ(shown.x, (1280 / 7) * 6);
      EXPECT_EQ(shown.y, 1024);
      EXPECT_EQ(shown.alignment, PopupAlignment::paRight);
      EXPECT_EQ(shown.owner, f.form.Tray()->NotifyWindow());
      EXPECT_TRUE(shown.items[shown.items.size() - 2].isDefault);
    }
    // The tree view shows the tooltip of a node text that does not fit.
    EXPECT_EQ(f.controls.calls.back(), "tooltips GroupTreeView on");
  }
}

TEST(MainWindow, EveryTextOfTheProgramIsUtf8) {
  FormFixture f;
  StartInteractive(f, "Work\r\n\ta.exe\r\n", "-m");
  const auto check = [](const std::string& text, const std::string& where) {
    EXPECT_TRUE(IsValidUtf8(text)) << where << ": " << text;
  };
  for (std::size_t i = 0; i < f.form.ComponentCount(); ++i) {
    if (const auto* control = f.form.Components(i)->AsControl()) {
      check(control->Caption(), control->Name());
      check(control->Hint(), control->Name());
    }
  }
  for (const PopupMenu* menu : {&f.form.EditMenu, f.form.TrayMenu()}) {
    for (std::size_t i = 0; i < menu->Count(); ++i) {
      check(menu->Items(i).Caption, "menu item");
      check(menu->Items(i).Hint, "menu item " + menu->Items(i).Caption);
    }
  }
  for (const std::string& message : MessageCatalogue()) check(message, "catalogue");
  check(f.application.Title, "title");
  EXPECT_EQ(f.form.CopyrightLabel.Caption(), "Copyright \u00A9 2026 Launchor");
}

// A start in the tray makes the form's own window, which owns its boxes and hears a close
// request, and none of its controls: they are made when the window first shows, with all they
// were given meanwhile.
TEST(MainWindow, ControlsAreMadeWhenTheWindowFirstShows) {
  FormFixture f{fakes::Window::NotMade};
  StartInteractive(f, "Work\r\n\ta.exe\r\n", "-m");
  ASSERT_NE(f.form.Handle(), 0u);
  EXPECT_EQ(f.controls.controls.size(), 1u);
  std::vector<const Control*> controls;
  for (std::size_t i = 0; i < f.form.ComponentCount(); ++i) {
    if (const auto* control = f.form.Components(i)->AsControl()) {
      controls.push_back(control);
    }
  }
  f.form.ActivateLaunchor();
  for (const Control* control : controls) EXPECT_NE(control->Handle(), 0u) << control->Name();
  EXPECT_EQ(f.controls.controls.size(), controls.size() + 1);
  EXPECT_EQ(f.controls.calls.back(), "front MainForm");
  EXPECT_EQ(std::count(f.controls.calls.begin(), f.controls.calls.end(), "focus GroupTreeView"), 1);
  // The information panel's labels are measured in the font the window now has, and centred.
  EXPECT_EQ(f.form.ProductLabel.Width(), static_cast<int>(f.form.ProductLabel.Caption().size()) *
                                             fakes::FakeControlHost::kCharWidth);
  EXPECT_EQ(f.form.ProductLabel.Left(), (241 - f.form.ProductLabel.Width()) / 2);
  EXPECT_EQ(f.form.CopyrightLabel.Left(), (241 - f.form.CopyrightLabel.Width()) / 2);
  // Shown again, nothing is made anew.
  f.form.HideForm();
  f.form.ActivateLaunchor();
  EXPECT_EQ(f.controls.controls.size(), controls.size() + 1);
}

// The window's layout as designed at 96 DPI: the tool bar's buttons in a row, the tree between
// the tool bar and the status line, the information panel over it, each control with a hint for
// the status line. What they say is the form's own text: the UTF-8 check reads every one.
TEST(MainWindow, DesignedControls) {
  FormFixture f;
  StartInteractive(f, "");
  struct Case {
    const char* name;
    Rect bounds;
  } cases[] = {
      {"MenuButton", {10, 6, 60, 25}},     {"HelpButton", {75, 6, 60, 25}},
      {"InfoButton", {141, 6, 60, 25}},    {"HideButton", {206, 6, 60, 25}},
      {"ExitButton", {271, 6, 60, 25}},    {"TreePanel", {0, 37, 333, 294}},
      {"GroupTreeView", {1, 1, 331, 292}}, {"InfoPanel", {50, 30, 241, 154}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Control* control = f.controls.Find(c.name);
    ASSERT_NE(control, nullptr);
    const Rect bounds = control->Bounds();
    EXPECT_EQ(bounds.left, c.bounds.left);
    EXPECT_EQ(bounds.top, c.bounds.top);
    EXPECT_EQ(bounds.width, c.bounds.width);
    EXPECT_EQ(bounds.height, c.bounds.height);
    EXPECT_FALSE(control->Hint().empty());
  }
  EXPECT_EQ(f.form.ClientWidth(), 333);
  EXPECT_EQ(f.form.ClientHeight(), 359);
  EXPECT_EQ(f.form.StatusPanel.Bounds().top, 331);
  EXPECT_EQ(f.form.StatusPanel.Height(), 28);
  EXPECT_EQ(f.form.ActiveControl(), &f.form.GroupTreeView);

  ASSERT_EQ(f.form.EditMenu.Count(), 24u);
  EXPECT_EQ(f.form.EditMenu.Items(0).Caption, "Add group");
  EXPECT_EQ(f.form.EditMenu.Items(8).Caption, "Add file(s)");
  EXPECT_EQ(f.form.EditMenu.Items(8).Break, MenuBreak::Break);
  // Starting by itself comes last, so that every other item keeps its place.
  EXPECT_EQ(f.form.EditMenu.Items(17).Caption, "Run at logon");
  EXPECT_EQ(f.form.EditMenu.Items(18).Caption, "Start with Windows");
  EXPECT_EQ(f.form.EditMenu.Items(19).Caption, "Shortcut key...");
  EXPECT_EQ(f.form.EditMenu.Items(20).Caption, "Create shortcut");
  // The capture after them all, then what acts on the group's windows.
  EXPECT_EQ(f.form.EditMenu.Items(21).Caption, "Capture windows...");
  EXPECT_EQ(f.form.EditMenu.Items(22).Caption, "Arrange group");
  EXPECT_EQ(f.form.EditMenu.Items(23).Caption, "Close group");
  for (std::size_t i = 0; i < f.form.EditMenu.Count(); ++i) {
    if (i != 8) {
      EXPECT_EQ(f.form.EditMenu.Items(i).Break, MenuBreak::None) << i;
    }
    EXPECT_FALSE(f.form.EditMenu.Items(i).Hint.empty()) << i;
  }
}

// TreePanel is the client area less the top panel (37) and the status panel (28).
void SizeTreePanel(FormFixture& f, int width, int height) {
  f.form.SetClientSize(width, height + 37 + 28);
  // A failed ASSERT leaves only this helper, and the calling test goes on with the wrong size.
  ASSERT_EQ(f.form.TreePanel.Width(), width);
  ASSERT_EQ(f.form.TreePanel.Height(), height);
}

TEST(MainWindow, InformationPanelFitsOnlyWithTwoPixelsToSpare) {
  struct Case {
    // The table follows from a panel of 241 by 154: it needs one free pixel at each side, so 243
    // by 156 is the smallest fit. Halving rounds down, as in (600 - 241) / 2 = 179, and (500 -
    // 154) / 2 = 173.
    int width, height;
    bool fits;
    int left, top;
  } cases[] = {
      {243, 156, true, 1, 1},   {242, 156, false, 0, 0},    {243, 155, false, 0, 0},
      {333, 294, true, 46, 70}, {600, 500, true, 179, 173},
  };
  for (const Case& c : cases) {
    FormFixture f;
    StartInteractive(f, "");
    SizeTreePanel(f, c.width, c.height);
    const Rect before = f.form.InfoPanel.Bounds();
    EXPECT_EQ(f.form.CenterInfoPanel(), c.fits) << c.width << "x" << c.height;
    if (c.fits) {
      EXPECT_EQ(f.form.InfoPanel.Left(), c.left);
      EXPECT_EQ(f.form.InfoPanel.Top(), c.top);
    } else {
      EXPECT_EQ(f.form.InfoPanel.Left(), before.left);
      EXPECT_EQ(f.form.InfoPanel.Top(), before.top);
    }
    // Entering information mode needs the room.
    f.form.InfoButton.Click();
    EXPECT_EQ(f.form.GroupTreeView.Visible(), !c.fits);
    EXPECT_EQ(f.form.InfoPanel.Visible(), c.fits);
  }
}

TEST(MainWindow, WindowStates) {
  FormFixture f;
  StartInteractive(f, "");
  // __builtin_LINE as a default argument gives the line of the caller, so a failure names the step
  // that was being checked and not this lambda.
  const auto expectMode = [&](bool info, int line = __builtin_LINE()) {
    SCOPED_TRACE(line);
    EXPECT_EQ(f.form.GroupTreeView.Visible(), !info);
    EXPECT_EQ(f.form.InfoPanel.Visible(), info);
    EXPECT_EQ(f.form.MenuButton.ControlEnabled(), !info);
  };
  expectMode(false);
  f.form.InfoButton.Click();
  expectMode(true);
  // Every part of the information panel returns to the tree, bar the icon.
  f.form.InfoIcon.Click();
  expectMode(true);
  f.form.InfoButton.Click();
  expectMode(false);
  for (Control* control : std::vector<Control*>{&f.form.TreePanel, &f.form.InfoPanel,
                                                &f.form.ProductLabel, &f.form.CopyrightLabel}) {
    f.form.InfoButton.Click();
    expectMode(true);
    control->Click();
    expectMode(false);
    EXPECT_EQ(f.form.ActiveControl(), &f.form.GroupTreeView);
  }

  // Shrinking in information mode hides the panel and leaves the tree hidden; enlarging shows
  // the panel again, centred.
  f.form.InfoButton.Click();
  // 200 by 100 is below the 243 by 156 that the panel needs. The mode itself stays, which is why
  // neither view is visible now and a click on the empty panel still returns to the tree.
  SizeTreePanel(f, 200, 100);
  EXPECT_FALSE(f.form.InfoPanel.Visible());
  EXPECT_FALSE(f.form.GroupTreeView.Visible());
  f.form.TreePanel.Click();
  expectMode(false);
  f.form.InfoButton.Click();  // no room: nothing happens
  expectMode(false);
  SizeTreePanel(f, 400, 300);
  f.form.InfoButton.Click();
  SizeTreePanel(f, 100, 100);
  // Room again while still in information mode: the panel must reappear by itself, at (401 - 241)
  // / 2 = 80 and (300 - 154) / 2 = 73.
  SizeTreePanel(f, 401, 300);
  expectMode(true);
  EXPECT_EQ(f.form.InfoPanel.Left(), 80);
  EXPECT_EQ(f.form.InfoPanel.Top(), 73);

  // Hidden in information mode, back in information mode.
  f.form.HideButton.Click();
  EXPECT_FALSE(f.form.Visible());
  f.form.ActivateLaunchor();
  EXPECT_TRUE(f.form.Visible());
  expectMode(true);
  EXPECT_EQ(f.controls.calls.back(), "front MainForm");
  // Showing the window again brings it to the front but must not centre it, or a place the user
  // chose would be lost.
  EXPECT_EQ(std::count(f.controls.calls.begin(), f.controls.calls.end(), "center MainForm"), 1);
}

TEST(MainWindow, HideAndExitSaveAChangedTree) {
  struct Case {
    const char* name;
    bool changed;
    bool viaExit;      // the Exit button, or else a close request
    bool hiddenFirst;  // the close request comes while the window is hidden
    bool written;
    // Whether the tray menu was made anew. Hiding with a change needs that, since the menu goes on
    // being used; on exit the old one is left.
    bool rebuilt;
    bool terminated;
  } cases[] = {
      {"hide with a change", true, false, false, true, true, false},
      {"hide without a change", false, false, false, false, false, false},
      {"exit with a change", true, true, false, true, false, true},
      {"exit without a change", false, true, false, false, false, true},
      {"close while hidden, with a change", true, false, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    StartInteractive(f, "");
    ASSERT_TRUE(f.form.Visible());
    if (c.hiddenFirst) f.form.HideForm();
    if (c.changed) {
      // The new group goes in front, and its caption as first tray item is what tells a rebuilt
      // menu from the old one.
      fakes::AddGroupInWindow(f, "New");
    }
    if (c.viaExit) {
      f.form.ExitButton.Click();
    } else {
      // Close hides a visible window but ends the program when the window is already hidden.
      f.form.Close();
    }
    EXPECT_EQ(f.form.Visible(), c.viaExit);  // Exit ends the program without hiding
    EXPECT_EQ(f.files.files.count(fakes::kTreeFile) != 0, c.written);
    if (c.written) {
      EXPECT_EQ(f.files.files[fakes::kTreeFile], "New\r\n");
    }
    EXPECT_FALSE(f.Program().Modified());
    // A freed menu's place may be taken by the new one: compare what they hold.
    EXPECT_EQ(Captions(*f.form.TrayMenu()).front() == "New", c.rebuilt);
    // The rebuilt menu replaces a freed one, so the tray icon must be pointed at the new menu or
    // it would keep a dangling pointer.
    EXPECT_EQ(f.form.Tray()->PopupMenuRight, f.form.TrayMenu());
    EXPECT_EQ(f.form.Tray()->ItemIndexRight, static_cast<int>(f.form.TrayMenu()->Count()) - 2);
    EXPECT_EQ(f.application.Terminated(), c.terminated);
  }
}

TEST(MainWindow, FailedSaveKeepsTheChangeForTheNextTry) {
  struct Case {
    const char* name;
    bool viaExit;
    bool hiddenFirst;
  } cases[] = {{"hide", false, false}, {"exit", true, false}, {"close while hidden", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    StartInteractive(f, "Work\r\n");
    f.form.ShowForm();
    if (c.hiddenFirst) f.form.HideForm();
    f.files.readOnlyFiles.insert(fakes::kTreeFile);
    fakes::AddGroupInWindow(f, "New");
    // The handlers run as the window system runs them: errors go to the application.
    f.application.Dispatch(&f.form, [&] {
      if (c.viaExit) {
        f.form.ExitLaunchor();
      } else {
        f.form.Close();
      }
    });
    ASSERT_EQ(f.windows.boxes.size(), 1u);
    EXPECT_EQ(f.windows.boxes[0].style.icon, BoxIcon::Stop);
    EXPECT_EQ(f.files.files[fakes::kTreeFile], "Work\r\n");
    EXPECT_EQ(f.form.Visible(), c.viaExit);
    EXPECT_TRUE(f.Program().Modified());
    EXPECT_EQ(Captions(*f.form.TrayMenu()).size(), 5u);  // not rebuilt
    EXPECT_FALSE(f.application.Terminated());

    // The next hide or exit tries again.
    f.files.readOnlyFiles.clear();
    f.form.ExitLaunchor();
    EXPECT_EQ(f.files.files[fakes::kTreeFile], "New\r\nWork\r\n");
    EXPECT_TRUE(f.application.Terminated());
  }
}

TEST(MainWindow, NothingIsWrittenOnACdRom) {
  FormFixture f;
  StartInteractive(f, "");
  f.files.driveTypes["C:\\"] = kDriveCdrom;
  fakes::AddGroupInWindow(f, "New");
  f.form.Close();
  EXPECT_EQ(f.files.files.count(fakes::kTreeFile), 0u);
  // The change counts as settled although nothing was written, so a later close has nothing left
  // to save.
  EXPECT_FALSE(f.Program().Modified());
}

TEST(MainWindow, StatusLineShowsTheLongHint) {
  FormFixture f;
  StartInteractive(f, "");
  struct Case {
    Control* control;
    std::string text;
  } cases[] = {
      {&f.form.GroupTreeView, "Use the right mousebutton !"},
      {&f.form.InfoButton, "Program information"},
      {&f.form.ExitButton, "Exit program"},
      {&f.form.InfoIcon, "Click here to return"},
      {&f.form.CopyrightLabel, "Click here to return"},
      {&f.form.ToolBar, ""},
      {&f.form.StatusText, ""},
  };
  for (const Case& c : cases) {
    f.application.HintControl(c.control);
    EXPECT_EQ(f.form.StatusText.Caption(), c.text) << c.control->Name();
    // The label takes the width of its text, at 6 pixels a character with the fakes: "Exit
    // program" has 12 characters and is 72 wide.
    EXPECT_EQ(f.form.StatusText.Width(), static_cast<int>(c.text.size()) * 6);
  }
  // The highlighted item of a menu.
  f.menus.highlights = {5};
  f.form.MenuButton.MouseUp(MouseButton::Right, 0, 3, 4);
  EXPECT_EQ(f.form.StatusText.Caption(), "Create a link with which the group can be executed");
  // While the window is hidden the label keeps its text.
  f.form.HideForm();
  f.application.HintControl(&f.form.GroupTreeView);
  EXPECT_EQ(f.form.StatusText.Caption(), "Create a link with which the group can be executed");
}

TEST(MainWindow, MenuButtonPopsTheContextMenuUpAtTheCursor) {
  for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
    FormFixture f;
    StartInteractive(f, "");
    f.tray.cursorX = 300;
    f.tray.cursorY = 200;
    // The position given here is not where the menu belongs; it has to open at the cursor, at 300,
    // 200.
    f.form.MenuButton.MouseUp(button, 0, 1, 1);
    ASSERT_EQ(f.menus.shown.size(), 1u);
    EXPECT_EQ(f.menus.shown[0].x, 300);
    EXPECT_EQ(f.menus.shown[0].y, 200);
    EXPECT_EQ(f.menus.shown[0].items.size(), f.form.EditMenu.Count());
    EXPECT_EQ(f.menus.shown[0].owner, f.form.Handle());
  }
  // A right click in the tree and the menu key open the same menu at the given point.
  FormFixture f;
  StartInteractive(f, "");
  f.form.GroupTreeView.ContextPopup(40, 50);
  ASSERT_EQ(f.menus.shown.size(), 1u);
  EXPECT_EQ(f.menus.shown[0].items[0].caption, "Add group");
}

TEST(MainWindow, HelpKeysAndButton) {
  // F1 and the Help button open the same HTML help beside the program.
  struct Case {
    const char* name;
    bool html;
    Key key;  // None: the Help button
    // The result of KeyDown: F1 is used up even when the help is missing, while another key is let
    // through.
    bool passed;
    bool opened;
    std::string box;
  } cases[] = {
      {"F1 opens the HTML help", true, Key::F1, false, true, ""},
      {"F1 with no help", false, Key::F1, false, false, "C:\\Tools\\Launchor.html was not found !"},
      {"another key passes", true, Key::Other, true, false, ""},
      {"the Help button", true, Key::None, false, true, ""},
      {"the Help button with no help", false, Key::None, false, false,
       "C:\\Tools\\Launchor.html was not found !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    StartInteractive(f, "");
    f.files.files["C:\\Tools\\Launchor.HLP"] = "";  // an old help file is never opened
    if (c.html) f.files.files[kHelpHtml] = "";
    f.log.clear();
    if (c.key != Key::None) {
      EXPECT_EQ(f.form.KeyDown(c.key, 0), c.passed);
    } else {
      f.form.HelpButton.Click();
    }
    const std::string open = "ShellOpen owner=512 file=[C:\\Tools\\Launchor.html] show=8";
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), open), c.opened ? 1 : 0);
    ASSERT_EQ(f.windows.boxes.size(), c.box.empty() ? 0u : 1u);
    if (!c.box.empty()) {
      EXPECT_EQ(f.windows.boxes[0].text, c.box);
      EXPECT_EQ(f.windows.boxes[0].caption, "Launchor");
    }
  }
}

// A lock this start may not even open is the lock of a copy that runs as administrator: that
// copy shows its window if it can, or the start says it runs and fails; no second program runs
// on the tree file.
TEST(MainWindow, ALockThatCannotBeOpenedIsHeld) {
  struct Case {
    const char* name;
    bool outOfReach, holderAnswers;
    int exitCode;
    std::string box;
  } cases[] = {
      {"out of reach, the holder shows its window", true, true, 0, ""},
      {"out of reach, the holder cannot be asked", true, false, 1,
       "Launchor runs already as administrator on C:\\Tools\\Launchor.LNR: open its window from "
       "its tray icon !"},
      // A holder within reach that does not answer is left to the user, as before.
      {"held, the holder does not answer", false, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    f.files.files[fakes::kTreeFile] = "Work\r\n\ta.exe\r\n";
    if (c.outOfReach) {
      f.instances.heldOutOfReach.insert("C:\\TOOLS\\LAUNCHOR.LNR");
    } else {
      f.instances.heldElsewhere["C:\\TOOLS\\LAUNCHOR.LNR"] = true;
    }
    f.instances.holderAnswers = c.holderAnswers;
    EXPECT_EQ(f.form.StartUp("Launchor.exe"), c.exitCode);
    EXPECT_EQ(f.instances.activations, std::vector<std::string>{"C:\\TOOLS\\LAUNCHOR.LNR"});
    EXPECT_TRUE(f.instances.claimed.empty());
    EXPECT_TRUE(f.tray.requests.empty());
    EXPECT_FALSE(f.form.Visible());
    EXPECT_TRUE(f.form.GroupTreeView.Items.Empty());  // the tree is not even loaded
    ASSERT_EQ(f.windows.boxes.size(), c.box.empty() ? 0u : 1u);
    if (!c.box.empty()) {
      EXPECT_EQ(f.windows.boxes[0].text, c.box);
      EXPECT_EQ(f.windows.boxes[0].style.icon, BoxIcon::Exclamation);
    }
  }
}

TEST(MainWindow, SecondInteractiveStartShowsTheRunningProgram) {
  FormFixture f;
  f.instances.heldElsewhere["C:\\TOOLS\\LAUNCHOR.LNR"] = true;
  EXPECT_EQ(f.form.StartUp("Launchor.exe"), 0);
  EXPECT_EQ(f.instances.activations, std::vector<std::string>{"C:\\TOOLS\\LAUNCHOR.LNR"});
  EXPECT_TRUE(f.tray.requests.empty());
  EXPECT_FALSE(f.form.Visible());

  // List-file and group mode are not affected.
  FormFixture g;
  g.instances.heldElsewhere["C:\\TOOLS\\LAUNCHOR.LNR"] = true;
  g.files.files[fakes::kTreeFile] = "Work\r\n\ta.exe\r\n";
  EXPECT_EQ(g.form.StartUp("Launchor.exe -e work"), 0);
  EXPECT_EQ(g.log.size(), 1u);
  EXPECT_TRUE(g.instances.activations.empty());

  // Which file the path names is the platform's word: another spelling of it gives the same key.
  FormFixture k;
  k.instances.fileKeys[fakes::kTreeFile] = "VOLUME 7 FOLDER 42\\LAUNCHOR.LNR";
  k.instances.heldElsewhere["VOLUME 7 FOLDER 42\\LAUNCHOR.LNR"] = true;
  EXPECT_EQ(k.form.StartUp("Launchor.exe"), 0);
  EXPECT_EQ(k.instances.activations, std::vector<std::string>{"VOLUME 7 FOLDER 42\\LAUNCHOR.LNR"});

  // The running program shows its window when asked.
  FormFixture h;
  StartInteractive(h, "Work\r\n");
  EXPECT_EQ(h.instances.claimed, "C:\\TOOLS\\LAUNCHOR.LNR");
  h.instances.onActivate();
  EXPECT_TRUE(h.form.Visible());
}

}  // namespace
}  // namespace launchor
