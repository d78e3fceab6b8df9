/*
 * Reads the `states` of a template into clips and, while they play, sets nodes to the value of a
 * track at a given time. One ClipReader reads one state, but all of them append to the same lists
 * of target nodes and event handlers. Tracks and events hold indices into those lists instead of
 * references, which lets clones share the clips and relink just the lists. The order of both lists
 * must therefore stay as it was read.
 */
#include "engine/animation/clip.h"

#include "engine/base/strings.h"
#include "engine/ui/graphic.h"

namespace sixkeys {
namespace {

// The text of one state. `keys`, `events` and `next` stay raw values so that a fault found later
// can be reported at its place.
struct StateText {
  Value keys, events, ease, next;
  std::optional<float> length;
  std::string clip;
  bool loop = false;
  int layer = 0;
  float speed = 1;
  FIELDS(keys, events, ease, next, length, clip, loop, layer, speed);
};

// Null for "picture" and "active" too, which are kinds of track of their own; TrackFor tells them
// from unknown names.
const Property* PropertyNamed(const std::string& name) {
  using namespace property;
  static const Map<std::string, const Property*> kProperties{
      {"x", &kAnchoredX}, {"y", &kAnchoredY},       {"position", &kAnchoredPosition},
      {"scale", &kScale}, {"scale_x", &kScaleX},    {"scale_y", &kScaleY},
      {"angle", &kAngle}, {"rotation", &kRotation}, {"size", &kSize},
      {"width", &kWidth}, {"height", &kHeight},     {"alpha", &kAlpha},
      {"color", &kColor}, {"fill", &kFill}};
  const auto* found = kProperties.Find(name);
  return found ? *found : nullptr;
}

float TimeOf(const Value::Entry& entry) {
  const std::optional<double> time = ParseNumber(entry.key);
  if (!time || *time < 0) entry.value.Reject(fmt::format("'{}' is not a time", entry.key));
  return static_cast<float>(*time);
}

// Flat at both ends and at every turning point, so that the curve never overshoots a key.
void SetSlopes(std::vector<Track::Key>& keys) {
  // Needs the keys sorted and no two at the same time, since it divides by the time between
  // neighbours.
  for (size_t i = 1; i + 1 < keys.size(); ++i) {
    const Amount in = (keys[i].amount - keys[i - 1].amount) * (1 / (keys[i].time - keys[i - 1].time));
    const Amount out = (keys[i + 1].amount - keys[i].amount) * (1 / (keys[i + 1].time - keys[i].time));
    for (size_t part = 0; part < in.parts.size(); ++part) {
      const float a = in.parts[part], b = out.parts[part];
      // The harmonic mean, which leans to the flatter side: slopes of 1 and 3 give 1.5. Where the
      // signs differ or one side is flat, the key is a turning point and gets 0.
      keys[i].slope.parts[part] = a * b > 0 ? 2 * a * b / (a + b) : 0;
    }
  }
}

class ClipReader {
 public:
  ClipReader(AnimatorStates& states, const Reading& reading) : states_(states), reading_(reading) {}

  Clip Read(const Value::Entry& state, const Value& all_states) {
    const auto text = FromValue<StateText>(state.value, reading_);
    if (text.layer < 0 || text.layer >= Animator::kLayers) state.value.Reject("the layer is 0 or 1");
    Clip clip{.state = state.key,
              .name = text.clip.empty() ? state.key : text.clip,
              .next = text.next.is_null() ? "" : text.next.AsText(),
              .speed = text.speed,
              .layer = text.layer,
              .loop = text.loop};
    // Looked up in the text and not among the clips read so far, so that `next` may name a state
    // further down.
    if (!clip.next.empty() && !all_states.Find(clip.next))
      text.next.Reject(fmt::format("unknown state '{}'", clip.next));
    for (const Value::Entry& track : text.keys.entries()) clip.tracks.push_back(ReadTrack(track, text.ease));
    for (const Value::Entry& event : text.events.entries()) ReadEvents(event, clip);
    // Enter searches the events by time and TakeDueEvents walks them in order, so both need them
    // sorted. Events at the same time keep the order in which they were written.
    std::ranges::sort(clip.events, {},
                      [](Clip::Event event) { return std::pair(event.time, event.binding); });
    // Tracks and events must be read by now, because they push end_ forward. Keys at 0 and 0.6
    // without a `length` make a clip of 0.6 s.
    clip.length = text.length.value_or(end_);
    // The last event is the latest after the sort. Beyond the end it would never be due.
    if (!clip.events.empty() && clip.events.back().time > clip.length)
      text.events.Reject("an event comes after the clip's end");
    return clip;
  }

 private:
  Track ReadTrack(const Value::Entry& entry, const Value& state_ease) {
    const Value& keys = entry.value;
    Track track = TrackFor(entry);
    // The track's own `ease` goes before that of the state. "Step" is no curve: the track then
    // holds each key until the next.
    const Value& ease = keys.is_map() && keys.Find("ease") ? keys["ease"] : state_ease;
    if (!ease.is_null() && ease.AsText() == "Step") {
      track.stepped = true;
    } else {
      ReadValue(ease, track.ease, reading_);
    }
    // A bare value, as in `Hint.active: false`, is a single key at 0.
    if (!keys.is_map()) {
      AddKey(track, 0, keys);
    } else if (keys.Find("frames")) {
      ReadFlipBook(track, keys);
    } else {
      // `ease` stands among the times in the same map, and TimeOf would reject it.
      for (const Value::Entry& key : keys.entries())
        if (key.key != "ease") AddKey(track, TimeOf(key), key.value);
    }
    if (track.keys.empty()) keys.Reject("a track needs a key");
    std::ranges::sort(track.keys, {}, &Track::Key::time);
    SetSlopes(track.keys);
    return track;
  }

