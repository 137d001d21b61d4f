// The run-time's thread-local variables (the exception in flight, the program's own
// thread_local counters) are emulated: the compiler's emulation asks the POSIX threads library
// for a one-time start, a key and its per-thread value. Those four live in that library's thread
// half, about 24 KB with what it pulls in (thread creation, cancellation, its own thread-local
// cleanup), none of which the program uses: its threads are the system's. The program's own
// (app/win32/win32_thread_keys.hpp) take their place, linked into the program only: a test
// program whose framework makes POSIX threads keeps the library's.
#include <pthread.h>

#include <cerrno>

#include "app/win32/win32_thread_keys.hpp"

extern "C" {

int pthread_once(pthread_once_t* once, void (*start)(void)) {
  launchor::win32::RunOnce(once, start);
  return 0;
}

int pthread_key_create(pthread_key_t* key, void (*destroy)(void*)) {
  DWORD made = 0;
  if (!launchor::win32::MakeThreadKey(made, destroy)) return EAGAIN;
  *key = made;
  return 0;
}

void* pthread_getspecific(pthread_key_t key) { return launchor::win32::ThreadValue(key); }

int pthread_setspecific(pthread_key_t key, const void* value) {
  return launchor::win32::SetThreadValue(key, const_cast<void*>(value)) ? 0 : ENOMEM;
}

}  // extern "C"
