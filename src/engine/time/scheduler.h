// Runs the components' routines and delayed calls. For the engine only.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace sixkeys {

void AdvanceClock();

struct Job {
  enum class Kind { kRoutine, kTask, kDelay, kRealDelay };

  Kind kind;
  Ref<Component> owner;
  std::string name;
  Routine routine;
  Routine::Handle innermost;  // Where it goes on.
  Wait wait;
  double waited = 0;
  long wait_frame = 0, wait_order = 0;
  bool ended = false, running = false, started_on_enable = false;
};

class Scheduler {
 public:
  static Scheduler& Current();

  Running Start(Component& owner, Job::Kind kind, Routine routine, std::string name = {});
  void Suspend(Routine::Handle at, Wait wait);
  void RunDue();
  void RunEndOfFrame();

  static void End(Job& job);
  template <class Test>
  void EndIf(Test test) {
    for (size_t i = 0; i < jobs_.size(); ++i)
      if (test(*jobs_[i])) End(*jobs_[i]);
  }
  void EndHiddenRoutines();

  // The component whose OnEnabled is running.
  const Component* enabling = nullptr;

 private:
  static bool MayRun(Job& job);
  static bool IsDue(Job& job);
  void Resume(const std::shared_ptr<Job>& job);

  std::vector<std::shared_ptr<Job>> jobs_;
  Job* current_ = nullptr;
  long waits_begun_ = 0;
};

}  // namespace sixkeys
