// A world with a canvas on which a unit is a pixel, and a finger to touch it with.
#pragma once

#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/time_passes.h"

namespace sixkeys {

class ScreenTest : public testing::Test {
 protected:
  void TearDown() override { EXPECT_THAT(TakeErrors(), testing::IsEmpty()); }

  Ref<Node> Show(std::string_view yaml) {
    const Ref<Node> node = InstantiateYaml(yaml, canvas_);
    Step();
    return node;
  }
  void Step(int frames = 1) { StepFrames(world_, frames); }

  // Points count from the middle of the screen, as `at` does.
  static Vec2 Point(Vec2 at) { return ScreenSize() / 2 + at; }
  void Press(Vec2 at, int finger = 0) {
    FeedPress(finger, Point(at));
    Step();
  }
  void Move(Vec2 at, int finger = 0) {
    FeedMove(finger, Point(at));
    Step();
  }
  void Release(Vec2 at, int finger = 0) {
    FeedRelease(finger, Point(at));
    Step();
  }
  void Tap(Vec2 at = {}) {
    Press(at);
    Release(at);
  }

  // A listener that notes that it ran; Heard gives the notes since it was last asked.
  auto Note(std::string what) {
    return Unowned([this, what] { heard_ += (heard_.empty() ? "" : " ") + what; });
  }
  std::string Heard() { return std::exchange(heard_, {}); }

  std::string heard_;
  World world_;
  Ref<Node> canvas_ = InstantiateYaml("{Canvas: {}, CanvasScaler: {}}");
};

MATCHER_P2(IsNear, x, y, "") {
  *result_listener << "which is " << arg.x << ", " << arg.y;
  return Distance(arg, {x, y}) < 0.02f;
}

}  // namespace sixkeys
