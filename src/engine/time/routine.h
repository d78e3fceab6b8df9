// Routines: coroutines that a component runs.
//
//   Routine Blink(Ref<Node> lamp, int times) {
//     for (int i = 0; i < times * 2; ++i) {
//       lamp->SetActive(!lamp->active_self());
//       co_await Seconds(0.2f);
//     }
//   }
//   ... Start(Blink(lamp, 3));
//
// A routine outlives the call that made it, so it takes its parameters by value.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "engine/base/log.h"
#include "engine/scene/handle.h"

namespace sixkeys {

struct Job;

struct Wait {
  enum class Kind { kGameTime, kRealTime, kEndOfFrame, kCondition };

  bool await_ready() const { return kind == Kind::kCondition && condition(); }
  void await_suspend(std::coroutine_handle<> waiting);
  void await_resume() const {}

  Kind kind = Kind::kRealTime;
  float seconds = 0;
  std::function<bool()> condition;
  SourceLine line;
};

// Every timed wait lasts at least until the next frame.
Wait Seconds(float seconds, SourceLine line = SourceLine::current());
Wait RealSeconds(float seconds, SourceLine line = SourceLine::current());
Wait Milliseconds(int milliseconds, SourceLine line = SourceLine::current());
Wait NextFrame(SourceLine line = SourceLine::current());
Wait EndOfFrame(SourceLine line = SourceLine::current());
// Tested at once, and then once a frame.
Wait Until(std::function<bool()> condition, SourceLine line = SourceLine::current());

// Does nothing until it is started, or awaited by another routine.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    promise_type() = default;
    // A component's own routine ends with it, whoever runs it.
    template <class Self, class... Rest>
      requires std::is_base_of_v<SceneObject, Self>
    promise_type(Self& self, Rest&...) : self(self.lifeline()) {}

    struct Finish : std::suspend_always {
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> finished) noexcept;
    };
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    Finish final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    Lifeline self;
    promise_type* caller = nullptr;
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool await_ready() const { return !handle_; }
  std::coroutine_handle<> await_suspend(Handle caller);
  void await_resume() const;

 private:
  friend class Scheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// A started routine or a delayed call. True while it has not ended; it can be awaited.
class Running {
 public:
  Running() = default;
  explicit Running(std::weak_ptr<Job> job) : job_(std::move(job)) {}

  explicit operator bool() const;
  void Stop() const;
  Wait operator co_await() const;

 private:
  std::weak_ptr<Job> job_;
};

}  // namespace sixkeys