  Track TrackFor(const Value::Entry& entry) {
    // The last dot separates the property: "Door/Knob.angle" is the node Door/Knob and its angle.
    // With nothing before the dot, as in ".alpha", the node is reading_.node.
    const size_t dot = entry.key.rfind('.');
    if (dot == std::string::npos) entry.value.Reject(fmt::format("'{}' is not Path.property", entry.key));
    const std::string name = entry.key.substr(dot + 1);
    const Ref<Node> node =
        dot == 0 ? reading_.node
                 : &ResolveNode(Value(entry.key.substr(0, dot)).SetOrigin(entry.value), reading_);
    // A node is listed once, however many tracks and states move it.
    if (!states_.targets.Contains(node)) states_.targets.push_back(node);

    Track track;
    track.target = states_.targets.IndexOf(node);
    track.property = PropertyNamed(name);
    if (name == "picture" || name == "active") {
      track.kind = name == "picture" ? Track::Kind::kPicture : Track::Kind::kActive;
      track.stepped = true;
    } else if (!track.property) {
      entry.value.Reject(fmt::format("unknown property '{}'", name));
    }
    // Refused here because Apply passes over a node without the needed graphic in silence.
    if (((name == "picture" || name == "fill") && !node->Get<Image>()) ||
        (name == "color" && !node->Get<Graphic>()))
      entry.value.Reject(fmt::format("the node has no graphic for '{}'", entry.key));
    return track;
  }

  void ReadFlipBook(Track& track, const Value& book) {
    if (!book.Find("every") || book["every"].AsFloat() <= 0)
      book.Reject("`frames` needs `every`, in seconds");
    const float every = book["every"].AsFloat();
    track.stepped = true;
    // The time follows from the number of keys so far: with `every` at 0.1, three frames come at
    // 0, 0.1 and 0.2.
    for (const Value& frame : book["frames"].items()) AddKey(track, every * track.keys.size(), frame);
    // AddKey moves the end only to the start of the last frame. This adds that frame's own
    // duration, 0.3 in all for the example above, or a loop would cut it short.
    end_ = std::max(end_, every * track.keys.size());
  }

  void AddKey(Track& track, float time, const Value& value) {
    // Two keys at one time would make SetSlopes and Between divide by zero.
    if (std::ranges::count(track.keys, time, &Track::Key::time)) value.Reject("two keys have the same time");
    Track::Key key{.time = time};
    if (track.kind == Track::Kind::kPicture) {
      ReadValue(value, key.picture, reading_);
    } else {
      // `active` has no Property and is kept as 1 or 0, which Apply compares with 0.
      key.amount = track.property ? track.property->parse(value) : Amount(value.AsBool() ? 1.f : 0.f);
    }
    track.keys.push_back(std::move(key));
    end_ = std::max(end_, time);
  }

  void ReadEvents(const Value::Entry& entry, Clip& clip) {
    const float time = TimeOf(entry);
    for (Binding& binding : FromValue<List<Binding>>(entry.value, reading_)) {
      // The count before the push is the index of the handler pushed next, so these two lines must
      // keep their order. Several handlers under one time become several events.
      clip.events.push_back({time, states_.events.count()});
      states_.events.push_back(std::move(binding));
    }
    end_ = std::max(end_, time);
  }

  AnimatorStates& states_;
  const Reading& reading_;
  float end_ = 0;
};

}  // namespace

void Codec<AnimatorStates>::Read(const Value& value, AnimatorStates& out, const Reading& reading) {
  out = {};
  auto clips = std::make_shared<std::vector<Clip>>();
  for (const Value::Entry& state : value.entries())
    clips->push_back(ClipReader(out, reading).Read(state, value));
  out.clips = std::move(clips);
}

// Replaces the references in place and leaves `clips` shared, as the indices in it still fit.
void Codec<AnimatorStates>::Relink(AnimatorStates& states, const CloneMap& clones) {
  sixkeys::Relink(states.targets, clones);
  sixkeys::Relink(states.events, clones);
}

void Track::Apply(const Ref<Node>& node, float time) const {
  // The first key after `time`. The slack lets a time that rounding has put just short of a key
  // count as having reached it.
  const auto after = std::ranges::upper_bound(keys, time + kKeySlack, {}, &Key::time);
  const bool early = after == keys.begin();
  // Before its first key a stepped track leaves the node as it is, while other tracks already show
  // their first key.
  if (early && stepped) return;
  const Key& key = early ? *after : after[-1];
  if (kind == Kind::kActive) {
    node->SetActive(float(key.amount) != 0);
  } else if (kind == Kind::kPicture) {
    if (const Ref<Image> image = node->Get<Image>()) image->picture = key.picture;
  } else if (const Ref<SceneObject> holder = property->holder(node)) {
    const Amount amount = early || stepped || after == keys.end() ? key.amount : Between(key, *after, time);
    // Nothing is written while the value stays the same.
    if (property->read(*holder) != amount) property->write(*holder, amount);
  }
}

Amount Track::Between(const Key& from, const Key& to, float time) const {
  // The slack in Apply can put `time` slightly before `from`, so the share is clamped to 0.
  const float span = to.time - from.time, t = Clamp01((time - from.time) / span);
  if (ease != EaseType::Unset) return Lerp(from.amount, to.amount, Eased(ease, t));
  // Without an ease this is a cubic through both keys with the slopes from SetSlopes. With flat
  // slopes, going from 0 to 1, a quarter of the way gives 0.156 and half of it 0.5.
  return Lerp(from.amount, to.amount, t * t * (3 - 2 * t)) +
         (from.slope * (1 - t) - to.slope * t) * (t * (1 - t) * span);
}

}  // namespace sixkeys
