/*
 * Turns a component's requests into jobs of the current Scheduler, each owned by the component and
 * marked with a kind. Delayed and repeated calls share one small coroutine that waits, then runs
 * the action. Stopping picks jobs by owner and kind, which is how tasks and real-time delays are
 * spared.
 */
#include "engine/scene/component.h"

#include "engine/scene/tree.h"
#include "engine/time/scheduler.h"

namespace sixkeys {
namespace {

Routine CallLater(Wait first, std::optional<float> interval, Action action) {
  co_await first;
  // With a first wait of 2 and an interval of 0.5 this calls at about 2, 2.5 and 3 seconds; with
  // no interval, once. An error in one call does not end the repeating.
  for (CallGuarded(action); interval; CallGuarded(action)) co_await Seconds(*interval);
}

}  // namespace

void Component::SetEnabled(bool enabled) {
  if (std::exchange(enabled_, enabled) != enabled && node_) Tree::Refresh(*this);
}

const ComponentType& Component::type() const {
  // Kept after the first call, so a call from a constructor would fix the class then under
  // construction.
  if (!type_) type_ = &ComponentType::Of(typeid(*this));
  return *type_;
}

Running Component::Start(Routine routine) {
  return Scheduler::Current().Start(*this, Job::Kind::kRoutine, std::move(routine));
}

Running Component::StartTask(Routine routine) {
  return Scheduler::Current().Start(*this, Job::Kind::kTask, std::move(routine));
}

void Component::Restart(Running& slot, Routine routine) {
  const Running old = slot;
  old.Stop();
  const Running started = Start(std::move(routine));
  // A routine that ended inside Start may have put its successor in the slot.
  if (started || !slot) slot = started;
}

void Component::StopAllRoutines() {
  Scheduler::Current().EndIf(
      [&](const Job& job) { return job.kind == Job::Kind::kRoutine && job.owner.get() == this; });
}

Running Component::Schedule(Timing timing, Action action) {
  const Wait first = timing.real ? RealSeconds(timing.first) : Seconds(timing.first);
  return Scheduler::Current().Start(*this, timing.real ? Job::Kind::kRealDelay : Job::Kind::kDelay,
                                    CallLater(first, timing.interval, std::move(action)),
                                    std::move(timing.name));
}

Running Component::Invoke(std::string method, float seconds, std::optional<float> interval) {
  // Looked up now, so that a wrong name fails here and not when the delay ends.
  const MethodInfo* found = type().FindMethod(method);
  if (!found) Fail(fmt::format("{} has no method '{}'", type().name, method));
  return Schedule({seconds, interval, false, std::move(method)},
                  Own([this, found] { found->Call(*this, {}); }));
}

void Component::CancelDelays(std::string_view method) {
  Scheduler::Current().EndIf([&](const Job& job) {
    // Delay and Repeat leave the job's name empty, so a name matches only calls made by Invoke.
    return job.kind == Job::Kind::kDelay && job.owner.get() == this && (method.empty() || job.name == method);
  });
}

}  // namespace sixkeys
