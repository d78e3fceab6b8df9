// Wakes threads that sleep until there is work for them. A condition variable with several sleepers can hold
// the thread that wakes one until those woken before it have had a processor; this never holds it.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <stop_token>

namespace sixkeys {

class Wakeup {
 public:
  // With `lock` held, until `ready` is true under it; false once a stop is asked instead.
  template <typename Ready>
  bool Wait(std::unique_lock<std::mutex>& lock, const std::stop_token& stop, Ready ready) {
    const std::stop_callback on_stop(stop, [this] { WakeAll(); });
    for (;;) {
      // Read before the checks: a change after them moves it on, and the sleep below does not begin.
      const uint32_t seen = calls_.load();
      if (ready()) return true;
      if (stop.stop_requested()) return false;
      lock.unlock();
      calls_.wait(seen);
      lock.lock();
    }
  }

  // After what a sleeper waits for has changed under its lock.
  void WakeOne() {
    calls_.fetch_add(1);
    calls_.notify_one();
  }
  void WakeAll() {
    calls_.fetch_add(1);
    calls_.notify_all();
  }

 private:
  std::atomic<uint32_t> calls_ = 0;
};

}  // namespace sixkeys
