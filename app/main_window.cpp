// The main window: its designed layout, the interactive start, and its life cycle of show,
// hide, save and exit, the status line, the information panel and the help commands.
#include "app/main_form.hpp"
#include "groups/tree_file.hpp"
#include "platform/text.hpp"

namespace launchor {

namespace {
constexpr char kReturnHint[] = "|Click here to return";
constexpr char kTreeHint[] = "|Use the right mousebutton !";
constexpr char kCopyright[] = "Copyright \xA9 2026 Launchor";
constexpr int kGwlStyle = -16;
constexpr std::intptr_t kTvsNoToolTips = 0x80;
}  // namespace

void TForm1::CreateWindowLayout() {
  // The designed layout at 96 DPI; the window system scales it to the monitor.
  IsMainForm = true;
  KeyPreview = true;
  SetClientSize(333, 359);
  OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
  OnHide = [this](TObject* sender) { SaveTree(sender); };
  OnKeyDown = [this](TObject* sender, std::uint16_t& key, TShiftState shift) {
    FormKeyDown(sender, key, shift);
  };
  OnMainFormClose = [this](TObject*) { m_application.Terminate(); };

  Panel1.SetBounds(0, 0, 333, 37);
  Panel1.SetAlign(TAlign::alTop);
  struct Button {
    TSpeedButton& button;
    int left;
    const char* caption;
    const char* hint;
    int glyph;
    int disabledGlyph;
  };
  const Button buttons[] = {
      {BtnMenu, 10, "Menu ", "Program functions", kGlyphMenu, kGlyphMenuDisabled},
      {BtnHelp, 75, "Help", "Help", kGlyphHelp, 0},
      {BtnInfo, 141, "Info", "Program information", kGlyphInfo, kGlyphInfoDisabled},
      {BtnClose, 206, "Hide", "Hide Launchor", kGlyphHide, kGlyphHideDisabled},
      {SpeedButton4, 271, "Exit   ", "Exit program", kGlyphExit, kGlyphExitDisabled},
  };
  for (const Button& b : buttons) {
    b.button.SetBounds(b.left, 6, 60, 25);
    b.button.SetCaption(b.caption);
    b.button.SetHint(b.hint);
    b.button.Glyph = b.glyph;
    b.button.DisabledGlyph = b.disabledGlyph;
  }
  BtnMenu.OnMouseUp = [this](TObject* sender, TMouseButton button, TShiftState shift, int x,
                             int y) { BtnMenuMouseUp(sender, button, shift, x, y); };
  BtnHelp.OnClick = [this](TObject* sender) { Image2Click(sender); };
  BtnInfo.OnClick = [this](TObject* sender) { BtnInfoClick(sender); };
  BtnClose.OnClick = [this](TObject* sender) { BtnCloseClick(sender); };
  SpeedButton4.OnClick = [this](TObject* sender) { ExitLaunchor(sender); };

  Panel4.SetBounds(0, 331, 333, 28);
  Panel4.SetAlign(TAlign::alBottom);
  HintText.SetBounds(9, 7, 0, 0);
  HintText.Color = TLabel::FontColor::MenuText;

  Panel2.SetBevels(TBevelCut::bvLowered, TBevelCut::bvNone);
  Panel2.SetHint(kReturnHint);
  Panel2.OnClick = [this](TObject* sender) { BtnInfoClick(sender); };
  Panel2.SetAlign(TAlign::alClient);

  TreeView1.SetHint(kTreeHint);
  TreeView1.SetAlign(TAlign::alClient);
  TreeView1.PopupMenu = &PopupMenu1;

  Panel3.SetBevels(TBevelCut::bvRaised, TBevelCut::bvRaised);
  Panel3.SetBounds(50, 30, 241, 154);
  Panel3.SetHint(kReturnHint);
  Panel3.SetVisible(false);
  Panel3.OnClick = [this](TObject* sender) { BtnInfoClick(sender); };
  Image1.SetBounds(105, 16, 32, 32);
  Image1.Picture = kIconProgram;
  Image1.SetHint(kReturnHint);
  ProductName.SetBounds(83, 61, 0, 0);
  ProductName.Bold = true;
  ProductName.SetHint(kReturnHint);
  ProductName.OnClick = [this](TObject* sender) { BtnInfoClick(sender); };
  Copyright.SetBounds(32, 87, 0, 0);
  Copyright.SetCaption(kCopyright);
  Copyright.SetHint(kReturnHint);
  Copyright.OnClick = [this](TObject* sender) { BtnInfoClick(sender); };
  // Panel2's size decides whether the information panel fits: bind it once all is placed.
  Panel2.OnResize = [this](TObject* sender) { Panel2Resize(sender); };

  SetActiveControl(&TreeView1);
}

void TForm1::MakeWindow() {
  if (TrayIcon1 != nullptr) return;
  if (m_prepareWindow) m_prepareWindow();
  CreateHandles();
  PopupMenu1.SetWindow(Handle());
  TrayIcon1 = std::make_unique<TTrayIcon>(this, m_application, m_tray, m_icons);
  TrayIcon1->SetEnabled(false);
  TrayIcon1->AutoShowRight = true;
  TrayIcon1->AutoShowLeft = false;
  TrayIcon1->ItemIndexRight = 0;
  TrayIcon1->ItemIndexLeft = 0;
  TrayIcon1->OnLeftBtnDblClick = [this](TObject* sender) { ActivateLaunchor(sender); };
}

void TForm1::InteractiveStart() {
  MakeWindow();
  SetCaption(m_application.Title);
  ProductName.SetCaption(Caption());
  ProductName.AdjustSize();
  Copyright.AdjustSize();
  // Each label in the middle of the panel: the designed places assume the old bitmap font.
  for (TLabel* label : {&ProductName, &Copyright}) {
    label->SetBounds((Panel3.Width() - label->Width()) / 2, label->Top(), label->Width(),
                     label->Height());
  }
  m_application.HelpFile = ChangeFileExt(m_executablePath, ".HLP");
  m_application.OnHint = [this](TObject* sender) { ShowLongHint(sender); };
  SetUpTray();
  Modified = false;
  m_tray.SetForegroundWindow(Handle());
  if (!m_treeFileExisted) {
    ShowForm();
  } else if (!NoStartMenu) {
    StartUpPopup();
  }
  if (IControlHost* controls = Host(); controls != nullptr && TreeView1.Handle() != 0) {
    const std::intptr_t style = controls->GetWindowLong(TreeView1.Handle(), kGwlStyle);
    controls->SetWindowLong(TreeView1.Handle(), kGwlStyle, style & ~kTvsNoToolTips);
  }
}

void TForm1::FormCloseQuery(TObject*, bool& canClose) {
  if (Visible()) {
    HideForm();
    canClose = false;
    return;
  }
  SaveTree(nullptr);
}

void TForm1::SaveTree(TObject* sender) {
  if (!Modified) return;
  bool modified = true;
  SaveTreeByRule(TreeView1.Items, m_files, TreeFileName, m_executablePath, modified);
  if (sender != nullptr) {
    BuildTrayMenu();
    WireTrayMenu();
  }
  Modified = false;
}

void TForm1::ExitLaunchor(TObject*) {
  SaveTree(nullptr);
  m_application.Terminate();
}

void TForm1::ActivateLaunchor(TObject*) {
  ShowForm();
  if (Host() != nullptr) Host()->BringToFront(*this);
}

void TForm1::FormDestroy(TObject*) {
  if (TrayIcon1 != nullptr) TrayIcon1->PopupMenuRight = nullptr;
  TrayMenu.reset();
}

void TForm1::FormKeyDown(TObject*, std::uint16_t& key, TShiftState) {
  if (key != kVkF1) return;
  key = 0;
  // Current Windows has no viewer for the old help files: without one, F1 opens the HTML help.
  if (m_files.FileExists(m_application.HelpFile)) {
    BtnHelpClick(this);
  } else {
    Image2Click(this);
  }
}

void TForm1::BtnHelpClick(TObject*) { m_shell.WinHelpContents(Handle(), m_application.HelpFile); }

void TForm1::Image2Click(TObject*) {
  const std::string help = ChangeFileExt(m_executablePath, ".html");
  if (m_files.FileExists(help)) {
    m_shell.ShellOpen(Handle(), help, kSwShowNa);
  } else {
    Msg1.Execute(MsgType::mbExclamation, 0, kMsgNotFound, {help.c_str()});
  }
}

void TForm1::ShowLongHint(TObject*) {
  if (!Visible()) return;
  HintText.SetCaption(GetLongHint(m_application.Hint()));
  HintText.AdjustSize();
}

bool TForm1::CenterInfoPanel() {
  const int dx = (Panel2.Width() - Panel3.Width()) / 2;
  const int dy = (Panel2.Height() - Panel3.Height()) / 2;
  if (dx <= 0 || dy <= 0) return false;
  Panel3.SetBounds(dx, dy, Panel3.Width(), Panel3.Height());
  return true;
}

void TForm1::Panel2Resize(TObject*) {
  if (!CenterInfoPanel()) {
    Panel3.Hide();
  } else if (!TreeView1.Visible()) {
    Panel3.Show();
  }
}

void TForm1::BtnInfoClick(TObject*) {
  if (TreeView1.Visible() && !CenterInfoPanel()) return;
  TreeView1.SetVisible(!TreeView1.Visible());
  Panel3.SetVisible(!TreeView1.Visible());
  BtnMenu.SetControlEnabled(!BtnMenu.ControlEnabled());
  if (TreeView1.Visible()) SetActiveControl(&TreeView1);
}

void TForm1::BtnCloseClick(TObject*) { Close(); }

void TForm1::BtnMenuMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  int x = 0;
  int y = 0;
  m_tray.GetCursorPos(x, y);
  PopupMenu1.Popup(x, y);
}

}  // namespace launchor
