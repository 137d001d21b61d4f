// The program's composition: its parts wired together, the start-up, and the commands that take
// more than one part.
#include "app/controller.hpp"

#include "app/command_line.hpp"
#include "app/desktop_shortcut.hpp"
#include "app/messages.hpp"
#include "app/script_switches.hpp"
#include "groups/editing.hpp"
#include "groups/group_run.hpp"
#include "platform/text.hpp"
#include "platform/write_rule.hpp"

namespace launchor {

Controller::Controller(ControllerServices services, IControllerView* view)
    : m_application(services.application),
      m_shell(services.shell),
      m_files(services.files),
      m_instances(services.instances),
      m_streams(services.streams),
      m_executablePath(std::move(services.executablePath)),
      m_environment(services.environment),
      m_paths(services.environment, ProgramFolder(m_executablePath)),
      m_messages(nullptr, services.application),
      m_document(
          {services.application, services.files, services.clock, m_messages, m_executablePath},
          [this] { TreeReloaded(); }),
      m_logonRuns(services.registry, services.files, m_messages, m_executablePath),
      m_keys({services.application, services.files, services.hotKeys, services.dialogs, m_messages,
              m_executablePath},
             {.popGroupMenu = [this] { m_view.PopGroupMenu(); },
              .runGroup = [this](const std::string& group) { RunKeyGroup(group); },
              .changed = [this] { m_view.ShortcutsChanged(); },
              .dialogOwner = [this] { return m_view.DialogOwner(); }}),
      m_settings({&m_logonRuns, &m_keys}),
      m_windowHold(m_view),
      m_runs({services.application, services.shell, services.clock, services.devices,
              services.desktop, services.files, m_messages, services.instances, m_paths},
             m_windowHold),
      m_closing({services.application, services.clock, services.desktop, services.files, m_messages,
                 &m_paths}),
      m_editing({services.application, services.files, services.dialogs, services.desktop,
                 m_messages, m_view, m_windowHold, m_executablePath},
                m_document.Tree(), *this) {
  m_messages.BoxButton = 1;
  m_messages.BoxCaption = "Launchor";
  m_messages.SetMessages(MessageCatalogue());
  AttachView(view);
}

std::optional<int> Controller::StartUp(const std::string& commandLine) {
  // Entries and the programs they start find what travels with Launchor beside it.
  m_environment.SetVariable(kLaunchorFolderVariable, m_paths.LaunchorFolder());
  bool exitAfterRun = false;
  const Startup startup = ScanArguments(
      SplitCommandLine(commandLine),
      [this](const std::string& path) { return m_files.FileExists(path); }, m_noStartMenu,
      exitAfterRun);
  if (exitAfterRun) m_runs.SetExitAfterRun();
  // A run for a script tells its errors on the standard error stream when that goes somewhere;
  // the interactive program, which a person sees, keeps its boxes.
  if (startup.mode != StartMode::Interactive) m_messages.TellOnStandardError(m_streams);
  if (startup.atLogon) m_runs.SetStartedAtLogon();
  const std::string treeFileName = ChangeFileExt(m_executablePath, ".LNR");
  m_runs.SetTreeFile(treeFileName);
  // The answers to a script and the refusals of a command line: no lock, no tree, no save.
  const ScriptServices script{m_application, m_files, m_streams, m_messages};
  switch (startup.mode) {
    case StartMode::ListFile:
      return m_runs.RunListFile(startup.argument);
    case StartMode::ListGroups:
      return ListGroups(script, treeFileName);
    case StartMode::Help:
      return ShowHelp(script);
    case StartMode::NameMissing:
      Tell(m_messages, kMsgNameMissing, {startup.argument});
      return 1;
    case StartMode::UnknownSwitch:
      Tell(m_messages, kMsgUnknownSwitch, {startup.argument});
      return 1;
    case StartMode::NotFound:
      Tell(m_messages, kMsgNotFound, {startup.argument});
      return 1;
    default:
      break;
  }
  // Two interactive programs on one tree file would each save their own tree over the other's.
  if (startup.mode == StartMode::Interactive) {
    const std::string key = m_instances.FileKey(treeFileName);
    const LockClaim claim = m_instances.Claim(
        key, [this] { m_application.Dispatch(nullptr, [this] { m_view.ShowWindow(); }); });
    if (claim != LockClaim::Claimed) {
      // A copy that runs as administrator shows its window when it can; when it cannot, this
      // start says why no window opens.
      if (m_instances.ActivateHolder(key) || claim == LockClaim::Held) return 0;
      Tell(m_messages, kMsgRunsAsAdministrator, {treeFileName});
      return 1;
    }
  }

  m_document.Open(treeFileName);
  if (startup.mode == StartMode::Group) {
    return m_runs.RunGroupInFile(treeFileName, m_document.FileExisted(), startup.argument);
  }
  if (startup.mode == StartMode::ArrangeGroup) {
    return m_runs.ArrangeGroupInFile(treeFileName, m_document.FileExisted(), startup.argument);
  }
  if (startup.mode == StartMode::DryRun) {
    return m_runs.DryRunGroupInFile(treeFileName, m_document.FileExisted(), startup.argument,
                                    m_streams);
  }
  if (startup.mode == StartMode::CloseGroup) {
    return m_closing.CloseGroupInFile(treeFileName, m_document.FileExisted(), startup.argument);
  }
  LoadAtStart();
  return std::nullopt;
}

void Controller::LoadAtStart() {
  // Only the window's Add files starts in the Programs folder: a run never asks the shell for it.
  std::string programsDir = m_shell.ProgramsFolder();
  m_editing.SetProgramsDir(programsDir.empty() ? "\\" : std::move(programsDir));
  // A read never removes a shortcut key or a logon run, however the file looks: a group not in
  // the tree may be back with the next version of a file that another program writes, and its
  // settings stay, listed in the shortcut key dialog, until the user removes them.
  m_document.Load();
  m_keys.Start();
}

void Controller::TreeReloaded() { m_view.TreeReloaded(); }

void Controller::GroupRenamed(const std::string& oldName, const std::string& newName) {
  m_settings.Renamed(Tree(), oldName, newName);
}

void Controller::GroupRemoved(const std::string& name) { m_settings.Removed(Tree(), name); }

void Controller::RunTrayGroup(const std::string& name) {
  // The name is the caller's own copy: the tray menu may be rebuilt, and its item freed,
  // meanwhile.
  const std::string group = name;
  FollowTreeFile();
  ExecuteGroupByName(group);
  ExitAfterRunIfAsked();
}

void Controller::RunKeyGroup(const std::string& name) {
  const std::string group = name;
  FollowTreeFile();
  // A key kept for a group that is not in the tree says so, rather than doing nothing.
  if (Tree().FindGroup(group) == nullptr) {
    Tell(m_messages, kMsgNotFound, {group});
    return;
  }
  RunTrayGroup(group);
}

void Controller::CloseTrayGroup(const std::string& name) {
  // The caller's own copy, as for a run: the menu may be rebuilt while the closing waits.
  const std::string group = name;
  FollowTreeFile();
  m_closing.Close(GroupEntryLines(Tree(), group));
}

void Controller::ExitAfterRunIfAsked() {
  if (m_runs.RunEndsProgram()) Exit();
}

void Controller::FollowTreeFile() {
  // The shortcuts file is used where the tree is: the tray menu shows the keys.
  m_keys.Follow();
  m_document.Follow(m_editing.HoldsNodes());
}

void Controller::Exit() {
  SaveChanges();
  m_application.Terminate();
}

void Controller::ShowSessionSaveFailure() {
  m_document.ShowSessionSaveFailure([this] { m_view.ShowWindow(); });
}

EditMenuState Controller::MenuState() {
  EditMenuState state;
  state.entryCommands = m_editing.EntryCommandsEnabled();
  state.paste = m_editing.PasteEnabled();
  // Looked up without a word: a click on the item says why when there is no group.
  const TreeNode* group = ChooseCurrentNode(Tree(), true, false).node;
  state.mayWrite = MayWrite(m_files, m_executablePath);
  state.runsAtLogon = group != nullptr && m_logonRuns.RunsAtLogon(group->Text());
  state.startsWithWindows = m_logonRuns.StartsWithWindows();
  return state;
}

void Controller::ExecuteGroup() {
  std::optional<std::string> name;
  const bool ran = m_editing.RunAlone([&] {
    if (const TreeNode* group = CurrentNode(true, false)) name = group->Text();
  });
  if (!ran) return;
  // The run works on copies of its lines and holds no node: the tree may be edited while it
  // pauses, as during a run from the tray.
  if (name) ExecuteGroupByName(*name);
  ExitAfterRunIfAsked();
}

void Controller::ArrangeGroup() {
  // The arrangement pauses for nothing: it works on the group's lines as they are now.
  m_editing.RunAlone([&] {
    if (const TreeNode* group = CurrentNode(true, false))
      m_runs.ArrangeGroup(Tree(), group->Text());
  });
}

void Controller::CloseGroup() {
  std::optional<std::vector<std::string>> lines;
  m_editing.RunAlone([&] {
    if (const TreeNode* group = CurrentNode(true, false)) {
      lines = GroupEntryLines(Tree(), group->Text());
    }
  });
  // As a run, the closing works on copies of the lines: the tree may be edited while it waits.
  if (lines) m_closing.Close(*lines);
}

void Controller::ExecuteSelectedEntry() {
  std::optional<std::string> line;
  m_editing.RunAlone([&] {
    if (const TreeNode* entry = CurrentNode(false, false)) line = entry->Text();
  });
  if (line) ExecuteEntry(*line);
}

void Controller::ToggleRunAtLogon() {
  m_editing.RunAlone([&] {
    if (!m_logonRuns.MayChange()) return;
    if (const TreeNode* group = CurrentNode(true, false)) {
      m_logonRuns.ToggleRunAtLogon(std::string(group->Text()));
    }
  });
}

void Controller::ToggleStartWithWindows() {
  m_editing.RunAlone([&] {
    if (m_logonRuns.MayChange()) m_logonRuns.ToggleStartWithWindows();
  });
}

void Controller::EditShortcutKeys() {
  m_editing.RunAlone([&] {
    if (!MayWrite(m_files, m_executablePath)) return;
    const TreeNode* group = CurrentNode(true, false);
    if (group == nullptr) return;
    const std::vector<StraySetting> strays = m_settings.Strays(Tree());
    std::vector<std::string> shown;
    for (const StraySetting& stray : strays) shown.push_back(stray.shown);
    const std::vector<bool> removed = m_keys.Edit(std::string(group->Text()), shown);
    for (std::size_t i = 0; i < strays.size() && i < removed.size(); ++i) {
      if (removed[i]) m_settings.Remove(strays[i]);
    }
  });
}

void Controller::CreateShortcut() {
  m_editing.RunAlone([&] {
    if (const TreeNode* group = CurrentNode(true, false)) {
      const auto passable = [this](std::string_view name) { return m_logonRuns.Passable(name); };
      CreateDesktopShortcut({m_shell, m_files, m_messages, passable, m_executablePath},
                            std::string(group->Text()));
    }
  });
}

}  // namespace launchor
