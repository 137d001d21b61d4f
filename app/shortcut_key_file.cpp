// The keyboard shortcuts' file beside the program.
#include "app/shortcut_key_file.hpp"

#include <algorithm>

#include "app/messages.hpp"
#include "platform/text.hpp"
#include "platform/write_rule.hpp"

namespace launchor {

ShortcutKeyFile::ShortcutKeyFile(Services services)
    : m_application(services.application),
      m_files(services.files),
      m_messages(services.messages),
      m_executablePath(std::move(services.executablePath)) {}

std::string ShortcutKeyFile::FileName() const { return ChangeFileExt(m_executablePath, ".keys"); }

void ShortcutKeyFile::Read() {
  const std::string path = FileName();
  std::string text;
  TextEncoding encoding = TextEncoding::CodePage;
  if (ReadTextFile(m_files, path, text, &encoding)) {
    m_watch.Saw(m_files, path, text, encoding);
    Take(text);
  } else if (m_files.FileExists(path)) {
    // Its shortcuts are not known: none is taken, and the file is not written, until it can be
    // read.
    m_unreadable = true;
    Tell(m_messages, kMsgFileUnreadable, {path});
  } else {
    m_watch.Saw(m_files, path, {}, encoding);
  }
}

bool ShortcutKeyFile::Follow() {
  const std::string path = FileName();
  std::string text;
  TextEncoding encoding = m_watch.Encoding();
  const TreeFileWatch::Disk disk = m_watch.Look(m_files, path, text, &encoding);
  // A file that another program is writing is taken at a look after it is done.
  if (disk == TreeFileWatch::Disk::Same || disk == TreeFileWatch::Disk::BeingWritten) return false;
  if (disk == TreeFileWatch::Disk::Unreadable) {
    // What was read last stays taken; nothing is written over a file that was not read.
    m_unreadable = true;
    return false;
  }
  // A file taken away takes its shortcuts with it, as a program that never had one has none.
  if (disk == TreeFileWatch::Disk::Gone) text.clear();
  m_unreadable = false;
  m_watch.Saw(m_files, path, text, encoding);
  return Take(text);
}

bool ShortcutKeyFile::Take(std::string_view text) {
  ShortcutsRead read = ReadShortcuts(text);
  // Each line that could not be read is told once, not again with every version of the file.
  std::string lines;
  for (const std::string& line : read.unreadable) {
    if (std::ranges::find(m_toldUnreadable, line) != m_toldUnreadable.end()) continue;
    if (!lines.empty()) lines += ", ";
    lines += line;
  }
  m_toldUnreadable = std::move(read.unreadable);
  const bool changed = !read.shortcuts.SameKeys(m_shortcuts);
  m_shortcuts = std::move(read.shortcuts);
  if (!lines.empty()) Tell(m_messages, kMsgShortcutsUnreadable, {FileName(), lines});
  return changed;
}

bool ShortcutKeyFile::Save(const Shortcuts& changed) {
  if (!MayWrite(m_files, m_executablePath)) return false;
  const std::string path = FileName();
  if (m_unreadable) {
    Tell(m_messages, kMsgShortcutsNotWritten, {path});
    return false;
  }
  const std::string text = ShortcutsText(changed);
  try {
    WriteTextFileReplacing(m_files, path, text, m_watch.Encoding());
  } catch (const std::exception&) {
    m_application.HandleException(nullptr);
    return false;
  }
  m_watch.Saw(m_files, path, text, m_watch.Encoding());
  // Read back as the next start reads it: each shortcut then knows its line.
  m_shortcuts = ReadShortcuts(text).shortcuts;
  return true;
}

}  // namespace launchor
