/*
 * Plays a tween that is described by a component's fields. Prepare turns the fields into a
 * TweenState, and the playback methods then steer that state; as long as it is alive, Prepare
 * leaves it as it is, and once it is not, the next Prepare builds another from the fields.
 * OnCreated may prepare early so that the start value shows at once, and OnStarted sets the tween
 * going. Lint checks the same fields without building a state.
 */
#include "engine/animation/tween_state.h"

namespace sixkeys {
namespace {

const Property* PropertyOf(TweenKind kind) {
  using namespace property;
  static const Map<TweenKind, const Property*> kProperties{
      {TweenKind::None, nullptr},  {TweenKind::Move, &kLocalPosition},
      {TweenKind::Scale, &kScale}, {TweenKind::AnchoredMove, &kAnchoredPosition},
      {TweenKind::Size, &kSize},   {TweenKind::Rotate, &kRotation},
      {TweenKind::Fade, &kAlpha},  {TweenKind::Color, &kColor},
      {TweenKind::Fill, &kFill},   {TweenKind::Shake, &kAnchoredPosition}};
  return kProperties.At(kind);
}

// With a `from`, both ends are as written, so that 0 to 360 is a whole turn.
TweenState::Shape ShapeOf(const Tweener& tweener) {
  using enum TweenState::Shape;
  if (tweener.kind == TweenKind::Shake) return kShake;
  return tweener.kind == TweenKind::Rotate && (tweener.from.is_null() || tweener.to.is_null()) ? kShorterTurn
                                                                                               : kStraight;
}

}  // namespace

COMPONENT(Tweener, Component);

Ref<Tweener> Tweener::WithId(const Ref<Node>& node, std::string_view id) {
  // With duplicate ids the last match wins; with none the result stays empty.
  Ref<Tweener> last;
  for (const Ref<Tweener>& tweener : node->GetAll<Tweener>())
    if (tweener->id == id) last = tweener;
  return last;
}

// The start comes a frame later at worst; until then the node must not be seen at its end.
void Tweener::OnCreated() {
  if (auto_play && enabled() && !from.is_null()) Prepare();
}

void Tweener::OnStarted() {
  if (auto_play) Play();
}

void Tweener::Lint() const {
  const Property* property = PropertyOf(kind);
  if (!property) return;
  if (to.is_null() && from.is_null()) Fail("a Tweener needs `to` or `from`");
  for (const Value* end : {&to, &from}) {
    if (end->is_null()) continue;
    property->parse(*end);
    // Fade passes without a holder on the node, though its value is parsed like the others.
    if (kind != TweenKind::Fade && !property->holder(node())) end->Reject("the node has no graphic for this");
  }
}

bool Tweener::Prepare() {
  if (prepared()) return true;
  const Property* property = PropertyOf(kind);
  if (!property) return false;
  // With only a `from`, it runs from there back to where the node is.
  const bool reversed = to.is_null();
  state_ = TweenState::Start(this, *property, property->parse(reversed ? from : to), seconds);
  TweenState& state = *state_;
  state.shape = ShapeOf(*this);
  // Preparing alone sets nothing going: the state waits, paused, for Play.
  state.kept = state.paused = true;
  state.relative = relative;
  state.reversed = reversed;
  state.unscaled = unscaled;
  Tween(state_).Ease(ease).Delay(delay).Loops(loops, loop).OnComplete(Own([this] { on_complete(); }));
  // Without a `from` the state is not begun here, which is why PlayBackwards tests `begun` as well
  // as prepared().
  if (from.is_null()) return true;
  if (!reversed) state.from = property->parse(from);
  state.Begin();
  state.Rewind();
  return true;
}

void Tweener::Play() {
  if (!Prepare()) return;
  state_->backwards = false;
  // A finished tween stays paused here, whereas PlayBackwards clears `finished` and lets it run.
  state_->paused = state_->finished;
}

void Tweener::PlayBackwards() {
  if (!prepared() || !state_->begun) return;
  state_->backwards = true;
  state_->paused = state_->finished = false;
}

void Tweener::Restart() {
  Rewind();
  Play();
}

void Tweener::Rewind() {
  if (!Prepare()) return;
  state_->paused = true;
  state_->Rewind();
}

void Tweener::Pause() { Tween(state_).Pause(); }
void Tweener::Kill() { Tween(state_).Kill(); }
bool Tweener::playing() const { return prepared() && !state_->paused; }
bool Tweener::prepared() const { return state_ && state_->alive(); }

}  // namespace sixkeys
