// The tree file and the world beside the program: hand edits and synced copies followed, both
// sides kept when both changed, and the save at the end of the session.
#include "app/tree_document.hpp"

#include <string>

#include "app/messages.hpp"
#include "groups/tree_file.hpp"
#include "platform/exceptions.hpp"
#include "platform/format.hpp"
#include "platform/text.hpp"
#include "platform/write_rule.hpp"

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

TreeDocument::TreeDocument(Services services, Reloaded reloaded)
    : m_application(services.application),
      m_files(services.files),
      m_clock(services.clock),
      m_messages(services.messages),
      m_executablePath(std::move(services.executablePath)),
      m_reloaded(std::move(reloaded)) {}

std::vector<std::string> TreeDocument::GroupNames() const {
  std::vector<std::string> names;
  for (const TreeNode* group = m_tree.First(); group != nullptr; group = group->NextSibling()) {
    names.push_back(group->Text());
  }
  return names;
}

void TreeDocument::Open(std::string fileName) {
  m_fileName = std::move(fileName);
  m_fileExisted = m_files.FileExists(m_fileName);
}

void TreeDocument::Load() {
  if (!m_fileExisted) return;
  try {
    TextEncoding encoding = TextEncoding::CodePage;
    std::string text;
    bool notText = false;
    const FileRead read = ReadTextFileUnwritten(m_files, m_fileName, text, &encoding, &notText);
    // Half of a version tells nothing: the first look after its writer is done reads it.
    if (read == FileRead::BeingWritten) return;
    if (read == FileRead::Failed) {
      throw EFOpenError(Format(MessageText(kMsgCannotOpenFile), {m_fileName.c_str()}));
    }
    m_watch.Saw(m_files, m_fileName, text, encoding);
    NoteRead(notText);
    LoadTreeText(m_tree, text);
  } catch (const std::exception&) {
    // The file holds lines the tree does not: keep them before any save can replace it, or
    // replace it never in this run. The program goes on with what was loaded.
    m_noSafetyCopy =
        MayWrite(m_files, m_executablePath) && !m_files.Copy(m_fileName, m_fileName + ".bak");
    m_application.HandleException(nullptr);
  }
}

void TreeDocument::Follow(bool nodesHeld) {
  if (m_fileName.empty()) return;
  std::string text;
  TextEncoding encoding = TextEncoding::CodePage;
  bool notText = false;
  const TreeFileWatch::Disk disk = m_watch.Look(m_files, m_fileName, text, &encoding, &notText);
  if (disk == TreeFileWatch::Disk::Same) {
    m_toldProblem = 0;
    return;
  }
  // Another program is writing the file: nothing is decided on half of it, nor told.
  if (disk == TreeFileWatch::Disk::BeingWritten) return;
  // The window's own changes are saved with the next save, which keeps the file beside them; a
  // command under way holds nodes, and the file is followed at the next use after it.
  if (m_modified || nodesHeld) return;
  std::string problem;
  std::size_t told = kToldUnreadable;
  if (disk == TreeFileWatch::Disk::Unreadable || disk == TreeFileWatch::Disk::Gone) {
    problem = Format(MessageText(kMsgCannotOpenFile), {m_fileName.c_str()});
  } else {
    try {
      // Checked whole before the tree is touched: a file that fails keeps the tree as it is.
      ForEachTreeLine(text, [](std::size_t, std::string_view) {});
      ReloadTree(text, encoding, notText);
      return;
    } catch (const ETreeFileError& error) {
      problem = error.Message();
      told = std::hash<std::string>{}(text) | 2;  // each new version that fails is told
    }
  }
  if (told == m_toldProblem) return;
  m_toldProblem = told;
  Tell(m_messages, kMsgReloadFailed, {m_fileName.c_str(), problem.c_str()});
}

void TreeDocument::ReloadTree(const std::string& text, TextEncoding encoding, bool notText) {
  LoadTreeText(m_tree, text);
  m_watch.Saw(m_files, m_fileName, text, encoding);
  NoteRead(notText);
  m_toldProblem = 0;
  // The whole file is in the tree now: no line of it can be lost by a save.
  m_noSafetyCopy = false;
  m_modified = false;
  m_reloaded();
}

