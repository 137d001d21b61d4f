#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace launchor {

// The version of the tree file that the program last read or wrote, so that a change made
// beside it (a text editor, a sync tool bringing a newer copy) is seen before the tree is used or
// saved. Asking costs one look at the file's stamp while nothing changed; the file is read only
// when its stamp moved, and a file written again with the same text counts as unchanged.
class TreeFileWatch {
 public:
  enum class Disk {
    Same,        // the version last read or written, or still no file
    Changed,     // another text than the one last read or written
    Gone,        // no file where one was read or written: nothing on disk to lose
    Unreadable,  // a file that is not the version last seen, and cannot be read now
    // Another program writes it now, or wrote it during the read: what was read may be half of a
    // version, and tells nothing until the next look.
    BeingWritten,
  };

  // The file holds text now, in that encoding: it was just read or written.
  void Saw(IFileSystem& files, const std::string& path, std::string_view text,
           TextEncoding encoding);
  // What the file holds now against what was last seen; on Changed, text is what it holds, and
  // encoding, where given, the form it is in, and notText whether its bytes hold what no text
  // holds. A read is taken only when no other program wrote the file meanwhile.
  Disk Look(IFileSystem& files, const std::string& path, std::string& text,
            TextEncoding* encoding = nullptr, bool* notText = nullptr);
  // The stamp the last look found (none: no file), which a save that follows it checks again at
  // its swap.
  const std::optional<FileStamp>& Looked() const { return m_looked; }
  // The form the version last read or written is in, which a save keeps.
  TextEncoding Encoding() const { return m_encoding; }

 private:
  bool m_known = false;    // a version was read or written
  bool m_stamped = false;  // and its stamp could be asked
  FileStamp m_stamp;
  std::size_t m_textHash = 0;
  TextEncoding m_encoding = TextEncoding::CodePage;
  std::optional<FileStamp> m_looked;
};

}  // namespace launchor
