#include "playtest/gestures.h"

#include <numbers>

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "playtest/words.h"

namespace sixkeys::playtest {
namespace {

constexpr float kScrollPixelsPerFrame = 40;

void Press(Session& session, Vec2 point) {
  session.ShootNewPage();
  FeedPress(0, point);
  session.Step();
}

void Move(Session& session, Vec2 point) {
  FeedMove(0, point);
  session.Step();
}

void Release(Session& session, Vec2 point) {
  FeedRelease(0, point);
  session.Step(2);
}

// How far the finger has yet to travel for the bar to read `value`.
float PixelsToScroll(const ScrollView& view, int axis, float value) {
  const Ref<Node> node = view.node();
  const float pixels_per_unit = ScreenRectOf(node).size()[axis] / std::max(node->size()[axis], 1.f);
  return (view.position()[axis] - value) * view.Range()[axis] * pixels_per_unit;
}

// As far back as possible, so that the finger has room.
std::optional<Vec2> GripOn(const ScrollView& view, int axis, float direction) {
  const Screen screen;
  const Item* item = screen.Find(view.node());
  if (!item) return {};
  Vec2 wanted = item->visible.centre();
  wanted[axis] -= direction * item->visible.size()[axis] / 2;
  return SearchPoint(item->visible, wanted, [&](Vec2 point) {
    const Ref<Node> hit = HitTest(point);
    return hit && HandlerNodeFor(hit, kDragEvents) == view.node();
  });
}

Ref<ScrollView> ViewOf(const Node& node) {
  if (const Ref<ScrollView> view = node.GetInChildren<ScrollView>()) return view;
  if (const Ref<ScrollView> view = node.GetInParents<ScrollView>()) return view;
  throw Failure("{} is not a scroll view, holds none and is in none", node.Path());
}

Vec2 AnyPoint(RandomSource& whim) { return {whim.Float(0, ScreenSize().x), whim.Float(0, ScreenSize().y)}; }

// Blind taps seldom find a small button, so half of them are aimed.
Vec2 MonkeyPoint(RandomSource& whim) {
  if (whim.Integer(0, 2) == 0) return AnyPoint(whim);
  const Screen screen;
  List<Vec2> controls;
  for (const Item& item : screen.items())
    if (item.handler && item.in_sight()) controls.push_back(item.visible.centre());
  return controls.empty() ? AnyPoint(whim) : controls[whim.Integer(0, controls.count())];
}

// A press held a second or more; now and then the finger wobbles, by less than it takes to drag.
void LongPress(Session& session, Vec2 point) {
  RandomSource& whim = session.whim;
  const int frames = std::lround(whim.Float(1, 2.5f) * kStepsPerSecond);
  const float wobble = whim.Integer(0, 2) == 0 ? 0 : whim.Float(1, kDragThreshold * 0.9f);
  Vec2 finger = point;
  Press(session, point);
  for (int frame = 0; frame < frames; ++frame) {
    if (wobble == 0 || frame % 5 != 0) {
      session.Step();
      continue;
    }
    const float angle = whim.Float(0, 2 * std::numbers::pi_v<float>), reach = whim.Float(0, wobble);
    Move(session, finger = point + Vec2(std::cos(angle), std::sin(angle)) * reach);
  }
  Release(session, finger);
}

// A press on a control whose finger has second thoughts: it slides off, lingers, and mostly comes back
// to let go on it, now and then more than once; or it lets go away from it, or beyond the screen's edge.
void SecondThoughts(Session& session, Vec2 point) {
  RandomSource& whim = session.whim;
  const auto slide = [&](Vec2 from, Vec2 to) {
    for (int frame = 1, frames = whim.Integer(1, 12); frame <= frames; ++frame)
      Move(session, Lerp(from, to, 1.f * frame / frames));
  };
  Press(session, point);
  Vec2 finger = point;
  for (int trips = whim.Integer(1, 4); trips > 0; --trips) {
    const Vec2 away = whim.Integer(0, 2) == 0
                          ? AnyPoint(whim)
                          : point + Vec2(whim.Float(-1, 1), whim.Float(-1, 1)) * whim.Float(40, 240);
    slide(finger, away);
    session.Step(whim.Integer(0, 30));
    const bool back = whim.Integer(0, 4) != 0;
    slide(away, finger = back ? point : away);
    if (!back) break;
  }
  if (whim.Integer(0, 6) == 0) Move(session, finger = {finger.x, ScreenSize().y + 20});
  Release(session, finger);
}

// Over a list in sight when there is one, and otherwise anywhere; now and then sideways.
void Wheel(Session& session, Vec2 point) {
  RandomSource& whim = session.whim;
  const Screen screen;
  List<Vec2> lists;
  for (const Item& item : screen.items())
    if (item.in_sight() && item.node->Get<ScrollView>()) lists.push_back(item.visible.centre());
  if (!lists.empty() && whim.Integer(0, 4) != 0) point = lists[whim.Integer(0, lists.count())];
  const bool sideways = whim.Integer(0, 5) == 0;
  // A wheel gives whole notches, a touchpad fractions of one.
  const float notches = whim.Integer(0, 2) == 0 ? whim.Integer(-3, 4) : whim.Float(-2, 2);
  for (int turns = whim.Integer(1, 12); turns > 0; --turns) {
    FeedWheel(point, sideways ? Vec2(notches, 0) : Vec2(0, notches));
    session.Step(whim.Integer(1, 4));
  }
}

// Where a finger goes while another is down: it stays, wanders a little, or goes anywhere.
Vec2 SecondPlace(RandomSource& whim, Vec2 from) {
  switch (whim.Integer(0, 3)) {
    case 0:
      return from;
    case 1:
      return from + Vec2(whim.Float(-60, 60), whim.Float(-60, 60));
    default:
      return AnyPoint(whim);
  }
}

// Two fingers down together: a pinch, a drag beside a held finger, or two drags; lifted in either order.
void TwoFingers(Session& session, Vec2 first) {
  RandomSource& whim = session.whim;
  const Vec2 second = MonkeyPoint(whim), first_to = SecondPlace(whim, first),
             second_to = SecondPlace(whim, second);
  const int frames = whim.Integer(1, 40), first_lifted = whim.Integer(0, 2);
  session.ShootNewPage();
  FeedPress(0, first);
  session.Step(whim.Integer(0, 3));
  FeedPress(1, second);
  session.Step();
  for (int frame = 1; frame <= frames; ++frame) {
    const float along = 1.f * frame / frames;
    FeedMove(0, Lerp(first, first_to, along));
    FeedMove(1, Lerp(second, second_to, along));
    session.Step();
  }
  FeedRelease(first_lifted, first_lifted == 0 ? first_to : second_to);
  session.Step(whim.Integer(0, 20));
  FeedRelease(1 - first_lifted, first_lifted == 0 ? second_to : first_to);
  session.Step(2);
}

// What players type: words, numbers out of range, a character that the fonts may lack, a great deal, and an
// input method's work.
void TypeSomething(Session& session) {
  static const std::string kTyped[] = {"a",
                                       "hello world",
                                       "你好",
                                       "木子",
                                       "😀🐶",
                                       "   ",
                                       "%s{}\\n<b>",
                                       "12",
                                       "-3",
                                       "99999999999999999999",
                                       std::string(300, 'x'),
                                       "好好好好好好好好好好好好好好好好好好好好好好"};
  RandomSource& whim = session.whim;
  if (whim.Integer(0, 3) == 0) {
    FeedComposition("ni");
    session.Step();
    FeedComposition("nih");
    session.Step();
  }
  FeedText(kTyped[whim.Integer(0, std::size(kTyped))]);
  session.Step();
}

// The keys that the game reads, tapped, held, or for backspace held until it repeats; and text, mostly
// after a tap on a field in sight.
void Keys(Session& session) {
  static const char* const kKeys[] = {"space", "left", "right", "up", "down", "backspace", "return"};
  RandomSource& whim = session.whim;
  if (!TextInput::Focused() && whim.Integer(0, 2) == 0) {
    const Screen screen;
    for (const Item& item : screen.items())
      if (item.in_sight() && dynamic_cast<const TextInput*>(item.handler)) {
        Tap(session, item.visible.centre());
        break;
      }
  }
  for (int presses = whim.Integer(1, 8); presses > 0; --presses) {
    if (whim.Integer(0, 3) == 0) {
      TypeSomething(session);
      continue;
    }
    const std::string key = kKeys[whim.Integer(0, std::size(kKeys))];
    const bool long_hold = whim.Integer(0, 4) == 0;
    FeedKey(key, true);
    session.Step();
    for (int frame = long_hold ? kStepsPerSecond : whim.Integer(0, 6); frame > 0; --frame) {
      if (key == "backspace" && frame % 3 == 0) FeedKey(key, true);
      session.Step();
    }
    FeedKey(key, false);
    session.Step(whim.Integer(1, 6));
  }
}

// Both fingers, the wheel and the keys at once, in no order, a frame at a time; then all is let go. It is
// over within half a second, so that what it pays can be told apart from what it spends.
void Jumble(Session& session) {
  static const char* const kKeys[] = {"space", "right", "return", "backspace"};
  RandomSource& whim = session.whim;
  Vec2 fingers[2] = {MonkeyPoint(whim), MonkeyPoint(whim)};
  session.ShootNewPage();
  for (int frame = whim.Integer(6, 30); frame > 0; --frame) {
    const int finger = whim.Integer(0, 2);
    switch (whim.Integer(0, 8)) {
      case 0:
        FeedPress(finger, fingers[finger] = MonkeyPoint(whim));
        break;
      case 1:
        FeedRelease(finger, fingers[finger]);
        break;
      case 2:
        FeedWheel(fingers[finger], {0, whim.Float(-2, 2)});
        break;
      case 3:
        FeedKey(kKeys[whim.Integer(0, std::size(kKeys))], whim.Integer(0, 2) == 0);
        break;
      default:
        FeedMove(finger, fingers[finger] += Vec2(whim.Float(-40, 40), whim.Float(-40, 40)));
    }
    session.Step();
  }
  for (const int finger : {0, 1}) FeedRelease(finger, fingers[finger]);
  for (const char* key : kKeys) FeedKey(key, false);
  session.Step(2);
}

}  // namespace

void Tap(Session& session, Vec2 point) {
  Press(session, point);
  Release(session, point);
}

void Drag(Session& session, Vec2 from, Vec2 to, float seconds) {
  // In no time it all comes in one frame, as a slow frame takes a quick swipe.
  if (seconds <= 0) {
    session.ShootNewPage();
    FeedPress(0, from);
    FeedMove(0, to);
    return Release(session, to);
  }
  const int frames = std::max<int>(2, std::lround(seconds * kStepsPerSecond));
  Press(session, from);
  for (int frame = 1; frame <= frames; ++frame) Move(session, Lerp(from, to, 1.f * frame / frames));
  Release(session, to);
}

void Rub(Session& session, const Target& target) {
  constexpr float kRowPixels = 40, kPixelsPerFrame = 50;
  Vec2 finger = target.PressPoint(kTapEvents | kDragEvents);
  const Screen screen;
  const Item& item = target.Require(screen);
  const Ref<Node> node = item.node;
  const Rect area = Rect::Around(item.visible.centre(), item.visible.size() * 0.96f);
  const int rows = std::ceil(area.size().y / kRowPixels);
  Press(session, finger);
  for (int corner = 0; corner < 2 * (rows + 1) && node && node->active(); ++corner) {
    const Vec2 next((corner + 1) / 2 % 2 ? area.max.x : area.min.x,
                    Lerp(area.max.y, area.min.y, corner / 2 / (1.f * rows)));
    while (finger != next) Move(session, finger = MoveTowards(finger, next, kPixelsPerFrame));
  }
  Release(session, finger);
}

void MonkeyGesture(Session& session) {
  RandomSource& whim = session.whim;
  const Vec2 point = MonkeyPoint(whim);
  const int kind = whim.Integer(0, 5);
  if (kind == 0) {
    const Vec2 to = AnyPoint(whim);
    Drag(session, point, to, whim.Float(0.05f, 0.6f));
  } else {
    Tap(session, point);
    if (kind == 1) Tap(session, point);
  }
  session.Wait(whim.Float(0, 0.4f));
}

void RoughGesture(Session& session) {
  RandomSource& whim = session.whim;
  const int kind = whim.Integer(0, 11);
  if (kind >= 6) return MonkeyGesture(session);
  const Vec2 point = MonkeyPoint(whim);
  if (kind == 0) LongPress(session, point);
  if (kind == 1) Wheel(session, point);
  if (kind == 2) TwoFingers(session, point);
  if (kind == 3) Keys(session);
  if (kind == 4) Jumble(session);
  if (kind == 5) SecondThoughts(session, point);
  session.Wait(whim.Float(0, 0.4f));
}

void Monkey(Session& session, float seconds) {
  for (const long end = Time().frame + seconds * kStepsPerSecond; Time().frame < end;) MonkeyGesture(session);
}

int AxisOf(const ScrollView& view) {
  return view.vertical && (view.Range().y > 0 || !view.horizontal) ? 1 : 0;
}

bool ScrollTowards(Session& session, const Ref<ScrollView>& view, float value) {
  const int axis = AxisOf(*view);
  const float before = PixelsToScroll(*view, axis, value), direction = before < 0 ? -1 : 1;
  const std::optional<Vec2> grip = GripOn(*view, axis, direction);
  if (!grip) return false;
  // A little beyond an end, so that it is reached exactly.
  const float beyond = value == 0 || value == 1 ? 2 * direction : 0;
  const auto works = [&] { return view && view->live(); };
  Vec2 finger = *grip;
  Press(session, finger);
  // The first move is a long one whatever is left, or it would be a tap.
  float step = direction * kScrollPixelsPerFrame;
  for (int frame = 0; frame < 2 * kStepsPerSecond && works() && std::abs(step) > std::abs(beyond) + 0.01f;
       ++frame) {
    finger[axis] += step;
    if (!Rect{{}, ScreenSize()}.Contains(finger)) break;
    Move(session, finger);
    if (!works()) break;
    step = std::clamp(PixelsToScroll(*view, axis, value) + beyond, -kScrollPixelsPerFrame,
                      kScrollPixelsPerFrame);
    if (step * beyond < 0) break;
  }
  // Resting before the release leaves the view no inertia.
  for (int frame = 0; frame < kStepsPerSecond && works() && view->velocity.Length() > 1; ++frame)
    session.Step();
  Release(session, Pointer().position);
  return !works() || std::abs(PixelsToScroll(*view, axis, value)) < std::abs(before) - 0.25f;
}

void Scroll(Session& session, const Target& target, float value) {
  const Ref<ScrollView> view = ViewOf(*target.Require(Screen()).node);
  const std::string path = view->Path();
  const int axis = AxisOf(*view);
  while (view && view->node()->active() && std::abs(PixelsToScroll(*view, axis, value)) > 0.5f) {
    if (!view->enabled()) throw Failure("{} is switched off at {:.3f}", path, view->position()[axis]);
    if (!GripOn(*view, axis, 1)) throw Failure("{}", Target(path).Obstacle(Screen()));
    if (!ScrollTowards(session, view, value))
      throw Failure("{} stops at {:.3f}", path, view->position()[axis]);
    session.ShootPage();
  }
}

}  // namespace sixkeys::playtest
