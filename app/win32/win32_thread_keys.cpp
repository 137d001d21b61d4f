#include "app/win32/win32_thread_keys.hpp"

#include <array>
#include <cstddef>
#include <utility>

namespace launchor::win32 {

namespace {

// The run-time makes one key; the pieces of it that make another are few.
constexpr LONG kKeysMax = 4;

std::array<void (*)(void*), kKeysMax> g_destructors{};
volatile LONG g_keysMade = 0;

// The system's callback has its own calling convention on x86: one per key, each calling the
// destructor that key was made with.
template <std::size_t Key>
void WINAPI DestroyValue(void* value) {
  if (g_destructors[Key] != nullptr) g_destructors[Key](value);
}

template <std::size_t... Keys>
constexpr std::array<PFLS_CALLBACK_FUNCTION, sizeof...(Keys)> Callbacks(
    std::index_sequence<Keys...>) {
  return {&DestroyValue<Keys>...};
}
constexpr auto kCallbacks = Callbacks(std::make_index_sequence<kKeysMax>());

enum : LONG { kOnceNotRun = 0, kOnceRunning = 1, kOnceDone = 2 };

}  // namespace

void RunOnce(volatile LONG* once, void (*start)()) {
  if (::InterlockedCompareExchange(once, kOnceRunning, kOnceNotRun) == kOnceNotRun) {
    start();
    ::InterlockedExchange(once, kOnceDone);
    return;
  }
  while (::InterlockedCompareExchange(once, kOnceDone, kOnceDone) != kOnceDone) ::SwitchToThread();
}

bool MakeThreadKey(DWORD& key, void (*destroy)(void*)) {
  const LONG slot = ::InterlockedIncrement(&g_keysMade) - 1;
  if (slot >= kKeysMax) return false;
  const auto at = static_cast<std::size_t>(slot);
  g_destructors[at] = destroy;
  const DWORD index = ::FlsAlloc(kCallbacks[at]);
  if (index == FLS_OUT_OF_INDEXES) return false;
  key = index;
  return true;
}

void* ThreadValue(DWORD key) { return ::FlsGetValue(key); }

bool SetThreadValue(DWORD key, void* value) { return ::FlsSetValue(key, value) != FALSE; }

}  // namespace launchor::win32
