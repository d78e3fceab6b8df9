/*
 * Changes a node or slider by small steps, in coroutine loops that write a value, wait, and test
 * that the target still exists before they go on. The straight-line changes share one loop,
 * RunApproach, and differ only in the Approach record they hand it; the turns and the slider have
 * loops of their own. End actions come after the loop, so a target that goes meanwhile ends the
 * routine without them.
 */
#include "story/tools/motion.h"

#include "engine/animation/property.h"

namespace sixkeys::GameTools {
namespace {

constexpr char kNothingToMove[] = "移动对象为空";

struct Approach {
  const Property* property;
  float near_enough;
  bool lands = false;
  const char* missing = kNothingToMove;
  const char* done = nullptr;
};

Routine RunApproach(Approach how, Ref<Node> node, float wait, float speed, Vec2 goal, Action end,
                    float delay) {
  // Reads the node afresh at each step, so a change made elsewhere during a wait is carried on
  // from, not overwritten. The references stay good across waits because the parameters live in
  // the coroutine's frame.
  const auto present = [&] { return Vec2(how.property->read(*node)); };
  co_await BeforeSteps(node, how.missing, delay);
  while (node && Distance(present(), goal) > how.near_enough) {
    // The step is speed times frame time: speed 100 at 0.02 seconds a frame moves 2 units. A speed
    // of 0 would never arrive.
    how.property->write(*node, MoveTowards(present(), goal, GetTimeMultiplyvalue(speed)));
    co_await Frames(wait);
  }
  if (!node) co_return;
  // The loop may stop just short, such as at a scale of 0.96 for a goal of 1; this closes the gap.
  if (how.lands) how.property->write(*node, goal);
  if (how.done) Log("{}", how.done);
  end();
}

// How far a clockwise turn has to go, 0 to 360.
float DegreesLeft(float angle, float goal) { return std::fmod(angle - goal + 720, 360.f); }

}  // namespace

Routine TraLocalMove(Ref<Node> tra, float refreshRate, float speed, Vec2 point, Action endAction,
                     float delayTime) {
  return RunApproach({&property::kLocalPosition, 0.1f}, tra, refreshRate, speed, point, endAction, delayTime);
}

Routine ChangeScale(Ref<Node> tra, float refreshRate, float speed, Vec2 tageScale, Action endAction,
                    float delayTime) {
  const Approach how{.property = &property::kScale, .near_enough = 0.05f, .lands = true, .missing = ""};
  return RunApproach(how, tra, refreshRate, speed, tageScale, endAction, delayTime);
}

Routine ChangeScaleEvent(Ref<Node> tra, float refreshRate, float speed, Vec2 tageScale, Action endAction,
                         float delayTime) {
  return RunApproach({&property::kScale, 0.05f}, tra, refreshRate, speed, tageScale, endAction, delayTime);
}

Routine ChangeSize(Ref<Node> tra, float refreshRate, float speed, Vec2 tageSize, Action endAction,
                   float delayTime) {
  const Approach how{.property = &property::kSize, .near_enough = 0.05f, .done = "变化完毕"};
  return RunApproach(how, tra, refreshRate, speed, tageSize, endAction, delayTime);
}

Routine Rotate(Ref<Node> tra, float refreshRate, float speed, int type, float delayTime) {
  // A type other than 0, 1 or 2 gives a zero axis: the loop runs but nothing turns.
  const Vec3 axis{float(type == 0), float(type == 1), float(type == 2)};
  co_await BeforeSteps(tra, kNothingToMove, delayTime);
  while (tra) {
    tra->SetRotation(tra->rotation() + axis * GetTimeMultiplyvalue(speed));
    co_await Frames(refreshRate);
  }
}

Routine TruthOrDareRotate(Ref<Node> tage, float refreshRate, float speed, int index, float endAngle,
                          Action endAction) {
  // Each step counts one degree more than it turned.
  for (float counted = 0, turns = 0; tage && turns <= index; ++counted) {
    tage->SetAngle(tage->angle() - GetTimeMultiplyvalue(speed));
    counted += GetTimeMultiplyvalue(speed);
    // Fractional, and tested with <=, so at least one step is made even for index 0. At 5 degrees
    // a step, index 1 ends after 61 steps, with 365 counted and 305 turned.
    turns = counted / 360;
    co_await Frames(refreshRate);
  }
  // A step that would pass the goal stops on it: a wide one could jump over it on every turn.
  for (bool passed = false; tage && !passed && std::abs(tage->angle() / 360 - endAngle) > 0.01f;) {
    // Needs a speed above 50, or this phase would not turn clockwise.
    const float step = GetTimeMultiplyvalue(speed - 50);
    // With the goal at 90 degrees and the node at 95, a step of 6 covers the 5 left and lands on
    // 90. A step of 2 gives 93, which is within 0.01 of a turn (3.6 degrees), and the loop ends
    // there.
    passed = step >= DegreesLeft(tage->angle(), endAngle * 360);
    tage->SetAngle(passed ? endAngle * 360 : tage->angle() - step);
    co_await Frames(refreshRate);
  }
  if (!tage) co_return;
  Log("结束角度：{}", tage->angle() / 360);
  endAction();
}

Routine RefreshTheSchedule(Ref<Slider> slider, float refreshRate, float speed, float endValue,
                           Action endAction, float delayTime) {
  co_await BeforeSteps(slider, "进度条组件对象为空", delayTime);
  if (!slider) co_return;
  // Read after the delay, so the run begins from whatever the slider shows by then.
  const float start = slider->value();
  for (float t = 0; slider && std::abs(slider->value() - endValue) > 0.001f;) {
    // Adds one frame's share per step, so a wait longer than a frame stretches the run. Clamping
    // the share to 1 makes the last step land on the end value.
    t += GetTimeMultiplyvalue(speed);
    slider->SetValue(Lerp(start, endValue, Clamp01(t)));
    co_await Frames(refreshRate);
  }
  if (slider) endAction();
}

}  // namespace sixkeys::GameTools
