#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/shortcut_keys.hpp"
#include "components/messagebox/msg.hpp"
#include "groups/tree_file_watch.hpp"
#include "platform/files.hpp"
#include "ui/application.hpp"

namespace launchor {

// The keyboard shortcuts' file beside the program: read at the interactive start, followed as
// the tree file is, and written with the shortcuts changed. Its lines that cannot be read are
// told once each.
class ShortcutKeyFile {
 public:
  struct Services {
    Application& application;
    IFileSystem& files;
    MessageBoxes& messages;
    std::string executablePath;
  };

  explicit ShortcutKeyFile(Services services);

  // The shortcuts as the file was last read or written.
  const Shortcuts& Keys() const { return m_shortcuts; }
  std::string FileName() const;
  // The file is there and could not be read: its shortcuts are not known, and it is not written.
  bool Unreadable() const { return m_unreadable; }

  // The file read at the interactive start; a file that is there and cannot be read is told.
  void Read();
  // The file read again, and its shortcuts taken, when it changed on disk since it was last read
  // or written: true when a key changed.
  bool Follow();
  // The shortcuts written to the file, then taken: false, after a box that says why, when the
  // file could not be read or written, and nothing changed; false and no word where the program
  // may not write (MayWrite), whose commands are off.
  bool Save(const Shortcuts& changed);

 private:
  // The shortcuts of the file's text, its unreadable lines told; true when a key changed.
  bool Take(std::string_view text);

  Application& m_application;
  IFileSystem& m_files;
  MessageBoxes& m_messages;
  std::string m_executablePath;
  Shortcuts m_shortcuts;
  // The version of the file last read or written.
  TreeFileWatch m_watch;
  bool m_unreadable = false;
  // The lines of the file that could not be read when it was last read, which a box told.
  std::vector<std::string> m_toldUnreadable;
};

}  // namespace launchor
