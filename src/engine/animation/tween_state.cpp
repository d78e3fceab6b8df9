/*
 * Moves the tweens along their timelines and writes what each place shows. A tween phase calls
 * Advance on those that are not nested, paused or parked; it leads to Seek, which turns time into
 * a cycle and a progress, and Show, which writes a value or drives a sequence's steps through
 * their own Seek, Finish and Rewind. Callbacks may start, kill or rewind tweens in the middle of
 * this, so killed ones are only marked and stay in the shared list until the pass is over.
 */
#include "engine/animation/tween_state.h"

#include <ranges>

#include "engine/scene/world.h"
#include "engine/time/clock.h"

namespace sixkeys {
namespace {

// Frame times do not add up exactly; without it a tween could take one frame too many.
constexpr double kTimeSlack = 1e-5;

struct Tweens {
  std::vector<std::shared_ptr<TweenState>> all;
};

void AdvanceTween(TweenState& tween) {
  if (!tween.alive()) return tween.Kill();
  const float seconds = tween.unscaled ? kStepSeconds : FrameTime();
  // A nested tween gets its time from its sequence; advancing it here too would move it twice.
  if (tween.nested || tween.paused || seconds <= 0 || tween.target->node()->parked()) return;
  try {
    tween.Advance(seconds);
  } catch (const std::exception&) {
    // An exception ends this tween alone, and the others still get their step.
    ReportCurrentException(tween.target.get(), tween.set.line());
    tween.Kill();
  }
}

// Those that a callback starts wait for the next frame.
void AdvanceTweens() {
  auto& all = World::Service<Tweens>().all;
  // By index, since a tween started by a callback may make the vector reallocate.
  for (size_t i = 0, count = all.size(); i < count; ++i) AdvanceTween(*all[i]);
  std::erase_if(all, [](const auto& tween) { return tween->killed; });
}
FRAME_STEP(Phase::kTweens, AdvanceTweens);

// Two unrelated beats that die down, so that a shake ends where it began.
Vec2 Wobble(float progress, float seconds) {
  const float elapsed = progress * seconds;
  return Vec2{std::sin(elapsed * 70), std::sin(elapsed * 53)} * (1 - progress);
}

}  // namespace

// Marks without erasing, so a callback may call this while AdvanceTweens is going through the
// list.
void KillTweens(const Ref<SceneObject>& target) {
  if (!target) return;
  for (const auto& tween : World::Service<Tweens>().all)
    if (tween->target &&
        (tween->target == target || tween->target->node() == target || tween->holder == target))
      tween->Kill();
}

std::shared_ptr<TweenState> TweenState::Start(const Ref<SceneObject>& target, float seconds) {
  auto tween = std::make_shared<TweenState>();
  tween->target = &*target;
  tween->seconds = std::max(seconds, 0.f);
  return World::Service<Tweens>().all.emplace_back(std::move(tween));
}

std::shared_ptr<TweenState> TweenState::Start(const Ref<SceneObject>& target, const Property& property,
                                              Amount to, float seconds) {
  // The holder may be another object than the target, such as a node's graphic. Both are kept, and
  // the tween dies when either is gone.
  const Ref<SceneObject> holder = property.holder(target);
  if (!holder) Fail(fmt::format("{} has no graphic for this tween", target->Path()));
  auto tween = Start(target, seconds);
  tween->holder = holder;
  tween->property = &property;
  tween->given = to;
  return tween;
}

double TweenState::Length() const {
  // A delay of 0.2 and three loops of 0.5 seconds make 1.7. Infinity keeps an endless tween from
  // reaching the end in Advance.
  return loops < 0 ? std::numeric_limits<double>::infinity() : delay + seconds * loops;
}

void TweenState::Advance(float step) {
  if (backwards) {
    // Running back stops at the end of the delay, not at 0, and pauses there.
    Seek(std::max(time - step, delay));
    finished = false;
    paused = paused || time <= delay;
  } else if (time + step + kTimeSlack >= Length()) {
    Finish();
  } else {
    Seek(time + step);
  }
}

void TweenState::Seek(double to) {
  time = to;
  if (time < delay) return;
  if (!begun) Begin();
  if (time >= Length() || seconds <= 0) {
    // The end is the last cycle at full progress. Dividing would give three loops cycle 3 at
    // progress 0, which under Restart shows the start again. This branch also keeps a length of 0
    // out of the division.
    Show(std::max(loops - 1, 0), 1);
  } else {
    const double cycles = (time - delay) / seconds;
    Show(static_cast<int>(cycles), static_cast<float>(cycles - std::floor(cycles)));
  }
}

void TweenState::Finish() {
  // An endless tween is made to end with its current cycle, so that Length is finite for the Seek
  // below.
  if (loops < 0) loops = cycle_ + 1;
  // Set before Seek, so that a Rewind from a callback inside it clears the flag and the check
  // below notices.
  finished = true;
  Seek(Length());
  // A callback may have killed or restarted it.
  if (!alive() || !finished) return;
  paused = true;
  // Killed before the callback, which therefore sees its handle as false. A nested tween is spared
  // because a looping sequence plays it again.
  if (!kept && !nested) Kill();
  CallGuarded(on_complete);
}

void TweenState::Kill() {
  killed = true;
  for (const Step& step : steps) step.tween->Kill();
}

void TweenState::Begin() {
  begun = true;
  if (property) present = property->read(*holder);
  SettleEnds();
}

// Works from `present` and `given`, which it leaves unchanged, so it can be called again after an
// option changes.
void TweenState::SettleEnds() {
  first = from.value_or(present);
  last = relative ? first + given : given;
  if (shape == Shape::kShorterTurn && !relative)
    for (size_t axis = 0; axis < 3; ++axis)
      last.parts[axis] = first.parts[axis] + std::remainder(last.parts[axis] - first.parts[axis], 360.f);
  if (reversed) std::swap(first, last);
}

void TweenState::Rewind() {
  time = 0;
  finished = backwards = false;
  cycle_ = 0;
  if (!begun || !alive()) return;
  if (shape != Shape::kSequence) return ShowValue(0, 0);
  // Latest first, so that where several steps move one property the earliest step's start is what
  // remains.
  for (const Step& step : steps | std::views::reverse) step.tween->Rewind();
}

void TweenState::AddStep(const std::shared_ptr<TweenState>& step, double start) {
  if (step->loops < 0) Fail("a sequence cannot hold an endless tween");
  step->nested = true;
  steps.push_back({step, start});
  // The longest reach counts: a short step joined to a long one does not shorten the sequence.
  seconds = std::max(seconds, start + step->Length());
}

void TweenState::Show(int cycle, float progress) {
  const auto runs_back = [this](int number) { return loop == LoopType::Yoyo && number % 2 == 1; };
  const float place = runs_back(cycle) ? 1 - progress : progress;
  if (shape != Shape::kSequence) {
    cycle_ = cycle;
    return ShowValue(cycle, shape == Shape::kShake ? place : Eased(ease, place));
  }
  // Plays out the cycles that a long frame jumped over, so that their steps and callbacks are not
  // lost. Before a cycle that runs forwards the steps are undone; before one that runs back they
  // stay at the end.
  for (; cycle_ < cycle && alive(); ++cycle_) {
    if (!runs_back(cycle_)) RunStepsTo(seconds);
    if (!runs_back(cycle_ + 1)) UndoStepsTo(0);
  }
  // For a sequence Unset means no easing, which leaves each step its own pace.
  const double reached = (ease == EaseType::Unset ? place : Eased(ease, place)) * seconds;
  runs_back(cycle) ? UndoStepsTo(reached) : RunStepsTo(reached);
}

void TweenState::ShowValue(int cycle, float eased) {
  Amount amount = eased == 1 ? last : Lerp(first, last, eased);
  // Each cycle goes on from where the last one ended: from 0 to 10, halfway through cycle 2 is 5 +
  // 20 = 25.
  if (loop == LoopType::Incremental) amount = amount + (last - first) * static_cast<float>(cycle);
  if (shape == Shape::kShake) amount = first + Vec2(given) * Wobble(eased, static_cast<float>(seconds));
  property ? property->write(*holder, amount) : set(amount);
}

// By index, because a step's callback may append to the sequence.
void TweenState::RunStepsTo(double place) {
  for (size_t i = 0; i < steps.size() && alive(); ++i) {
    // A copy, which stays valid if the callback's append reallocates the steps.
    const auto [tween, start] = steps[i];
    // Skipping finished steps keeps their callbacks from running again on each later frame.
    if (place + kTimeSlack < start || tween->finished || !tween->alive()) continue;
    // A step that was passed in one jump is still finished, so its end value is shown and its
    // callback runs.
    place + kTimeSlack >= start + tween->Length() ? tween->Finish()
                                                  : tween->Seek(std::max(place - start, 0.));
  }
}

void TweenState::UndoStepsTo(double place) {
  // Backwards, so that an earlier step on the same property writes last and its value stands.
  for (size_t i = steps.size(); i-- > 0 && alive();) {
    const auto [tween, start] = steps[i];
    if (place > start + tween->Length() || !tween->alive()) continue;
    if (place > start + tween->delay) {
      tween->finished = false;
      tween->Seek(place - start);
    } else if (tween->time > 0 || tween->finished) {
      tween->Rewind();
    }
  }
}

}  // namespace sixkeys
