// The program's thread-local keys on the system's fiber-local storage: a value is its thread's
// alone and handed to the key's destructor when that thread ends, and a one-time start runs once
// however many threads race for it, every caller returning only after it ran.
#include "app/win32/win32_thread_keys.hpp"

#include <windows.h>

#include <gtest/gtest.h>

#include <array>

namespace launchor::testing {
namespace {

// Runs the work on a thread of the system's own and waits until it has ended.
template <class Work>
void OnThreadOfItsOwn(Work& work) {
  struct Run {
    static DWORD WINAPI Start(LPVOID parameter) {
      (*static_cast<Work*>(parameter))();
      return 0;
    }
  };
  HANDLE thread = ::CreateThread(nullptr, 0, &Run::Start, &work, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(::WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
  ::CloseHandle(thread);
}

std::array<void*, 2> g_destroyed{};

TEST(ThreadKeys, AValueIsItsThreadsAndGoesToItsKeysDestructorWhenTheThreadEnds) {
  // Two keys, so that each key's value reaches its own destructor.
  std::array<DWORD, 2> keys{};
  ASSERT_TRUE(win32::MakeThreadKey(keys[0], [](void* value) { g_destroyed[0] = value; }));
  ASSERT_TRUE(win32::MakeThreadKey(keys[1], [](void* value) { g_destroyed[1] = value; }));
  int mine = 0;
  std::array<int, 2> theirs{};
  ASSERT_TRUE(win32::SetThreadValue(keys[0], &mine));
  void* seenThere = &mine;
  auto work = [&] {
    seenThere = win32::ThreadValue(keys[0]);
    win32::SetThreadValue(keys[0], &theirs[0]);
    win32::SetThreadValue(keys[1], &theirs[1]);
  };
  OnThreadOfItsOwn(work);
  EXPECT_EQ(seenThere, nullptr);
  EXPECT_EQ(win32::ThreadValue(keys[0]), &mine);
  EXPECT_EQ(g_destroyed[0], &theirs[0]);
  EXPECT_EQ(g_destroyed[1], &theirs[1]);
}

volatile LONG g_once = 0;
volatile LONG g_started = 0;

TEST(ThreadKeys, AOneTimeStartRunsOnceAndEveryCallerReturnsAfterIt) {
  constexpr int kThreads = 8;
  struct Race {
    LONG seen = -1;
    static DWORD WINAPI Start(LPVOID parameter) {
      win32::RunOnce(&g_once, [] {
        ::Sleep(50);  // long enough for the others to come meanwhile
        ::InterlockedIncrement(&g_started);
      });
      static_cast<Race*>(parameter)->seen = g_started;
      return 0;
    }
  };
  std::array<Race, kThreads> races{};
  std::array<HANDLE, kThreads> threads{};
  for (int i = 0; i < kThreads; ++i) {
    threads[i] = ::CreateThread(nullptr, 0, &Race::Start, &races[i], 0, nullptr);
    ASSERT_NE(threads[i], nullptr);
  }
  EXPECT_EQ(::WaitForMultipleObjects(kThreads, threads.data(), TRUE, 10000), WAIT_OBJECT_0);
  for (HANDLE thread : threads) ::CloseHandle(thread);
  EXPECT_EQ(g_started, 1);
  for (const Race& race : races) EXPECT_EQ(race.seen, 1);
}

}  // namespace
}  // namespace launchor::testing
