// The main window: its designed layout, the interactive start, and its life cycle of show,
// hide, save and exit, the status line, the information panel and the help commands.
#include "app/main_form.hpp"
#include "groups/tree_file.hpp"
#include "platform/text.hpp"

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
  OnCloseQuery = [this](Object* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
  OnHide = [this](Object* sender) { SaveTree(sender); };
  OnKeyDown = [this](Object* sender, std::uint16_t& key, ShiftState shift) {
    FormKeyDown(sender, key, shift);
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
  MenuButton.OnMouseUp = [this](Object* sender, MouseButton button, ShiftState shift, int x,
                                int y) { MenuButtonMouseUp(sender, button, shift, x, y); };
  HelpButton.OnClick = [this](Object* sender) { HelpClick(sender); };
  InfoButton.OnClick = [this](Object* sender) { InfoClick(sender); };
  HideButton.OnClick = [this](Object* sender) { HideClick(sender); };
  ExitButton.OnClick = [this](Object* sender) { ExitLaunchor(sender); };

  StatusPanel.SetBounds(0, 331, 333, 28);
  StatusPanel.SetAlign(TAlign::alBottom);
  StatusText.SetBounds(9, 7, 0, 0);
  StatusText.Color = Label::FontColor::MenuText;

  TreePanel.SetBevels(BevelCut::bvLowered, BevelCut::bvNone);
  TreePanel.SetHint(kReturnHint);
  TreePanel.OnClick = [this](Object* sender) { InfoClick(sender); };
  TreePanel.SetAlign(TAlign::alClient);

  GroupTreeView.SetHint(kTreeHint);
  GroupTreeView.SetAlign(TAlign::alClient);
  GroupTreeView.ContextMenu = &EditMenu;

  InfoPanel.SetBevels(BevelCut::bvRaised, BevelCut::bvRaised);
  InfoPanel.SetBounds(50, 30, 241, 154);
  InfoPanel.SetHint(kReturnHint);
  InfoPanel.SetVisible(false);
  InfoPanel.OnClick = [this](Object* sender) { InfoClick(sender); };
  InfoIcon.SetBounds(105, 16, 32, 32);
  InfoIcon.Picture = kIconProgram;
  InfoIcon.SetHint(kReturnHint);
  ProductLabel.SetBounds(83, 61, 0, 0);
  ProductLabel.Bold = true;
  ProductLabel.SetHint(kReturnHint);
  ProductLabel.OnClick = [this](Object* sender) { InfoClick(sender); };
  CopyrightLabel.SetBounds(32, 87, 0, 0);
  CopyrightLabel.SetCaption(kCopyright);
  CopyrightLabel.SetHint(kReturnHint);
  CopyrightLabel.OnClick = [this](Object* sender) { InfoClick(sender); };
  // TreePanel's size decides whether the information panel fits: bind it once all is placed.
  TreePanel.OnResize = [this](Object* sender) { TreePanelResize(sender); };

  SetActiveControl(&GroupTreeView);
}

void MainForm::MakeWindow() {
  if (Tray != nullptr) return;
  if (m_prepareWindow) m_prepareWindow();
  CreateHandles();
  EditMenu.SetWindow(Handle());
  Tray = std::make_unique<TrayIcon>(this, m_application, m_tray, m_icons);
  Tray->SetEnabled(false);
  Tray->AutoShowRight = true;
  Tray->AutoShowLeft = false;
  Tray->ItemIndexRight = 0;
  Tray->ItemIndexLeft = 0;
  Tray->OnLeftBtnDblClick = [this](Object* sender) { ActivateLaunchor(sender); };
}

void MainForm::InteractiveStart() {
  MakeWindow();
  // The application's window hears the session's end, which saves the tree.
  m_application.Handle();
  SetCaption(m_application.Title);
  ProductLabel.SetCaption(Caption());
  ProductLabel.AdjustSize();
  CopyrightLabel.AdjustSize();
  // Each label in the middle of the panel: the designed places assume the old bitmap font.
  for (Label* label : {&ProductLabel, &CopyrightLabel}) {
    label->SetBounds((InfoPanel.Width() - label->Width()) / 2, label->Top(), label->Width(),
                     label->Height());
  }
  m_application.HelpFile = ChangeFileExt(m_executablePath, ".html");
  m_application.OnHint = [this](Object* sender) { ShowLongHint(sender); };
  SetUpTray();
  Modified = false;
  m_tray.SetForegroundWindow(Handle());
  if (!m_treeFileExisted) {
    ShowForm();
  } else if (!NoStartMenu) {
    StartUpPopup();
  }
  GroupTreeView.SetToolTips(true);
}

void MainForm::FormCloseQuery(Object*, bool& canClose) {
  if (Visible()) {
    HideForm();
    canClose = false;
    return;
  }
  SaveTree(nullptr);
}

void MainForm::SaveTree(Object* sender) {
  if (!Modified) return;
  std::string keptAs;
  WriteTree(keptAs);
  if (sender != nullptr) {
    BuildTrayMenu();
    WireTrayMenu();
  }
  if (!keptAs.empty()) {
    Messages.Execute(MsgType::Exclamation, 0, kMsgKeptDiskVersion,
                     {TreeFileName.c_str(), keptAs.c_str()});
  }
}

void MainForm::ExitLaunchor(Object*) {
  SaveTree(nullptr);
  m_application.Terminate();
}

void MainForm::ActivateLaunchor(Object*) {
  FollowTreeFile();
  ShowForm();
  if (Host() != nullptr) Host()->BringToFront(*this);
}

void MainForm::FormDestroy(Object*) {
  if (Tray != nullptr) Tray->PopupMenuRight = nullptr;
  TrayMenu.reset();
}

void MainForm::FormKeyDown(Object*, std::uint16_t& key, ShiftState) {
  if (key != kVkF1) return;
  key = 0;
  HelpClick(this);
}

void MainForm::HelpClick(Object*) {
  if (m_files.FileExists(m_application.HelpFile)) {
    m_shell.ShellOpen(Handle(), m_application.HelpFile, kSwShowNa);
  } else {
    Messages.Execute(MsgType::Exclamation, 0, kMsgNotFound, {m_application.HelpFile.c_str()});
  }
}

void MainForm::ShowLongHint(Object*) {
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

void MainForm::TreePanelResize(Object*) {
  if (!CenterInfoPanel()) {
    InfoPanel.Hide();
  } else if (!GroupTreeView.Visible()) {
    InfoPanel.Show();
  }
}

void MainForm::InfoClick(Object*) {
  if (GroupTreeView.Visible() && !CenterInfoPanel()) return;
  GroupTreeView.SetVisible(!GroupTreeView.Visible());
  InfoPanel.SetVisible(!GroupTreeView.Visible());
  MenuButton.SetControlEnabled(!MenuButton.ControlEnabled());
  if (GroupTreeView.Visible()) SetActiveControl(&GroupTreeView);
}

void MainForm::HideClick(Object*) { Close(); }

void MainForm::MenuButtonMouseUp(Object*, MouseButton, ShiftState, int, int) {
  int x = 0;
  int y = 0;
  m_tray.GetCursorPos(x, y);
  EditMenu.Popup(x, y);
}

}  // namespace launchor
