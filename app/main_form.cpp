#include "app/main_form.hpp"

namespace launchor {

MainForm::MainForm(launchor::Controller& controller, FormServices services)
    : Form(&services.application, services.application.Windows(), services.controls, "MainForm"),
      m_controller(controller),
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
      EditMenu(this, services.menus, 0, &services.application),
      m_application(services.application),
      m_shell(services.shell),
      m_files(services.files),
      m_menus(services.menus),
      m_tray(services.tray),
      m_icons(services.icons),
      m_images(services.images),
      m_executablePath(std::move(services.executablePath)),
      m_prepareWindow(std::move(services.prepareWindow)) {
  CreateWindowLayout();
  CreateContextMenu();
  m_controller.AttachView(this);
}

MainForm::~MainForm() {
  m_controller.AttachView(nullptr);
  if (m_trayIcon != nullptr) m_trayIcon->PopupMenuRight = nullptr;
  m_trayMenu.reset();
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
