/*
 * Creates tweens and changes them through handles that do not own them. The functions at the end
 * register a TweenState with the world, and the chained methods edit that shared state through
 * With for as long as it is alive. Many of them just set a field that is used when the tween
 * moves, but From, Append and Join act at once, so their place in a chain matters.
 */
#include "engine/animation/tween.h"

#include "engine/animation/tween_state.h"

namespace sixkeys {
namespace {

using Shape = TweenState::Shape;

Tween Shaped(const std::shared_ptr<TweenState>& state, Shape shape) {
  state->shape = shape;
  return Tween(state);
}

Tween TweenProperty(const Ref<SceneObject>& target, const Property& property, Amount to, float seconds,
                    Shape shape = Shape::kStraight) {
  return Shaped(TweenState::Start(target, property, to, seconds), shape);
}

// There is no property to read here, so the start is given as `from`. The wrapper turns the Amount
// back into a T and carries the caller's line along for the report if the callback throws.
template <class T>
Tween TweenThrough(const Ref<SceneObject>& target, T from, T to, float seconds, Callback<T> set) {
  const auto state = TweenState::Start(target, seconds);
  state->from = from;
  state->given = to;
  state->set = Unowned([set](Amount amount) { set(T(amount)); }, set.line());
  return Tween(state);
}

}  // namespace

// The lock keeps the state in existence during the change. A finished or killed tween is left
// alone, and the handle is still returned so that a chain can go on.
template <class Change>
Tween Tween::With(Change change) const {
  if (const auto state = state_.lock(); state && state->alive()) change(*state);
  return *this;
}

Tween::operator bool() const {
  const auto state = state_.lock();
  return state && state->alive();
}

Tween Tween::Ease(EaseType ease) const {
  return With([&](TweenState& state) { state.ease = ease; });
}

Tween Tween::Delay(float seconds) const {
  return With([&](TweenState& state) { state.delay = seconds; });
}

Tween Tween::Loops(int count, LoopType type) const {
  return With([&](TweenState& state) {
    // No loops at all would make the length just the delay, so 0 counts as one.
    state.loops = count == 0 ? 1 : count;
    state.loop = type;
  });
}

Tween Tween::Relative() const {
  return With([](TweenState& state) {
    state.relative = true;
    // From has already settled the ends without the addition, so they are settled again from the
    // value it read. With 10 present and 5 given, the start moves from 5 to 15 and the end stays
    // 10.
    if (!state.reversed) return;
    state.SettleEnds();
    state.Rewind();
  });
}

Tween Tween::From() const {
  return With([](TweenState& state) {
    state.reversed = true;
    // Begin must come first: it reads the present value, which Rewind then overwrites with the
    // given one.
    state.Begin();
    state.Rewind();
  });
}

Tween Tween::Unscaled() const {
  return With([](TweenState& state) { state.unscaled = true; });
}

Tween Tween::OnComplete(Action action) const {
  return With([&](TweenState& state) { state.on_complete = action; });
}

// The step starts at the sequence's present length. That length is worked out from the step's
// delay and loops now, so set those before appending; later changes to them do not move the steps
// that follow.
Tween Tween::Append(const Tween& tween) const {
  return With([&](TweenState& state) {
    if (tween) state.AddStep(tween.state_.lock(), state.seconds);
  });
}

Tween Tween::Join(const Tween& tween) const {
  return With([&](TweenState& state) {
    // After appended steps of 0.4 and 0.3 seconds the joined one starts at 0.4, beside the second.
    if (tween) state.AddStep(tween.state_.lock(), state.steps.empty() ? 0 : state.steps.back().start);
  });
}

Tween Tween::AppendWait(float seconds) const {
  return With([&](TweenState& state) { Append(Tween(TweenState::Start(state.target, seconds))); });
}

// A step of no length, whose completion runs the action when the sequence reaches its place.
Tween Tween::AppendCall(Action action) const {
  return With(
      [&](TweenState& state) { Append(Tween(TweenState::Start(state.target, 0)).OnComplete(action)); });
}

void Tween::Pause() const {
  With([](TweenState& state) { state.paused = true; });
}

void Tween::Kill() const {
  With([](TweenState& state) { state.Kill(); });
}

// The copied handle is weak, so waiting does not keep the tween in being. A kill ends the wait
// just as completion does.
Wait Tween::operator co_await() const {
  return Until([tween = *this] { return !tween; });
}

Tween TweenFloat(const Ref<SceneObject>& target, float from, float to, float seconds, Callback<float> set) {
  return TweenThrough(target, from, to, seconds, set);
}

// Begins with no length; AddStep extends it to the end of the latest step.
Tween TweenSequence(const Ref<SceneObject>& target) {
  return Shaped(TweenState::Start(target, 0), Shape::kSequence);
}

Tween TweenMoveX(const Ref<Node>& node, float to, float seconds) {
  return TweenProperty(node, property::kLocalX, to, seconds);
}

Tween TweenMoveY(const Ref<Node>& node, float to, float seconds) {
  return TweenProperty(node, property::kLocalY, to, seconds);
}

Tween TweenAnchoredMove(const Ref<Node>& node, Vec2 to, float seconds) {
  return TweenProperty(node, property::kAnchoredPosition, to, seconds);
}

Tween TweenScale(const Ref<Node>& node, Vec2 to, float seconds) {
  return TweenProperty(node, property::kScale, to, seconds);
}

Tween TweenRotate(const Ref<Node>& node, Vec3 to, float seconds, bool full_turns) {
  return TweenProperty(node, property::kRotation, to, seconds,
                       full_turns ? Shape::kStraight : Shape::kShorterTurn);
}

// The strength takes the place of an end value and is used as the reach of the swing around the
// starting position.
Tween TweenShake(const Ref<Node>& node, Vec2 strength, float seconds) {
  return TweenProperty(node, property::kAnchoredPosition, strength, seconds, Shape::kShake);
}

Tween TweenFade(const Ref<SceneObject>& target, float to, float seconds) {
  return TweenProperty(target, property::kAlpha, to, seconds);
}

Tween TweenFill(const Ref<SceneObject>& image, float to, float seconds) {
  return TweenProperty(image, property::kFill, to, seconds);
}

}  // namespace sixkeys
