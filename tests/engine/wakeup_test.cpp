#include "engine/base/wakeup.h"

#include <gmock/gmock.h>

#include <chrono>
#include <deque>
#include <thread>
#include <vector>

namespace sixkeys {
namespace {

// Three sleepers share a queue, as the picture decoders do. A wake that is lost leaves work undone, or a
// sleeper asleep for good, and the test then runs out of time.
TEST(Wakeup, EveryPieceOfWorkIsTakenAndAStopEndsEverySleep) {
  constexpr int kPieces = 20000;
  std::mutex mutex;
  Wakeup added;
  std::deque<int> queue;
  std::atomic<long> taken = 0, sum = 0;
  std::vector<std::jthread> sleepers;
  for (int i = 0; i < 3; ++i)
    sleepers.emplace_back([&](const std::stop_token& stop) {
      std::unique_lock lock(mutex);
      while (added.Wait(lock, stop, [&] { return !queue.empty(); })) {
        const int piece = queue.front();
        queue.pop_front();
        lock.unlock();
        sum += piece, ++taken;
        lock.lock();
      }
    });
  // In rounds of one to three pieces, each taken before the next round: a wake lost then is never made up
  // for.
  const auto start = std::chrono::steady_clock::now();
  const auto in_time = [&] { return std::chrono::steady_clock::now() - start < std::chrono::seconds(20); };
  for (int piece = 1; piece <= kPieces && in_time();) {
    for (const int last = std::min(piece + piece % 3, kPieces); piece <= last; ++piece) {
      {
        const std::lock_guard lock(mutex);
        queue.push_back(piece);
      }
      added.WakeOne();
    }
    while (taken < piece - 1 && in_time()) std::this_thread::yield();
  }
  EXPECT_EQ(taken, kPieces);
  EXPECT_EQ(sum, long{kPieces} * (kPieces + 1) / 2);
  // Asleep with nothing to do: the stop wakes them, and the threads end.
  for (std::jthread& sleeper : sleepers) sleeper.request_stop();
  for (std::jthread& sleeper : sleepers) sleeper.join();
}

TEST(Wakeup, AStopAskedBeforeTheSleepEndsItAtOnce) {
  std::mutex mutex;
  Wakeup never;
  std::stop_source stop;
  stop.request_stop();
  std::unique_lock lock(mutex);
  EXPECT_FALSE(never.Wait(lock, stop.get_token(), [] { return false; }));
  EXPECT_TRUE(lock.owns_lock());
  EXPECT_TRUE(never.Wait(lock, stop.get_token(), [] { return true; }));
}

}  // namespace
}  // namespace sixkeys
