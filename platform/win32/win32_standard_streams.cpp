#include "platform/win32/win32_standard_streams.hpp"

#include <algorithm>
#include <string>

#include "platform/win32/win32_text.hpp"

namespace launchor::win32 {

namespace {

// Consoles before Windows 8 refuse a single write of more than about 64 KB.
constexpr std::size_t kConsoleChunk = 8192;
constexpr DWORD kFileChunk = 1 << 20;

bool WriteToConsole(HANDLE console, std::string_view text) {
  const std::wstring wide = Wide(text);
  for (std::size_t at = 0; at < wide.size();) {
    const DWORD count = static_cast<DWORD>(std::min(kConsoleChunk, wide.size() - at));
    DWORD written = 0;
    if (!::WriteConsoleW(console, wide.data() + at, count, &written, nullptr) || written == 0) {
      return false;
    }
    at += written;
  }
  return true;
}

bool WriteToFile(HANDLE file, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const DWORD count = static_cast<DWORD>(std::min<std::size_t>(kFileChunk, text.size() - at));
    DWORD written = 0;
    if (!::WriteFile(file, text.data() + at, count, &written, nullptr) || written == 0) {
      return false;
    }
    at += written;
  }
  return true;
}

// Attaches this program to the console of the program that started it for as long as it lives.
class StartersConsole {
 public:
  StartersConsole() : m_attached(::AttachConsole(ATTACH_PARENT_PROCESS) != FALSE) {}
  ~StartersConsole() {
    if (m_attached) ::FreeConsole();
  }
  StartersConsole(const StartersConsole&) = delete;
  StartersConsole& operator=(const StartersConsole&) = delete;
  bool Attached() const { return m_attached; }

 private:
  bool m_attached;
};

// Writes to the starter's console, through the handle it passed or, without one, its screen.
bool WriteToStartersConsole(HANDLE handle, std::string_view text) {
  const StartersConsole starter;
  if (!starter.Attached()) return false;
  if (handle != nullptr) return WriteToConsole(handle, text);
  HANDLE screen =
      ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  if (screen == INVALID_HANDLE_VALUE) return false;
  const bool written = WriteToConsole(screen, text);
  ::CloseHandle(screen);
  return written;
}

}  // namespace

const StandardStreams::Seen& StandardStreams::Look(StandardStream stream) {
  std::optional<Seen>& seen = m_seen[stream == StandardStream::Output ? 0 : 1];
  if (seen) return *seen;
  seen.emplace();
  HANDLE handle =
      ::GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    // A program already attached to a console (the attachment is refused) was given it by its
    // starter with no handle to it: nothing there is meant for it.
    const StartersConsole starter;
    if (starter.Attached()) *seen = {StreamTarget::Console, nullptr, true};
    return *seen;
  }
  if (::GetConsoleMode(handle, &mode)) {
    *seen = {StreamTarget::Console, handle, false};
    return *seen;
  }
  ::SetLastError(NO_ERROR);
  const DWORD type = ::GetFileType(handle);
  if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) return *seen;  // a stale handle
  // A console the starter passed for a stream it did not redirect (cmd.exe does so for the error
  // stream of "> file") serves only a program attached to it; a device that is no console (NUL)
  // takes the text as a file does.
  if (type == FILE_TYPE_CHAR) {
    const StartersConsole starter;
    if (starter.Attached() && ::GetConsoleMode(handle, &mode)) {
      *seen = {StreamTarget::Console, handle, true};
      return *seen;
    }
  }
  *seen = {StreamTarget::Redirected, handle, false};
  return *seen;
}

StreamTarget StandardStreams::Target(StandardStream stream) { return Look(stream).target; }

bool StandardStreams::Write(StandardStream stream, std::string_view text) {
  const Seen& seen = Look(stream);
  switch (seen.target) {
    case StreamTarget::Console:
      return seen.attach ? WriteToStartersConsole(seen.handle, text)
                         : WriteToConsole(seen.handle, text);
    case StreamTarget::Redirected:
      return WriteToFile(seen.handle, text);
    case StreamTarget::None:
      break;
  }
  return false;
}

}  // namespace launchor::win32
