#pragma once

#include <cstddef>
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
    Unreadable,  // gone, or cannot be read
  };

  // The file holds text now: it was just read or written.
  void Saw(IFileSystem& files, const std::string& path, std::string_view text);
  // What the file holds now against what was last seen; on Changed, text is what it holds.
  Disk Look(IFileSystem& files, const std::string& path, std::string& text);

 private:
  bool m_known = false;    // a version was read or written
  bool m_stamped = false;  // and its stamp could be asked
  FileStamp m_stamp;
  std::size_t m_textHash = 0;
};

}  // namespace launchor
