/*
 * Runs coroutines as jobs, each resumed on the main loop until its next wait. Awaiting a Wait
 * calls Suspend, which records in the current job where to go on and for what; RunDue and
 * RunEndOfFrame later pick the jobs whose wait is over. A routine awaited by another runs inside
 * the same job, linked to it by the caller pointer. Ending a job destroys its frames, which must
 * not happen while it is running.
 */
#include "engine/time/scheduler.h"

#include "engine/scene/world.h"
#include "engine/time/clock.h"

namespace sixkeys {

Wait Seconds(float seconds, SourceLine line) { return {Wait::Kind::kGameTime, seconds, {}, line}; }
Wait RealSeconds(float seconds, SourceLine line) { return {Wait::Kind::kRealTime, seconds, {}, line}; }
Wait Milliseconds(int milliseconds, SourceLine line) { return RealSeconds(milliseconds / 1000.f, line); }
// Zero seconds still means the next frame, because IsDue refuses a wait in the frame it began.
Wait NextFrame(SourceLine line) { return RealSeconds(0, line); }
Wait EndOfFrame(SourceLine line) { return {Wait::Kind::kEndOfFrame, 0, {}, line}; }
Wait Until(std::function<bool()> condition, SourceLine line) {
  return {Wait::Kind::kCondition, 0, std::move(condition), line};
}

void Wait::await_suspend(std::coroutine_handle<> waiting) {
  Scheduler::Current().Suspend(Routine::Handle::from_address(waiting.address()), *this);
}

// Passes control straight back to the awaiting routine. The outermost one has no caller, so
// control returns to Scheduler::Resume.
std::coroutine_handle<> Routine::promise_type::Finish::await_suspend(Handle finished) noexcept {
  promise_type* caller = finished.promise().caller;
  return caller ? std::coroutine_handle<>(Handle::from_promise(*caller)) : std::noop_coroutine();
}

// Returning the handle starts the awaited routine at once, within the same job.
std::coroutine_handle<> Routine::await_suspend(Handle caller) {
  handle_.promise().caller = &caller.promise();
  return handle_;
}

// An error moves up one routine at a time, as if thrown at the co_await. From the outermost
// routine it reaches the guard in Resume.
void Routine::await_resume() const {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

Running::operator bool() const {
  const auto job = job_.lock();
  return job && !job->ended && job->owner;
}

void Running::Stop() const {
  if (const auto job = job_.lock()) Scheduler::End(*job);
}

Wait Running::operator co_await() const {
  return Until([running = *this] { return !running; });
}

Scheduler& Scheduler::Current() { return World::Service<Scheduler>(); }

Running Scheduler::Start(Component& owner, Job::Kind kind, Routine routine, std::string name) {
  if (owner.destroyed() || !routine.handle_) return {};
  const Ref<Node> node = owner.node();
  // Only routines depend on the node being active; the other kinds start on a hidden node too.
  // Under a parked node a routine is queued but not begun, and RunDue starts it once MayRun
  // allows.
  const bool hidden = kind == Job::Kind::kRoutine && !node->active();
  if (hidden && !node->parked()) return {};
  // Read before the routine is moved into the job, which empties its handle.
  const Routine::Handle start = routine.handle_;
  const auto job = std::make_shared<Job>(Job{kind, &owner, std::move(name), std::move(routine), start});
  job->started_on_enable = enabling == &owner;
  jobs_.push_back(job);
  // The routine runs up to its first wait before Start returns, so it may already have ended by
  // then.
  if (!hidden) Resume(job);
  return Running(job);
}

void Scheduler::Suspend(Routine::Handle at, Wait wait) {
  current_->innermost = at;
  current_->wait = std::move(wait);
  current_->waited = 0;
  current_->wait_frame = Time().frame;
  current_->wait_order = ++waits_begun_;
}

// A job that is running only gets the mark, since its frame is still executing; Resume calls End
// again once control is back.
void Scheduler::End(Job& job) {
  job.ended = true;
  if (job.running) return;  // Stopped from inside: it runs on to its next wait.
  job.wait = {};
  job.routine = {};
}

void Scheduler::EndHiddenRoutines() {
  EndIf([](const Job& job) {
    return job.kind == Job::Kind::kRoutine && job.owner && !job.owner->node()->active() &&
           !job.owner->node()->parked();
  });
}

// Checks the whole chain, from the innermost routine out to the first: if the object behind any of
// them is gone, the job ends. A parked job is kept, but does not run.
bool Scheduler::MayRun(Job& job) {
  if (job.ended) return false;
  bool orphaned = !job.owner;
  for (const auto* level = &job.innermost.promise(); level; level = level->caller)
    orphaned |= level->self.attached() && !level->self.object();
  if (orphaned) End(job);
  return !orphaned && !job.owner->node()->parked();
}

bool Scheduler::IsDue(Job& job) {
  const Wait& wait = job.wait;
  if (wait.kind == Wait::Kind::kEndOfFrame || job.wait_frame == Time().frame) return false;
  if (wait.kind != Wait::Kind::kCondition) {
    // Adds up one frame at a time, so a 0.2 s wait takes 12 frames at scale 1. The small allowance
    // below absorbs rounding in that sum.
    job.waited += wait.kind == Wait::Kind::kGameTime ? FrameTime() : kStepSeconds;
    return job.waited + 1e-5 >= wait.seconds;
  }
  std::optional<bool> holds;
  // The condition is called through a copy, because it may stop its own job, and End clears the
  // wait that holds the original. If it throws, holds stays empty and the job ends.
  Guarded(job.owner.get(), [&, condition = wait.condition] { holds = condition(); }, wait.line);
  if (!holds) End(job);
  return !job.ended && *holds;
}

void Scheduler::Resume(const std::shared_ptr<Job>& job) {
  const Component* owner = job->owner.get();
  // Saved and put back because a running routine can start another, which resumes inside this
  // call.
  Job* const outer = std::exchange(current_, job.get());
  job->running = true;
  job->innermost.resume();
  job->running = false;
  current_ = outer;
  const bool finished = job->routine.handle_.done();
  if (finished) Guarded(owner, [&] { job->routine.await_resume(); }, job->wait.line);
  if (finished || job->ended) End(*job);
}

void Scheduler::RunDue() {
  std::erase_if(jobs_, [](const auto& job) { return job->ended; });
  // Goes over a copy, as a resumed job can add to jobs_. Jobs started during the pass are first
  // looked at in the next one.
  for (const auto& job : std::vector(jobs_))
    if (MayRun(*job) && IsDue(*job)) Resume(job);
}

void Scheduler::RunEndOfFrame() {
  // Collected before anything is resumed, so a routine that waits for the end of the frame again
  // goes on in the next frame. They go in the order their waits began, not the order the jobs
  // started.
  std::vector<std::shared_ptr<Job>> waiting;
  for (const auto& job : jobs_)
    if (job->wait.kind == Wait::Kind::kEndOfFrame) waiting.push_back(job);
  std::ranges::sort(waiting, {}, &Job::wait_order);
  for (const auto& job : waiting)
    if (MayRun(*job)) Resume(job);
}

}  // namespace sixkeys
