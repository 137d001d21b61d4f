// The main window: its designed layout, the interactive start, and its life cycle of show,
// hide, save and exit, the status line, the information panel and the help commands.
#include "app/main_form.hpp"
#include "app/messages.hpp"
#include "groups/tree_file.hpp"
#include "launch/entry_image.hpp"
#include "platform/text.hpp"
#include "ui/hints.hpp"

namespace launchor {

namespace {
constexpr char kReturnHint[] = "|Click here to return";
constexpr char kTreeHint[] = "|Use the right mousebutton !";
constexpr char kCopyright[] = "Copyright \xC2\xA9 2026 Launchor";
}  // namespace

void MainForm::CreateWindowLayout() {
  // The designed layout at 96 DPI; the window system scales it to the monitor.
  IsMainForm = true;
  KeyPreview = true;
  SetClientSize(333, 359);
  OnCloseQuery = [this](Object*, bool& canClose) { CloseQuery(canClose); };
  OnHide = [this](Object*) { SaveOnHide(); };
  OnShow = [this](Object*) { PlaceLabels(); };
  OnKeyDown = [this](Object*, Key& key, ShiftState shift) {
    if (key == Key::F1) {
      key = Key::None;
      ShowHelp();
    } else if (TreeKey(key, shift)) {
      key = Key::None;
    }
  };
  OnMainFormClose = [this](Object*) { m_application.Terminate(); };

  ToolBar.SetBounds(0, 0, 333, 37);
  ToolBar.SetAlign(TAlign::alTop);
  struct Button {
    SpeedButton& button;
    int left;
    const char* caption;
    const char* hint;
    int glyph;
    int disabledGlyph;
  };
  const Button buttons[] = {
      {MenuButton, 10, "Menu ", "Program functions", kGlyphMenu, kGlyphMenuDisabled},
      {HelpButton, 75, "Help", "Help", kGlyphHelp, 0},
      {InfoButton, 141, "Info", "Program information", kGlyphInfo, kGlyphInfoDisabled},
      {HideButton, 206, "Hide", "Hide Launchor", kGlyphHide, kGlyphHideDisabled},
      {ExitButton, 271, "Exit   ", "Exit program", kGlyphExit, kGlyphExitDisabled},
  };
  for (const Button& b : buttons) {
    b.button.SetBounds(b.left, 6, 60, 25);
    b.button.SetCaption(b.caption);
    b.button.SetHint(b.hint);
    b.button.Glyph = b.glyph;
    b.button.DisabledGlyph = b.disabledGlyph;
  }
  MenuButton.OnMouseUp = [this](Object*, MouseButton, ShiftState, int, int) {
    int x = 0;
    int y = 0;
    m_tray.GetCursorPos(x, y);
    EditMenu.Popup(x, y);
  };
  HelpButton.OnClick = [this](Object*) { ShowHelp(); };
  InfoButton.OnClick = [this](Object*) { ToggleInfoPanel(); };
  HideButton.OnClick = [this](Object*) { Close(); };
  ExitButton.OnClick = [this](Object*) { ExitLaunchor(); };

  StatusPanel.SetBounds(0, 331, 333, 28);
  StatusPanel.SetAlign(TAlign::alBottom);
  StatusText.SetBounds(9, 7, 0, 0);
  StatusText.Color = Label::FontColor::MenuText;

  TreePanel.SetBevels(BevelCut::bvLowered, BevelCut::bvNone);
  TreePanel.SetHint(kReturnHint);
  TreePanel.OnClick = [this](Object*) { ToggleInfoPanel(); };
  TreePanel.SetAlign(TAlign::alClient);

  GroupTreeView.SetHint(kTreeHint);
  GroupTreeView.ImageKey = [this](const TreeNode& node, bool expanded) {
    return NodeImageKey(node.Level(), node.Text(), expanded, m_controller.Paths());
  };
  GroupTreeView.SetAlign(TAlign::alClient);
  GroupTreeView.ContextMenu = &EditMenu;

  InfoPanel.SetBevels(BevelCut::bvRaised, BevelCut::bvRaised);
  InfoPanel.SetBounds(50, 30, 241, 154);
  InfoPanel.SetHint(kReturnHint);
  InfoPanel.SetVisible(false);
  InfoPanel.OnClick = [this](Object*) { ToggleInfoPanel(); };
  InfoIcon.SetBounds(105, 16, 32, 32);
  InfoIcon.Picture = kIconProgram;
  InfoIcon.SetHint(kReturnHint);
  ProductLabel.SetBounds(83, 61, 0, 0);
  ProductLabel.Bold = true;
  ProductLabel.SetHint(kReturnHint);
  ProductLabel.OnClick = [this](Object*) { ToggleInfoPanel(); };
  CopyrightLabel.SetBounds(32, 87, 0, 0);
  CopyrightLabel.SetCaption(kCopyright);
  CopyrightLabel.SetHint(kReturnHint);
  CopyrightLabel.OnClick = [this](Object*) { ToggleInfoPanel(); };
  // TreePanel's size decides whether the information panel fits: bind it once all is placed.
  TreePanel.OnResize = [this](Object*) { TreePanelResize(); };

  SetActiveControl(&GroupTreeView);
}

void MainForm::MakeWindow() {
  if (m_trayIcon != nullptr) return;
  if (m_prepareWindow) m_prepareWindow();
  // The form's own window only: its controls are made when it first shows.
  CreateHandle();
  EditMenu.SetWindow(Handle());
  m_trayIcon = std::make_unique<TrayIcon>(this, m_application, m_tray, m_icons);
  m_trayIcon->SetEnabled(false);
  m_trayIcon->AutoShowRight = true;
  m_trayIcon->AutoShowLeft = false;
  m_trayIcon->ItemIndexRight = 0;
  m_trayIcon->ItemIndexLeft = 0;
  m_trayIcon->OnLeftBtnDblClick = [this](Object*) { ActivateLaunchor(); };
}

void MainForm::InteractiveStart() {
  MakeWindow();
  // The application's window hears the session's end, which saves the tree.
  m_application.Handle();
  SetCaption(m_application.Title);
  ProductLabel.SetCaption(Caption());
  m_application.HelpFile = ChangeFileExt(m_executablePath, ".html");
  m_application.OnHint = [this](Object*) { ShowLongHint(); };
  ShowPictures();
  SetUpTray();
  m_tray.SetForegroundWindow(Handle());
  // Without a tree file the window shows, where the first groups are made; so it does for a tree
  // file without groups (a package manager makes it empty, to keep it over updates), unless the
  // start stays in the tray (-m): a sync tool may leave the file empty for a moment at logon.
  const bool noGroups = m_controller.Tree().Count() == 0 && !m_controller.NoStartMenu();
  if (!m_controller.TreeFileExisted() || noGroups) {
    ShowForm();
  } else if (!m_controller.NoStartMenu()) {
    StartUpPopup();
  }
  GroupTreeView.SetToolTips(true);
}

void MainForm::ShowPictures() {
  if (m_images == nullptr) return;
  GroupTreeView.Images = m_images;
  // An entry's picture tells whether its target is there.
  GroupTreeView.NodeHint = [this](const TreeNode& node) {
    return EntryHint(
        node.Level(), node.Text(), [this](const std::string& key) { return m_images->Find(key); },
        m_controller.Paths());
  };
  m_images->Listen([this] {
    m_application.Dispatch(this, [this] {
      GroupTreeView.ImagesArrived();
      ShowTrayPictures();
    });
  });
}

void MainForm::PlaceLabels() {
  // Measured once, in the font the window has when it first shows.
  if (ProductLabel.Width() != 0) return;
  ProductLabel.AdjustSize();
  CopyrightLabel.AdjustSize();
  // Each label in the middle of the panel: the designed places assume the old bitmap font.
  for (Label* label : {&ProductLabel, &CopyrightLabel}) {
    label->SetBounds((InfoPanel.Width() - label->Width()) / 2, label->Top(), label->Width(),
                     label->Height());
  }
}

void MainForm::CloseQuery(bool& canClose) {
  if (Visible()) {
    HideForm();
    canClose = false;
    return;
  }
  m_controller.SaveChanges();
}

void MainForm::SaveOnHide() {
  if (!m_controller.SaveChanges()) return;
  BuildTrayMenu();
  WireTrayMenu();
}

void MainForm::ActivateLaunchor() {
  m_controller.FollowTreeFile();
  ShowForm();
  if (Host() != nullptr) Host()->BringToFront(*this);
}

void MainForm::ShowHelp() {
  if (m_files.FileExists(m_application.HelpFile)) {
    m_shell.ShellOpen(Handle(), m_application.HelpFile, kSwShowNa);
  } else {
    m_controller.Messages().Execute(MsgType::Exclamation, 0, kMsgNotFound,
                                    {m_application.HelpFile.c_str()});
  }
}

void MainForm::ShowLongHint() {
  if (!Visible()) return;
  StatusText.SetCaption(GetLongHint(m_application.Hint()));
  StatusText.AdjustSize();
}

bool MainForm::CenterInfoPanel() {
  const int dx = (TreePanel.Width() - InfoPanel.Width()) / 2;
  const int dy = (TreePanel.Height() - InfoPanel.Height()) / 2;
  if (dx <= 0 || dy <= 0) return false;
  InfoPanel.SetBounds(dx, dy, InfoPanel.Width(), InfoPanel.Height());
  return true;
}

void MainForm::TreePanelResize() {
  if (!CenterInfoPanel()) {
    InfoPanel.Hide();
  } else if (!GroupTreeView.Visible()) {
    InfoPanel.Show();
  }
}

void MainForm::ToggleInfoPanel() {
  if (GroupTreeView.Visible() && !CenterInfoPanel()) return;
  GroupTreeView.SetVisible(!GroupTreeView.Visible());
  InfoPanel.SetVisible(!GroupTreeView.Visible());
  MenuButton.SetControlEnabled(!MenuButton.ControlEnabled());
  if (GroupTreeView.Visible()) SetActiveControl(&GroupTreeView);
}

}  // namespace launchor
