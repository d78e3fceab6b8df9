/*
 * Plays the clips of all animators once a frame, keeping for each layer the clip, its time and the
 * next event due. Advance takes transitions, moves the clocks, poses the nodes and then raises
 * events, in that order. Whatever starts a state, be it Play, a transition, a clip's `next` or the
 * defaults, goes through Enter, which resets the layer and counts the entry. Handlers and keys may
 * play another state or hide the node in the middle of a step, so the loops work on copies and
 * compare entry counts afterwards.
 */
#include "engine/animation/animator.h"

#include "engine/animation/clip.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"

namespace sixkeys {

// The animators of the current World, in order of creation. References that have become empty are
// dropped at the start of a step.
class Animators {
 public:
  static void Add(Animator* animator) { World::Service<Animators>().all_.push_back(animator); }

  static void Step() {
    List<Ref<Animator>>& all = World::Service<Animators>().all_;
    std::erase_if(all, [](const auto& animator) { return !animator; });
    // The count is taken beforehand, so an animator created by a handler in this pass is first
    // advanced next frame; the second pass does reach it and gives it a pose. Indices are used
    // because the list can grow meanwhile.
    for (int i = 0, count = all.count(); i < count; ++i) Run(all[i], &Animator::Advance);
    // What a key or an event has just shown must not be drawn without its pose.
    for (int i = 0; i < all.count(); ++i)
      if (all[i] && !all[i]->posed_) Run(all[i], &Animator::Pose);
  }

 private:
  // Takes the reference by value, since a step that creates an animator may reallocate the list it
  // came from.
  static void Run(Ref<Animator> animator, void (Animator::*step)()) {
    if (animator) Guarded(animator.get(), [&] { (*animator.*step)(); });
  }

