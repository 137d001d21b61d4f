#pragma once

#include <windows.h>

// Keys to values of each thread's own, and a start that runs once, on the system's fiber-local
// storage (app/win32/win32_posix_threads.cpp says why the program has its own).
namespace launchor::win32 {

// Runs start unless another caller ran or runs it: the first caller runs it, any other returns
// once it has. once starts at 0.
void RunOnce(volatile LONG* once, void (*start)());

// A key whose value is each thread's own, nullptr until the thread sets it; when a thread ends
// with a value, destroy gets it. False when no key is left.
bool MakeThreadKey(DWORD& key, void (*destroy)(void*));
void* ThreadValue(DWORD key);
bool SetThreadValue(DWORD key, void* value);

}  // namespace launchor::win32
