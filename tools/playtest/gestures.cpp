#include "playtest/gestures.h"

#include "engine/ui/canvas.h"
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
