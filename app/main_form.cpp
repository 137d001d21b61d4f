#include "app/main_form.hpp"

namespace launchor {

MainForm::MainForm(FormServices services)
    : Form(&services.program.application, services.program.application.Windows(), services.controls,
           "MainForm"),
      m_controller(services.program, *this),
      ToolBar(*this, *this, "ToolBar"),
      MenuButton(*this, ToolBar, "MenuButton"),
      HelpButton(*this, ToolBar, "HelpButton"),
      InfoButton(*this, ToolBar, "InfoButton"),
      HideButton(*this, ToolBar, "HideButton"),
      ExitButton(*this, ToolBar, "ExitButton"),
      TreePanel(*this, *this, "TreePanel"),
      GroupTreeView(*this, TreePanel, "GroupTreeView", m_controller.Tree()),
      InfoPanel(*this, TreePanel, "InfoPanel"),
      InfoIcon(*this, InfoPanel, "InfoIcon"),
      ProductLabel(*this, InfoPanel, "ProductLabel"),
      CopyrightLabel(*this, InfoPanel, "CopyrightLabel"),
      StatusPanel(*this, *this, "StatusPanel"),
      StatusText(*this, StatusPanel, "StatusText"),
      EditMenu(this, services.menus, 0, &services.program.application),
      m_application(services.program.application),
      m_shell(services.program.shell),
      m_files(services.program.files),
      m_menus(services.menus),
      m_tray(services.tray),
      m_icons(services.icons),
      m_images(services.images),
      m_executablePath(std::move(services.program.executablePath)),
      m_prepareWindow(std::move(services.prepareWindow)) {
  CreateWindowLayout();
  CreateContextMenu();
}

MainForm::~MainForm() {
  if (m_trayIcon != nullptr) m_trayIcon->PopupMenuRight = nullptr;
  m_trayMenu.reset();
}

std::optional<int> MainForm::StartUp(const std::string& commandLine) {
  const std::optional<int> exitCode = m_controller.StartUp(commandLine);
  if (!exitCode) InteractiveStart();
  return exitCode;
}

void MainForm::ShortcutsChanged() {
  if (m_trayMenu == nullptr) return;
  BuildTrayMenu();
  WireTrayMenu();
}

void MainForm::TreeReloaded() {
  m_dragNode = nullptr;
  if (m_trayMenu != nullptr) {
    BuildTrayMenu();
    WireTrayMenu();
  }
}

}  // namespace launchor
