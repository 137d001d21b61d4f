// Pictures looked up away from the window's thread: a question of the shell may wait for a disk.
#include "ui/win32/win32_images.hpp"

#include <objbase.h>
#include <shellapi.h>

#include "platform/win32/win32_nested_loops.hpp"

#include <map>
#include <utility>
#include <vector>

namespace launchor::win32 {

namespace {
constexpr UINT kPicturesArrived = WM_APP + 1;
// How long after the window last heard that pictures came in it hears of the next ones.
constexpr DWORD kArrivalsApartMilliseconds = 100;

// Holds a lock for a scope, however it is left.
class Locked {
 public:
  explicit Locked(SRWLOCK& lock) : m_lock(lock) { ::AcquireSRWLockExclusive(&m_lock); }
  ~Locked() { ::ReleaseSRWLockExclusive(&m_lock); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SRWLOCK& m_lock;
};
}  // namespace

// What the window's thread and the looking-up thread share, the look-up function and all it
// holds among it. A look-up that waits past the end of the run keeps it: it is left to the
// process's end then, never freed under the thread.
struct ImageLookup::Shared {
  Shared() : settled(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
  ~Shared() {
    if (settled != nullptr) ::CloseHandle(settled);
  }
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  LookUp lookUp;
  SRWLOCK lock = SRWLOCK_INIT;
  CONDITION_VARIABLE wake = CONDITION_VARIABLE_INIT;
  HANDLE settled;  // set when nothing asked is unknown any more
  // Known pictures; an empty one is asked and not known yet.
  std::map<std::string, std::optional<ShellImage>> images;
  std::vector<std::string> asked;  // the last asked at the back
  bool looking = false;            // one is being looked up
  bool told = false;               // a message that pictures arrived is on its way
  DWORD toldAt = 0;                // when the last one went
  bool ending = false;
  HANDLE thread = nullptr;
  HWND window = nullptr;

  // Tells the window that pictures came in, unless a message that says so is on its way: it
  // finds these too. Under the lock; false when the message could not be posted.
  bool Tell() {
    toldAt = ::GetTickCount();
    if (!told && !ending) told = ::PostMessageW(window, kPicturesArrived, 0, 0) != FALSE;
    return told || ending;
  }

  static DWORD WINAPI Run(LPVOID parameter) {
    auto& self = *static_cast<Shared*>(parameter);
    // The shell reads pictures through COM (a shortcut's target's, a type's handler), and wants
    // it before its first question.
    const HRESULT com =
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // The shell's list is made here, away from the window's thread: the first time takes the
    // shell a while.
    SystemSmallImages();
    ::AcquireSRWLockExclusive(&self.lock);
    bool unheard = false;  // pictures came in that the window has not been told of
    for (;;) {
      while (self.asked.empty() && !self.ending) {
        DWORD wait = INFINITE;
        if (unheard) {
          const DWORD since = ::GetTickCount() - self.toldAt;
          if (since >= kArrivalsApartMilliseconds) {
            unheard = !self.Tell();
            continue;
          }
          wait = kArrivalsApartMilliseconds - since;
        }
        ::SleepConditionVariableSRW(&self.wake, &self.lock, wait, 0);
      }
      if (self.ending) break;
      const std::string key = std::move(self.asked.back());
      self.asked.pop_back();
      self.looking = true;
      ::ReleaseSRWLockExclusive(&self.lock);
      ShellImage image;
      try {
        image = self.lookUp(key);
      } catch (...) {
        // No picture: the item shows none.
      }
      ::AcquireSRWLockExclusive(&self.lock);
      // Asked for, so there: the key's place is made when it is asked, and nothing is added here.
      if (const auto at = self.images.find(key); at != self.images.end()) at->second = image;
      self.looking = false;
      // The window hears of pictures at once, then at most every so often: each time it draws
      // every row shown again, and a page of a hundred new targets would otherwise be drawn a
      // hundred times as they come.
      unheard = ::GetTickCount() - self.toldAt < kArrivalsApartMilliseconds || !self.Tell();
      if (self.asked.empty() && self.settled != nullptr) ::SetEvent(self.settled);
    }
    ::ReleaseSRWLockExclusive(&self.lock);
    if (SUCCEEDED(com)) ::CoUninitialize();
    return 0;
  }
};

ImageLookup::ImageLookup(LookUp lookUp) : m_shared(new Shared) {
  m_shared->lookUp = std::move(lookUp);
}

ImageLookup::~ImageLookup() {
  Shared* shared = m_shared;
  if (shared->thread == nullptr) {
    delete shared;
    return;
  }
  ::AcquireSRWLockExclusive(&shared->lock);
  shared->ending = true;
  ::ReleaseSRWLockExclusive(&shared->lock);
  ::WakeConditionVariable(&shared->wake);
  const bool ended = ::WaitForSingleObject(shared->thread, 2000) == WAIT_OBJECT_0;
  ::CloseHandle(shared->thread);
  // A look-up still waiting for a disk uses it: it is left to the process's end, never freed
  // under the thread.
  if (ended) delete shared;
}

std::optional<ShellImage> ImageLookup::Find(const std::string& key) {
  Shared& shared = *m_shared;
  if (shared.window == nullptr) return std::nullopt;  // nobody listens: nothing is looked up
  bool added = false;
  {
    // A key that cannot be kept (no memory) leaves the lock as it found it.
    const Locked locked(shared.lock);
    const auto at = shared.images.find(key);
    if (at != shared.images.end()) return at->second;
    shared.asked.push_back(key);
    try {
      shared.images.emplace(key, std::nullopt);
    } catch (...) {
      shared.asked.pop_back();
      throw;
    }
    added = true;
    if (shared.thread == nullptr) {
      shared.thread = ::CreateThread(nullptr, 0, &Shared::Run, &shared, 0, nullptr);
      if (shared.thread != nullptr) {
        ::SetThreadPriority(shared.thread, THREAD_PRIORITY_BELOW_NORMAL);
      }
    }
  }
  if (added) ::WakeConditionVariable(&shared.wake);
  return std::nullopt;
}

void ImageLookup::Listen(std::function<void()> arrived) {
  m_arrived = std::move(arrived);
  if (m_window) return;
  m_window.emplace("Launchor pictures", true);
  m_window->SetHandler(
      [this](unsigned message, std::uintptr_t, std::intptr_t, std::intptr_t& result) {
        if (message != kPicturesArrived) return false;
        ::AcquireSRWLockExclusive(&m_shared->lock);
        m_shared->told = false;
        ::ReleaseSRWLockExclusive(&m_shared->lock);
        if (m_arrived) m_arrived();
        result = 0;
        return true;
      });
  m_shared->window = reinterpret_cast<HWND>(m_window->Handle());
}

void ImageLookup::Wait(std::uint32_t milliseconds) {
  Shared& shared = *m_shared;
  const DWORD start = ::GetTickCount();
  // The window's thread waits here: its windows keep answering, the tray's among them, and a
  // quit request ends the wait and is left for the message loop.
  std::optional<WPARAM> quit;
  while (!quit) {
    bool unknown = false;
    {
      const Locked locked(shared.lock);
      unknown = (!shared.asked.empty() || shared.looking) && shared.thread != nullptr;
    }
    const DWORD spent = ::GetTickCount() - start;
    if (!unknown || spent >= milliseconds) break;
    const DWORD woke = ::MsgWaitForMultipleObjectsEx(1, &shared.settled, milliseconds - spent,
                                                     QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0 + 1) {
      quit = DispatchPending();
    } else if (woke != WAIT_OBJECT_0) {
      break;  // the deadline, or nothing to wait on
    }
  }
  if (quit) ::PostQuitMessage(static_cast<int>(*quit));
}

HANDLE SystemSmallImages() {
  // The shell keeps one list a process: asked again, it gives the same at once.
  SHFILEINFOW info{};
  return reinterpret_cast<HANDLE>(
      ::SHGetFileInfoW(L"", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

}  // namespace launchor::win32