  List<Ref<Animator>> all_;
};

static void StepAnimators() { Animators::Step(); }
FRAME_STEP(Phase::kAnimators, StepAnimators);
COMPONENT(Animator, Component);

void Animator::OnCreated() { Animators::Add(this); }

// Leaves begun_ and the layers alone, so an animator that was disabled while its node stayed
// active carries on where it stood.
void Animator::OnEnabled() {
  shown_ = true;
  posed_ = false;
}

void Animator::OnDisabled() { ForgetIfHidden(); }

// Called from OnDisabled and again from each Advance, before the test of live(), so a node that is
// unparked while still hidden is forgotten as well. Switches and triggers go with the layers.
void Animator::ForgetIfHidden() {
  if (!shown_ || !node() || node()->active() || node()->parked()) return;
  shown_ = begun_ = false;
  // The entry count goes on rising through the reset. RaiseEvents compares it to learn that a
  // handler has hidden the node, and then leaves `next` alone.
  for (Layer& layer : layers_) layer = {.entries = layer.entries + 1};
  switches_.clear();
  triggers_.clear();
}

void Animator::Lint() const {
  if (!states_.clips) Fail("an Animator needs `states`");
  // Null passes here because a transition without `from` is valid and starts from any state. A
  // missing `to` is refused separately below.
  const auto check = [this](const Value& state) {
    if (!state.is_null() && !HasState(state.AsText()))
      state.Reject(fmt::format("unknown state '{}'", state.AsText()));
  };
  for (const Value& state : start_) check(state);
  for (const Transition& transition : transitions_) {
    if (transition.to.is_null()) Fail("a transition needs `to`");
    check(transition.from);
    check(transition.to);
  }
}

void Animator::Play(std::string_view state, int layer, float progress) {
  const Clip& clip = ClipOf(state);
  // Must come before Enter: a later Begin would put the default states over the one just played.
  Begin();
  // The higher of the two layers wins, so Play("Blink") reaches layer 1 by itself if that is the
  // clip's layer. A progress of 0.5 in a clip of 2 s starts it at 1 s.
  Enter(clip, CheckedLayer(std::max(layer, clip.layer)), progress * clip.length);
  Pose();
}

// A switch is on while its name is in the list. Removing it first keeps the name from being there
// twice.
void Animator::SetBool(std::string_view parameter, bool value) {
  switches_.Remove(std::string(parameter));
  if (value) switches_.emplace_back(parameter);
}

bool Animator::GetBool(std::string_view parameter) const {
  return switches_.Contains(std::string(parameter));
}

// Stays set until a transition takes it, ResetTrigger is called or the node is hidden. Setting it
// twice counts once.
void Animator::SetTrigger(std::string_view parameter) {
  ResetTrigger(parameter);
  triggers_.emplace_back(parameter);
}

void Animator::ResetTrigger(std::string_view parameter) { triggers_.Remove(std::string(parameter)); }

bool Animator::HasState(std::string_view state) const { return FindClip(state) != nullptr; }

std::string Animator::state(int layer) const {
  const Clip* clip = ClipOn(layer);
  return clip ? clip->state : "";
}

std::string Animator::clip_name(int layer) const {
  const Clip* clip = ClipOn(layer);
  return clip ? clip->name : "";
}

float Animator::clip_length(int layer) const {
  const Clip* clip = ClipOn(layer);
  return clip ? clip->length : 0;
}

float Animator::LengthOf(std::string_view state) const { return ClipOf(state).length; }

int Animator::CheckedLayer(int layer) const {
  if (layer < 0 || layer >= kLayers) Fail(fmt::format("the animator of {} has no layer {}", Path(), layer));
  return layer;
}

const Clip* Animator::FindClip(std::string_view state) const {
  if (!states_.clips) return nullptr;
  const auto found = std::ranges::find(*states_.clips, state, &Clip::state);
  return found == states_.clips->end() ? nullptr : &*found;
}

const Clip& Animator::ClipOf(std::string_view state) const {
  const Clip* clip = FindClip(state);
  if (!clip) Fail(fmt::format("the animator of {} has no state '{}'", Path(), state));
  return *clip;
}

const Clip* Animator::DefaultClip(int layer) const {
  for (const Value& state : start_)
    if (const Clip& clip = ClipOf(state.AsText()); clip.layer == layer) return &clip;
  // The first state of the template is the default only if `start` is empty, and only on its own
  // layer. With `start` given, a layer that it doesn't mention stays empty.
  if (!start_.empty() || !states_.clips || states_.clips->empty()) return nullptr;
  return states_.clips->front().layer == layer ? &states_.clips->front() : nullptr;
}

// Before the animator has begun, this answers with the state it would begin in, without starting
// it.
const Clip* Animator::ClipOn(int layer) const {
  return begun_ ? layers_[CheckedLayer(layer)].clip : DefaultClip(CheckedLayer(layer));
}

void Animator::Begin() {
  if (std::exchange(begun_, true)) return;
  for (int layer = 0; layer < kLayers; ++layer)
    if (const Clip* clip = DefaultClip(layer)) Enter(*clip, layer, 0);
}

// Events before `time` are skipped; one at that very time still comes.
void Animator::Enter(const Clip& clip, int layer_index, double time) {
  Layer& layer = layers_[layer_index];
  layer = {.clip = &clip, .time = time, .entries = layer.entries + 1};
  // A loop may be entered beyond its first pass: at progress 1 the cycle is 1 and the time within
  // it 0, so events at 0 are still to come.
  if (clip.loop && clip.length > 0) layer.cycle = static_cast<int>(time / clip.length);
  const double into_cycle = time - layer.cycle * double{clip.length} - kKeySlack;
  layer.next_event =
      std::ranges::lower_bound(clip.events, into_cycle, {}, &Clip::Event::time) - clip.events.begin();
  // A state entered from RaiseEvents comes after this frame's Pose, so the second pass of
  // Animators::Step has to pose it.
  posed_ = false;
}

void Animator::Advance() {
  ForgetIfHidden();
  if (!live() || FrameTime() <= 0) return;
  Begin();
  // Before the clocks move, so a state entered here already gets this frame's time. Events come
  // last, so handlers find the nodes posed.
  TakeTransitions();
  // With a negative speed the time runs back and stops at 0.
  for (Layer& layer : layers_)
    if (layer.clip) layer.time = std::max(layer.time + FrameTime() * speed * layer.clip->speed, 0.);
  Pose();
  for (int layer = 0; layer < kLayers; ++layer) RaiseEvents(layer);
}

// A layer takes one transition a frame, the first in the list that is allowed, so A to B and B to
// C need two frames. The trigger is spent at once and later transitions don't see it.
void Animator::TakeTransitions() {
  bool taken[kLayers] = {};
  for (const Transition& transition : transitions_) {
    const Clip& to = ClipOf(transition.to.AsText());
    if (taken[to.layer] || !Allows(transition, to)) continue;
    taken[to.layer] = true;
    ResetTrigger(transition.when);
    Enter(to, to.layer, 0);
  }
}

bool Animator::Allows(const Transition& transition, const Clip& to) const {
  const Layer& layer = layers_[to.layer];
  const bool triggered = triggers_.Contains(transition.when);
  // Without `from`, a state that is already playing is restarted by a trigger only. Otherwise a
  // switch left on would restart it every frame.
  const bool from_here = transition.from.is_null()
                             ? triggered || layer.clip != &to
                             : layer.clip && layer.clip->state == transition.from.AsText();
  // A transition without any condition waits for the end of the clip, as if it had `at_end`.
  const bool waits_for_end = transition.at_end || (transition.when.empty() && transition.unless.empty());
  return from_here && (!waits_for_end || layer.ended()) && !GetBool(transition.unless) &&
         (transition.when.empty() || triggered || GetBool(transition.when));
}

// A key may hide the animator's own node, which resets the layers.
void Animator::Pose() {
  if (!live()) return;
  Begin();
  posed_ = true;
  for (const Layer layer : std::array(layers_)) {
    if (!layer.clip) continue;
    const Clip& clip = *layer.clip;
    // A loop of 2 s at time 5 shows 1 s; a clip that doesn't loop holds its last pose. The slack
    // makes a time just short of the loop's end count as the start of the next pass.
    const double time = clip.loop && clip.length > 0
                            ? std::fmod(layer.time + kKeySlack, clip.length) - kKeySlack
                            : std::min<double>(layer.time, clip.length);
    for (const Track& track : clip.tracks)
      if (const Ref<Node>& target = states_.targets[track.target])
        track.Apply(target, static_cast<float>(time));
  }
}

// All that are due are taken before any is called, so a handler that changes state or hides the node loses
// none.
void Animator::RaiseEvents(int layer_index) {
  Layer& layer = layers_[layer_index];
  if (!layer.clip) return;
  const Clip& clip = *layer.clip;
  const int entries = layer.entries;
  for (const int event : layer.TakeDueEvents())
    if (!destroyed()) Guarded(this, [&] { states_.events[event].Call(); });
  // Skipped if a handler has played something on this layer or hidden the node. The next state
  // starts at 0, whatever time was left over.
  if (layer.entries == entries && layer.ended() && !clip.next.empty())
    Enter(ClipOf(clip.next), layer_index, 0);
}

// Ignores `loop`: the time of a loop keeps growing, so it counts as ended from its first full pass
// on. An empty layer counts as ended too.
bool Animator::Layer::ended() const { return !clip || time + kKeySlack >= clip->length; }

std::vector<int> Animator::Layer::TakeDueEvents() {
  std::vector<int> due;
  // A long frame can cover several passes. A loop of 1 s with an event at 0.5, gone from 0 to 2.3,
  // yields it in cycles 0 and 1 and stops in cycle 2 at 0.3. Without the test for a length of 0
  // such a loop would never return.
  for (;; ++cycle, next_event = 0) {
    const double reached = time - cycle * double{clip->length} + kKeySlack;
    for (; next_event < clip->events.size() && clip->events[next_event].time <= reached; ++next_event)
      due.push_back(clip->events[next_event].binding);
    if (!clip->loop || clip->length <= 0 || reached < clip->length) return due;
  }
}

}  // namespace sixkeys
