/*
 * Drives one frame of the game from Step: queued work and scene changes come first, then the
 * component hooks, the steps that other folders registered, and destruction. The world's lists
 * live in one State, which the tree operations in tree.h change too, often from inside a hook that
 * is running here. So the loops go by index and check each entry again before calling it. The
 * constructor sets the global pointer that World::Current, the services and the free functions
 * below rely on, so a World must exist before they are used.
 */
#include "engine/scene/world.h"

#include "engine/scene/tree.h"
#include "engine/time/clock.h"
#include "engine/time/scheduler.h"

namespace sixkeys {
namespace {

World* current = nullptr;
int starts_run = 0;  // How many start hooks have run, to tell whether a pass started any.

// The list is a local static because FRAME_STEP registers from the initializers of other sources,
// which may run before the globals of this one. Steps of the same phase run in the order they were
// registered.
std::vector<std::pair<Phase, void (*)()>>& FrameSteps() {
  static std::vector<std::pair<Phase, void (*)()>> steps;
  return steps;
}

void RunPhase(Phase phase) {
  for (const auto& [when, step] : FrameSteps())
    if (when == phase) Guarded(nullptr, step);
}

}  // namespace

bool RegisterFrameStep(Phase phase, void (*step)()) {
  FrameSteps().emplace_back(phase, step);
  return true;
}

// The check comes before current is set, so a failed second World leaves the first in place. The
// clock is global and would otherwise carry its frame count and scale over from an earlier World.
World::World() : state_(std::make_unique<State>()) {
  if (current) throw std::logic_error("there is a World already");
  current = this;
  Time() = {};
  SetLogEnabled(true);
}

World::~World() {
  // Dropping a std::async future blocks until its thread has finished, so no work outlives the
  // world. The done actions are dropped without a call.
  state_->background.clear();
  while (!state_->scenes.empty()) Tree::DestroyNow(*state_->scenes.back());
  // Runs while the Scheduler service still exists. Ending a job destroys its coroutine frame, and
  // with it the locals of the routine.
  Scheduler::Current().EndIf([](const Job&) { return true; });
  state_->destroyed.clear();
  // A service's destructor may ask for another, which comes back empty and goes in the next round.
  while (std::ranges::any_of(state_->services, [](const auto& service) { return service != nullptr; }))
    for (size_t slot = state_->services.size(); slot-- > 0;) state_->services[slot].reset();
  // Cleared last, because the destructors above may still reach the world through Current().
  current = nullptr;
}

World& World::Current() {
  if (!current) throw std::logic_error("there is no World");
  return *current;
}

// The count is shared by all worlds: Service keeps its slot in a static, so a type has the same
// slot in the next World. ServiceAt throws once a slot passes the end of the array.
int World::NewServiceSlot() {
  static int slots = 0;
  return slots++;
}

std::shared_ptr<void>& World::ServiceAt(int slot) { return state_->services.at(slot); }

void World::Step() {
  state_->step_began = std::chrono::steady_clock::now();
  AdvanceClock();
  RunPosted();
  RunPhase(Phase::kInput);
  RunStarts();
  RunFixedTicks();
  RunHook(&Component::OnUpdate);
  Scheduler::Current().RunDue();
  RunPhase(Phase::kTweens);
  RunPhase(Phase::kAnimators);
  RunDestruction();
  // What the callbacks above opened is drawn in this frame, so it starts in it, as what a tap opens does.
  RunStarts();
  RunPhase(Phase::kLayout);
  Scheduler::Current().RunEndOfFrame();
  // So does what an end-of-frame wait opened, laid out again if anything started.
  const int starts_before = starts_run;
  RunStarts();
  if (starts_run != starts_before) RunPhase(Phase::kLayout);
  // Objects destroyed during the frame are freed only here, after the last hooks. The list is
  // swapped out first, so a destructor that adds to it writes to a fresh one.
  std::exchange(state_->destroyed, {});
  RunPhase(Phase::kSpare);
}

double World::StepMilliseconds() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - state_->step_began)
      .count();
}

void World::RunPosted() {
  std::erase_if(state_->background, [](State::BackgroundWork& job) {
    // A wait of zero seconds only asks whether the work is over, so the frame never blocks here.
    if (job.work.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    // get() rethrows what the work threw, inside the guard. The done action is posted either way,
    // and runs just below in the same frame.
    Guarded(nullptr, [&] { job.work.get(); });
    Post(job.done);
    return true;
  });
  // The list is taken out first, so an action posted by one of these waits for the next frame.
  for (const Action& action : std::exchange(state_->posted, {})) CallGuarded(action);

  auto& changes = state_->scene_changes;
  // Only the front change counts down. With frames_left at 2, the first pass leaves 1 and returns,
  // and the second reaches 0 and applies it; the one behind starts counting in the frame after.
  if (changes.empty() || --changes.front().frames_left > 0) return;
  const std::function<void()> apply = std::move(changes.front().apply);
  changes.pop_front();
  Guarded(nullptr, apply);
}

void World::RunStarts() {
  auto& ticking = state_->ticking;
  // Drops what is gone or no longer live, and keeps listed_ true only for what stays in the list.
  std::erase_if(ticking, [](const Ref<Component>& component) {
    if (component) component->listed_ = component->live_;
    return !component || !component->live_;
  });
  // A start hook can add components, which this loop then reaches too. started_ is set before the
  // call, so a hook that fails is not run again.
  for (size_t i = 0; i < ticking.size(); ++i)
    if (Component* component = ticking[i].get();
        component && component->live_ && !std::exchange(component->started_, true)) {
      ++starts_run;
      Guarded(component, [&] { component->OnStarted(); });
    }
}

void World::RunHook(void (Component::*hook)()) {
  for (size_t i = 0; i < state_->ticking.size(); ++i)
    if (Component* component = state_->ticking[i].get(); component && component->live_ && component->started_)
      Guarded(component, [&] { (component->*hook)(); });
}

// Time left over carries to the next frame. At scale 1 a frame adds about 0.0167 s: the first
// frame runs no tick, the second has 0.0333, runs one and keeps 0.0133.
void World::RunFixedTicks() {
  for (state_->unticked_seconds += FrameTime(); state_->unticked_seconds >= kFixedTickSeconds;
       state_->unticked_seconds -= kFixedTickSeconds) {
    RunHook(&Component::OnFixedTick);
    RunPhase(Phase::kContacts);
  }
}

void World::RunDestruction() {
  auto& doomed = state_->doomed;
  // The reference is taken out of its entry before the call, which leaves the entry empty for the
  // erase below. The countdown uses frame time, so it stands still at scale 0.
  for (size_t i = 0; i < doomed.size(); ++i)
    if ((doomed[i].seconds -= FrameTime()) <= 0) DestroyNow(std::exchange(doomed[i].object, {}));
  std::erase_if(doomed, [](const State::Doomed& entry) { return !entry.object; });
}

void Post(Action action) { Tree::State().posted.push_back(std::move(action)); }

// The node is looked up when the message is delivered, not when it is posted, so it may be created
// in between.
void PostMessage(std::string node, std::string method, Value argument) {
  Post(Unowned([=] {
    const Ref<Node> receiver = FindNode(node);
    if (!receiver || !receiver->Send(method, argument))
      LogWarning("nothing on '{}' takes the message {}", node, method);
  }));
}

void RunInBackground(std::function<void()> work, Action done) {
  Tree::State().background.push_back({std::async(std::launch::async, std::move(work)), std::move(done)});
}

void FinishBackgroundWork() {
  if (!current) return;
  for (const auto& job : Tree::State().background) job.work.wait();
}

}  // namespace sixkeys
