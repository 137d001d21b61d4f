#include "groups/tree_file_watch.hpp"

#include <functional>

namespace launchor {

namespace {
std::size_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }
}  // namespace

void TreeFileWatch::Saw(IFileSystem& files, const std::string& path, std::string_view text,
                        TextEncoding encoding) {
  m_known = true;
  m_stamped = files.Stamp(path, m_stamp);
  m_textHash = HashOf(text);
  m_encoding = encoding;
}

TreeFileWatch::Disk TreeFileWatch::Look(IFileSystem& files, const std::string& path,
                                        std::string& text, TextEncoding* encoding, bool* notText) {
  // A file that is there but cannot be read is told from one that is gone: only the second can
  // be written anew without losing what another program put there.
  const auto missing = [&] {
    if (files.FileExists(path)) return Disk::Unreadable;
    return m_known ? Disk::Gone : Disk::Same;
  };
  m_looked.reset();
  FileStamp stamp;
  if (!files.Stamp(path, stamp)) return missing();
  m_looked = stamp;
  if (m_stamped && stamp == m_stamp) return Disk::Same;
  TextEncoding read = TextEncoding::CodePage;
  bool readNotText = false;
  switch (ReadTextFileUnwritten(files, path, text, &read, &readNotText)) {
    case FileRead::Whole:
      break;
    case FileRead::Failed:
      return missing();
    case FileRead::BeingWritten:
      return Disk::BeingWritten;
  }
  // A writer that opened, wrote and closed the file while it was read leaves another stamp.
  FileStamp after;
  if (!files.Stamp(path, after) || after != stamp) return Disk::BeingWritten;
  // The same text with bytes that no text holds behind or within it is another version: what a
  // save of the text would lose.
  if (m_known && HashOf(text) == m_textHash && !readNotText) {
    // Written again with the same text: nothing to follow, but a save keeps its new form.
    m_stamp = stamp;
    m_stamped = true;
    m_encoding = read;
    return Disk::Same;
  }
  if (encoding != nullptr) *encoding = read;
  if (notText != nullptr) *notText = readNotText;
  return Disk::Changed;
}

}  // namespace launchor
