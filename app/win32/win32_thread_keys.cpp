// The run-time's thread-local variables (the exception in flight, the program's own
// thread_local counters) are emulated: the compiler's emulation asks the POSIX threads library
// for a one-time start, a key and its per-thread value. Those four live in that library's thread
// half, about 20 KB with what it pulls in (thread creation, cancellation, its own thread-local
// cleanup), none of which the program uses: its threads are the system's. They are done here
// with the system's fiber-local storage instead, which frees a thread's values when it ends, as
// the key's destructor asks.
#include <windows.h>

#include <pthread.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <utility>

namespace {

// The emulation makes one key; the run-time's pieces that make another are few.
constexpr int kKeysMax = 4;

std::array<void (*)(void*), kKeysMax> g_destructors{};
LONG g_keysMade = 0;

// The system's callback has its own calling convention on x86: one per key, each calling the
// destructor that key was made with.
template <int Key>
void WINAPI DestroyValue(void* value) {
  if (g_destructors[Key] != nullptr) g_destructors[Key](value);
}

template <int... Keys>
constexpr std::array<PFLS_CALLBACK_FUNCTION, sizeof...(Keys)> Callbacks(
    std::integer_sequence<int, Keys...>) {
  return {&DestroyValue<Keys>...};
}
constexpr auto kCallbacks = Callbacks(std::make_integer_sequence<int, kKeysMax>());

enum : LONG { kOnceNotRun = 0, kOnceRunning = 1, kOnceDone = 2 };

}  // namespace

extern "C" {

int pthread_once(pthread_once_t* once, void (*start)(void)) {
  // The first caller runs it; any other waits until it has.
  if (::InterlockedCompareExchange(once, kOnceRunning, kOnceNotRun) == kOnceNotRun) {
    start();
    ::InterlockedExchange(once, kOnceDone);
    return 0;
  }
  while (::InterlockedCompareExchange(once, kOnceDone, kOnceDone) != kOnceDone) ::SwitchToThread();
  return 0;
}

int pthread_key_create(pthread_key_t* key, void (*destroy)(void*)) {
  const LONG slot = ::InterlockedIncrement(&g_keysMade) - 1;
  if (slot >= kKeysMax) return EAGAIN;
  g_destructors[static_cast<std::size_t>(slot)] = destroy;
  const DWORD index = ::FlsAlloc(kCallbacks[static_cast<std::size_t>(slot)]);
  if (index == FLS_OUT_OF_INDEXES) return EAGAIN;
  *key = index;
  return 0;
}

void* pthread_getspecific(pthread_key_t key) { return ::FlsGetValue(key); }

int pthread_setspecific(pthread_key_t key, const void* value) {
  return ::FlsSetValue(key, const_cast<void*>(value)) ? 0 : ENOMEM;
}

}  // extern "C"
