// The tree file and the world beside the program: hand edits and synced copies followed, both
// sides kept when both changed, and the save at the end of the session.
#include <algorithm>
#include <string>

#include "app/controller.hpp"
#include "app/messages.hpp"
#include "groups/tree_file.hpp"
#include "platform/exceptions.hpp"
#include "platform/format.hpp"
#include "platform/text.hpp"

namespace launchor {

namespace {

// "Launchor (on disk 2026-12-18 09-05-07).LNR" beside the tree file: what it is, and when.
std::string DiskVersionName(const std::string& treeFileName, const LocalTime& time, int number) {
  std::string name = ChangeFileExt(treeFileName, "");
  const std::size_t stem = name.size();
  name += " (on disk ";
  const int parts[] = {time.year, time.month, time.day, time.hour, time.minute, time.second};
  for (std::size_t i = 0; i < std::size(parts); ++i) {
    if (i > 0) name += i == 3 ? ' ' : '-';
    if (parts[i] < 10) name += '0';
    name += std::to_string(parts[i]);
  }
  if (number > 1) {
    name += ' ';
    name += std::to_string(number);
  }
  name += ')';
  return name.append(treeFileName, stem);
}

// What a box told of a file that could not be loaded again: the file that cannot be read, or
// the text of one that does not load.
constexpr std::size_t kToldUnreadable = 1;

}  // namespace

void Controller::FollowTreeFile() {
  // The shortcuts file is used where the tree is: the tray menu shows the keys.
  FollowShortcutsFile();
  if (m_treeFileName.empty()) return;
  std::string text;
  TextEncoding encoding = TextEncoding::CodePage;
  const TreeFileWatch::Disk disk = m_watch.Look(m_files, m_treeFileName, text, &encoding);
  if (disk == TreeFileWatch::Disk::Same) {
    m_toldProblem = 0;
    return;
  }
  // The window's own changes are saved with the next save, which keeps the file beside them; a
  // command under way holds nodes, and the file is followed at the next use after it.
  if (m_modified || m_commandsRunning > 0) return;
  std::string problem;
  std::size_t told = kToldUnreadable;
  if (disk == TreeFileWatch::Disk::Unreadable || disk == TreeFileWatch::Disk::Gone) {
    problem = Format("Cannot open file %s", {m_treeFileName.c_str()});
  } else {
    try {
      // Checked whole before the tree is touched: a file that fails keeps the tree as it is.
      ForEachTreeLine(text, [](std::size_t, std::string_view) {});
      ReloadTree(text, encoding);
      return;
    } catch (const ETreeFileError& error) {
      problem = error.Message();
      told = std::hash<std::string>{}(text) | 2;  // each new version that fails is told
    }
  }
  if (told == m_toldProblem) return;
  m_toldProblem = told;
  Tell(kMsgReloadFailed, {m_treeFileName.c_str(), problem.c_str()});
}

void Controller::ReloadTree(const std::string& text, TextEncoding encoding) {
  LoadTreeText(m_tree, text);
  m_watch.Saw(m_files, m_treeFileName, text, encoding);
  m_toldProblem = 0;
  // The whole file is in the tree now: no line of it can be lost by a save.
  m_noSafetyCopy = false;
  m_modified = false;
  if (HoldsLines(text)) {
    RemoveStrayLogonRuns();
    RemoveStrayShortcuts();
  }
  m_view.TreeReloaded();
}

bool Controller::HoldsLines(std::string_view treeText) {
  // A file that a sync tool has cut to nothing for a moment, or not written yet, is no tree that
  // lost its groups: groups removed in the window take their keys and runs along one by one.
  return std::ranges::any_of(treeText.substr(0, TextEnd(treeText)),
                             [](char c) { return static_cast<unsigned char>(c) > 32; });
}

void Controller::WriteTree(std::string& keptAs) {
  keptAs.clear();
  // Nothing is written from a CD-ROM, nor kept beside the file there.
  if (OnCdrom(m_files, m_executablePath)) {
    m_modified = false;
    return;
  }
  std::string disk;
  // The file keeps its form; one written anew by another program takes the form it has now.
  TextEncoding encoding = m_watch.Encoding();
  const TreeFileWatch::Disk state = m_watch.Look(m_files, m_treeFileName, disk, &encoding);
  if (state == TreeFileWatch::Disk::Unreadable) {
    // What another program wrote there is not known, nor can it be kept: the save waits until
    // the file can be read. A file that is gone holds nothing to lose and is written anew.
    throw EFCreateError(
        Format(MessageCatalogue()[kMsgChangedUnreadable - 1], {m_treeFileName.c_str()}));
  }
  if (state == TreeFileWatch::Disk::Changed) {
    // Both sides changed: the file as it is on disk goes beside the tree before it is replaced.
    const LocalTime now = m_clock.Now();
    int number = 1;
    do {
      keptAs = DiskVersionName(m_treeFileName, now, number++);
    } while (m_files.FileExists(keptAs));
    if (!m_files.Copy(m_treeFileName, keptAs)) {
      const std::string notKept = keptAs;
      keptAs.clear();
      throw EFCreateError(Format(MessageCatalogue()[kMsgDiskVersionNotKept - 1],
                                 {m_treeFileName.c_str(), notKept.c_str()}));
    }
    m_noSafetyCopy = false;
  } else if (m_noSafetyCopy) {
    throw EFCreateError(Format(MessageCatalogue()[kMsgNoSafetyCopy - 1],
                               {m_treeFileName, m_treeFileName + ".bak"}));
  }
  bool modified = true;
  if (const auto written =
          SaveTreeByRule(m_tree, m_files, m_treeFileName, m_executablePath, modified, encoding)) {
    m_watch.Saw(m_files, m_treeFileName, *written, encoding);
  }
  m_toldProblem = 0;
  m_modified = modified;
}

bool Controller::SaveChanges() {
  if (!m_modified) return false;
  std::string keptAs;
  WriteTree(keptAs);
  if (!keptAs.empty()) Tell(kMsgKeptDiskVersion, {m_treeFileName.c_str(), keptAs.c_str()});
  return true;
}

bool Controller::SaveForSessionEnd(std::string& reason) {
  if (!m_modified) return true;
  try {
    std::string keptAs;
    WriteTree(keptAs);
    return true;
  } catch (const std::exception& error) {
    m_sessionSaveError = error.what();
    reason = "Launchor could not save the changes to its groups: ";
    reason += m_sessionSaveError;
    return false;
  }
}

void Controller::ShowSessionSaveFailure() {
  if (m_sessionSaveError.empty()) return;
  const std::string error = std::move(m_sessionSaveError);
  m_sessionSaveError.clear();
  m_view.ShowWindow();
  Report(EFCreateError(error));
}

}  // namespace launchor
