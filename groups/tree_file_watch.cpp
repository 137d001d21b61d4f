/*
 * Remembers the stamp and text hash of the last version seen and compares the disk with them,
 * cheapest test first.
 */
#include "groups/tree_file_watch.hpp"

#include <functional>

namespace launchor {

namespace {
std::size_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }
}  // namespace

void TreeFileWatch::Saw(IFileSystem& files, const std::string& path, std::string_view text) {
  m_known = true;
  // Without a stamp, the next Look cannot take the short way and compares the text instead.
  m_stamped = files.Stamp(path, m_stamp);
  m_textHash = HashOf(text);
}

TreeFileWatch::Disk TreeFileWatch::Look(IFileSystem& files, const std::string& path,
                                        std::string& text) {
  FileStamp stamp;
  if (!files.Stamp(path, stamp)) return m_known ? Disk::Unreadable : Disk::Same;
  if (m_stamped && stamp == m_stamp) return Disk::Same;
  if (!ReadTextFile(files, path, text)) return Disk::Unreadable;
  if (m_known && HashOf(text) == m_textHash) {
    // Written again with the same text: nothing to follow.
    m_stamp = stamp;
    m_stamped = true;
    return Disk::Same;
  }
  // Nothing is recorded here, so Look keeps answering Changed until Saw is called with the new
  // text.
  return Disk::Changed;
}

}  // namespace launchor
