/*
 * Changes the alpha of a graphic or an alpha group in steps, through two coroutines that the
 * public functions only configure: RunFade for a single fade and RunBlink for repeated ones. Both
 * leave the stepping to StepAlpha, which waits after each step. The target is tested again after
 * the waits, and once it is gone the routine ends without running the end action. The public forms
 * differ in which rates are scaled by the frame time and in the alpha they start from.
 */
#include "story/tools/fades.h"

#include "engine/animation/property.h"

namespace sixkeys::GameTools {
namespace {

constexpr char kNoImage[] = "对象没有Image组件无法淡入淡出";
constexpr char kNoGroup[] = "对象没有CanvasGroup组件无法淡入淡出";

// A step or a wait, which may be scaled by the frame time at the moment of use.
struct Rate {
  float value = 0;
  bool scaled = false;
  float Now() const { return scaled ? GetTimeMultiplyvalue(value) : value; }
};
Rate Plain(float value) { return {value, false}; }
Rate Scaled(float value) { return {value, true}; }

struct Fade {
  Ref<SceneObject> target;  // A graphic or an alpha group.
  Rate step, wait;
  float low = 0;
  bool shrinks = false;

  // One property serves graphics and alpha groups alike, so the routines need not know which they
  // hold.
  float alpha() const { return float(property::kAlpha.read(*target)); }
  void SetAlpha(float alpha) const { property::kAlpha.write(*target, alpha); }
};

Ref<SceneObject> Fadeable(const Ref<Node>& node) {
  if (!node) return {};
  if (Ref<Graphic> graphic = node->Get<Graphic>()) return graphic;
  return node->Get<AlphaGroup>();
}

// Steps until alpha reaches 1 going up or `low` going down, and returns at once if it is there
// already. The step must be above 0, or the loop never ends. The last step may pass the bound:
// from 0.01 a step of 0.02 writes -0.01.
Routine StepAlpha(Fade fade, bool up) {
  while (fade.target && (up ? fade.alpha() < 1 : fade.alpha() > fade.low)) {
    // Read once per turn, so that alpha and scale move by the same scaled amount.
    const float step = fade.step.Now();
    fade.SetAlpha(fade.alpha() + (up ? step : -step));
    if (const Ref<Node> node = fade.target->node(); fade.shrinks)
      node->SetScale(MoveTowards(node->scale(), up ? Vec2{1, 1} : Vec2{}, step));
    co_await Seconds(fade.wait.Now());
  }
}

Routine RunFade(Fade fade, bool in, bool from_far_end, float delay, Action end) {
  co_await BeforeSteps(fade.target, kNoImage, delay);
  // Set only after BeforeSteps, which takes the delay, so the target keeps its alpha until the
  // fade begins.
  if (fade.target && from_far_end) fade.SetAlpha(in ? 0 : 1);
  co_await StepAlpha(fade, in);
  if (fade.target) end();
}

Routine RunBlink(Fade fade, Rate turn, int blinks = 0, Action end = {}, const char* missing = kNoImage) {
  co_await BeforeSteps(fade.target, missing);
  // Two halves make a blink: with `blinks` at 2, halves 0 to 3 run and the loop ends at 4. With 0
  // the count is ignored.
  for (int halves = 0; fade.target && (blinks == 0 || halves / 2 != blinks); ++halves) {
    // The present alpha gives the direction, so a visible target fades out first and one at `low`
    // fades in first.
    co_await StepAlpha(fade, fade.alpha() <= fade.low);
    co_await Seconds(turn.Now());
  }
  if (fade.target) end();
}

Ref<AlphaGroup> GroupFor(const Ref<SceneObject>& target) {
  return target ? target->GetOrAdd<AlphaGroup>() : Ref<AlphaGroup>();
}

}  // namespace

Routine FadeinFadeout(Ref<Node> tageObj, bool fadeinOrFadeout, float refreshRate, float speed,
                      Action endAction) {
  return RunFade({Fadeable(tageObj), Plain(speed), Plain(refreshRate)}, fadeinOrFadeout, false, 0, endAction);
}

Routine FadeinFadeout(Ref<Graphic> tageImage, bool fadeinOrFadeout, float refreshRate, float speed,
                      Action endAction) {
  return RunFade({tageImage, Plain(speed), Plain(refreshRate)}, fadeinOrFadeout, false, 0, endAction);
}

Routine FadeinFadeout(Ref<AlphaGroup> canvasGroup, bool fadeinOrFadeout, float refreshRate, float speed,
                      Action endAction, float delayTime) {
  return RunFade({canvasGroup, Scaled(speed), Scaled(refreshRate)}, fadeinOrFadeout, true, delayTime,
                 endAction);
}

Routine FadeinFadeoutEvent(Ref<AlphaGroup> canvasGroup, bool fadeinOrFadeout, float refreshRate, float speed,
                           Action endAction, float delayTime) {
  return FadeinFadeout(canvasGroup, fadeinOrFadeout, refreshRate, speed, endAction, delayTime);
}

// Passing a group selects the scaled overload, which starts from alpha 0 even if the target is
// visible.
Routine FadeIn(const Ref<SceneObject>& target, float speed, Action endAction) {
  return FadeinFadeout(GroupFor(target), true, kEveryFrame, speed, endAction);
}

Routine FadeOut(const Ref<SceneObject>& target, float speed, Action endAction) {
  return FadeinFadeout(GroupFor(target), false, kEveryFrame, speed, endAction);
}

Routine Glint(Ref<Node> tageObj, float refreshRate, float speed, int index, Action endAction) {
  return RunBlink({Fadeable(tageObj), Plain(speed), Plain(refreshRate)}, Plain(refreshRate), index,
                  endAction);
}

Routine GlintTwo(Ref<Node> tageObj, float refreshRate, float speed, int index, Action endAction) {
  return RunBlink({Fadeable(tageObj), Plain(speed), Scaled(refreshRate)}, Scaled(refreshRate), index,
                  endAction);
}

Routine GlintTherr(Ref<Node> tageObj, float refreshRate, float speed, int index, Action endAction) {
  return RunBlink(
      {.target = Fadeable(tageObj), .step = Scaled(speed), .wait = Scaled(refreshRate), .shrinks = true},
      Plain(refreshRate), index, endAction);
}

// Ends after `index` whole blinks, and is endless only with 0. The steps and their waits are
// scaled, but the rest at each turn is not.
Routine GlintInfinite(Ref<AlphaGroup> tageObj, float refreshRate, float speed, int index, Action endAction) {
  return RunBlink({tageObj, Scaled(speed), Scaled(refreshRate)}, Plain(refreshRate), index, endAction,
                  kNoGroup);
}

Routine GlintInfinite(Ref<Node> tageObj, float refreshRate, float speed) {
  return Glint(tageObj, refreshRate, speed);
}

Routine GlintInfinite(Ref<AlphaGroup> tageObj, float refreshRate, float interval, float speed) {
  return RunBlink({tageObj, Scaled(speed), Scaled(refreshRate)}, Scaled(interval), 0, {}, kNoGroup);
}

Routine GlintInfinite2(Ref<Node> tageObj, float refreshRate, float speed, float a) {
  return RunBlink({Fadeable(tageObj), Plain(speed), Plain(refreshRate), a}, Plain(refreshRate));
}

}  // namespace sixkeys::GameTools
