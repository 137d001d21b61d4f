#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "components/messagebox/msg.hpp"
#include "groups/group_tree.hpp"
#include "groups/tree_file_watch.hpp"
#include "platform/files.hpp"
#include "platform/services.hpp"
#include "ui/application.hpp"

namespace launchor {

// The group tree and its file: what the tree holds, whether it changed since it was saved, the
// file's version on disk followed through hand edits and synced copies, the save rule, the
// safety copy of a file that did not load, the copies kept when both sides changed, and the save
// at the end of the session.
class TreeDocument {
 public:
  struct Services {
    Application& application;
    IFileSystem& files;
    IClock& clock;
    MessageBoxes& messages;
    std::string executablePath;
  };
  // Called once the tree was read again from its file.
  using Reloaded = std::function<void()>;

  TreeDocument(Services services, Reloaded reloaded);

  GroupTree& Tree() { return m_tree; }
  const GroupTree& Tree() const { return m_tree; }
  bool Modified() const { return m_modified; }
  // A command changed the tree: it is saved with the next save.
  void Changed() { m_modified = true; }
  const std::string& FileName() const { return m_fileName; }
  bool FileExisted() const { return m_fileExisted; }
  // The tray menu's groups, in the tree's order.
  std::vector<std::string> GroupNames() const;

  // The tree file beside the program, and whether it is there; nothing is read yet.
  void Open(std::string fileName);
  // Reads the tree at the interactive start. A file that fails part way is reported, the lines
  // that loaded kept, and the file copied beside itself before any save can replace it.
  void Load();
  // Follows what was written beside the program since it last read or wrote the file, before the
  // tree is used: read again when the tree holds no change of its own and no command holds its
  // nodes.
  void Follow(bool nodesHeld);
  // Writes a changed tree; true when it had changes, which are saved now. Raises, with the tree
  // still changed, when the tree file must not or cannot be written.
  bool SaveChanges();
  // The session ends: a changed tree is saved now, as SaveChanges saves it. False, with the reason
  // the system shows, when it could not be; ShowSessionSaveFailure then shows why in the window.
  bool SaveForSessionEnd(std::string& reason);
  // Shows why the session's save failed, once, after showing the window.
  void ShowSessionSaveFailure(const std::function<void()>& showWindow);

 private:
  // Writes the changed tree by the save rule, in the encoding the file was last read or written
  // in; a file that changed on disk meanwhile is first kept beside it, under the name given back,
  // and one that changed and cannot be read now is not replaced: the save raises.
  void WriteTree(std::string& keptAs);
  void ReloadTree(const std::string& text, TextEncoding encoding, bool notText);
  // Copies the file as it is on disk to name beside it, and gives the name; raises when it cannot.
  std::string KeepDiskVersion(std::string name);
  // A name for a copy of the file on disk beside it that no file has yet.
  std::string FreeDiskVersionName();
  // A version was read: one whose bytes hold what no text holds is kept whole before the first
  // save over it, and a box says where, now.
  void NoteRead(bool notText);

  Application& m_application;
  IFileSystem& m_files;
  IClock& m_clock;
  MessageBoxes& m_messages;
  std::string m_executablePath;
  Reloaded m_reloaded;
  GroupTree m_tree;
  bool m_modified = false;
  std::string m_fileName;
  bool m_fileExisted = false;
  // The version of the file last read or written.
  TreeFileWatch m_watch;
  // A load failed part way and its safety copy could not be made: the file holds the only copy
  // of the lines that did not load, and no save may replace it.
  bool m_noSafetyCopy = false;
  // Where the version read, whose bytes hold what no text holds, is kept before the first save;
  // empty when the version read is text.
  std::string m_keepWholeAs;
  // The last problem with the file on disk that a box told, so that it is told once; 0 for none.
  std::size_t m_toldProblem = 0;
  // Why the save at the end of the session failed.
  std::string m_sessionSaveError;
};

}  // namespace launchor