std::string TreeDocument::KeepDiskVersion(std::string name) {
  if (!m_files.Copy(m_fileName, name)) {
    throw EFCreateError(
        Format(MessageText(kMsgDiskVersionNotKept), {m_fileName.c_str(), name.c_str()}));
  }
  return name;
}

std::string TreeDocument::FreeDiskVersionName() {
  const LocalTime now = m_clock.Now();
  std::string name;
  int number = 1;
  do {
    name = DiskVersionName(m_fileName, now, number++);
  } while (m_files.FileExists(name));
  return name;
}

void TreeDocument::NoteRead(bool notText) {
  m_keepWholeAs.clear();
  if (!notText) return;
  // What follows a NUL, and a file of bytes that no editor writes, has no place in the tree: the
  // save writes only the tree, so the file as it is goes beside it first.
  m_keepWholeAs = FreeDiskVersionName();
  Tell(m_messages, kMsgNotText, {m_fileName.c_str(), m_keepWholeAs.c_str()});
}

void TreeDocument::WriteTree(std::string& keptAs) {
  keptAs.clear();
  // Nothing is written where the program may not write, nor kept beside the file there.
  if (!MayWrite(m_files, m_executablePath)) {
    m_modified = false;
    return;
  }
  std::string disk;
  // The file keeps its form; one written anew by another program takes the form it has now.
  TextEncoding encoding = m_watch.Encoding();
  const TreeFileWatch::Disk state = m_watch.Look(m_files, m_fileName, disk, &encoding);
  if (state == TreeFileWatch::Disk::Unreadable || state == TreeFileWatch::Disk::BeingWritten) {
    // What another program wrote there is not known, nor can it be kept: the save waits until
    // the file can be read. A file that is gone holds nothing to lose and is written anew.
    throw EFCreateError(Format(MessageText(kMsgChangedUnreadable), {m_fileName.c_str()}));
  }
  if (state == TreeFileWatch::Disk::Changed) {
    // Both sides changed: the file as it is on disk goes beside the tree before it is replaced.
    keptAs = KeepDiskVersion(FreeDiskVersionName());
    m_noSafetyCopy = false;
    m_keepWholeAs.clear();
  } else if (m_noSafetyCopy) {
    throw EFCreateError(Format(MessageText(kMsgNoSafetyCopy), {m_fileName, m_fileName + ".bak"}));
  } else if (!m_keepWholeAs.empty() && state == TreeFileWatch::Disk::Same) {
    // The version read is on disk still, with the bytes that its text lost.
    if (m_files.FileExists(m_keepWholeAs)) m_keepWholeAs = FreeDiskVersionName();
    if (!m_files.Copy(m_fileName, m_keepWholeAs)) {
      throw EFCreateError(
          Format(MessageText(kMsgNotTextNotKept), {m_fileName.c_str(), m_keepWholeAs.c_str()}));
    }
  }
  m_keepWholeAs.clear();
  // A version that another program wrote after the look, up to the swap itself, is kept beside
  // as one written before it is.
  const SeenVersion seen{m_watch.Looked(), [&] {
                           keptAs = KeepDiskVersion(FreeDiskVersionName());
                           m_noSafetyCopy = false;
                         }};
  bool modified = true;
  if (const auto written = SaveTreeByRule(m_tree, m_files, m_fileName, m_executablePath, modified,
                                          encoding, &seen)) {
    m_watch.Saw(m_files, m_fileName, *written, encoding);
  }
  m_toldProblem = 0;
  m_modified = modified;
}

bool TreeDocument::SaveChanges() {
  if (!m_modified) return false;
  std::string keptAs;
  WriteTree(keptAs);
  if (!keptAs.empty()) Tell(m_messages, kMsgKeptDiskVersion, {m_fileName.c_str(), keptAs.c_str()});
  return true;
}

bool TreeDocument::SaveForSessionEnd(std::string& reason) {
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

void TreeDocument::ShowSessionSaveFailure(const std::function<void()>& showWindow) {
  if (m_sessionSaveError.empty()) return;
  const std::string error = std::move(m_sessionSaveError);
  m_sessionSaveError.clear();
  showWindow();
  m_application.HandleException(nullptr, EFCreateError(error));
}

}  // namespace launchor
