/*
 * Drives two shaders by writing named numbers into materials: the camera's effect for a ripple,
 * and the image's own material for a reveal. WaterWaveEffect writes its numbers on every update,
 * and the wave's distance follows the game time since ShowEffect. SetImageAlpha raises one number
 * step by step in a routine, which can stop at set points; its progress is kept in a field, so
 * OpenSetImage goes on from there.
 */
#include "story/widgets/image_effects.h"

namespace sixkeys {

COMPONENT(PostEffectBase, Component);
COMPONENT(WaterWaveEffect, PostEffectBase);
COMPONENT(SetImageAlpha, Component);

void PostEffectBase::OnDisabled() {
  if (const Ref<Camera> camera = Get<Camera>()) camera->effect = {};
}

void WaterWaveEffect::ShowEffect() {
  // Where the finger came down, also when a slow frame takes the press and a swipe after it at once.
  const Finger& finger = Pointer();
  const Vec2 touched = finger.went_down ? finger.press_position : finger.position;
  const Vec2 point = std::exchange(_selfMotion, false) ? Vec2{} : touched;
  // Kept as a fraction of the screen: a touch at (480, 540) on 1920 by 1080 gives (0.25, 0.5).
  startPos = {point.x / ScreenSize().x, point.y / ScreenSize().y};
  waveStartTime = Time().game_time;
  isShowEffect = true;
}

void WaterWaveEffect::OnEnabled() {
  PostEffectBase::OnEnabled();
  isShowEffect = false;
  UpdateMaterial();
}

void WaterWaveEffect::OnUpdate() {
  // The flag stays set until the next enabling, so a finger held down does not start the ripple
  // again on each update.
  if (!isShowEffect && (_selfMotion || Pointer().held || Pointer().went_down)) ShowEffect();
  UpdateMaterial();
}

void WaterWaveEffect::UpdateMaterial() {
  Material& material = _Material();
  // With a `waveSpeed` of 0.3, a ripple begun at time 10 has a distance of 0.6 at time 12.
  material.floats = {{"_distanceFactor", distanceFactor},
                     {"_timeFactor", timeFactor},
                     {"_totalFactor", totalFactor},
                     {"_waveWidth", waveWidth},
                     {"_curWaveDis", static_cast<float>(Time().game_time - waveStartTime) * waveSpeed}};
  material.colors["_startPos"] = {startPos.x, startPos.y, 0, 0};
}

Material& PostEffectsBase::CheckShaderAndCreateMaterial(Shader shader) const {
  Material& material = Find<Image>("")->material;
  // A new material loses the numbers set before, so it is replaced only when the shader differs;
  // otherwise each Set would wipe out the last.
  if (material.shader != shader) material = {shader};
  return material;
}

void SetImageAlpha::Set(const std::string& name, float value) {
  CheckShaderAndCreateMaterial(Shader::Reveal).floats[name] = value;
}

void SetImageAlpha::Initial() {
  constexpr float kHardEdge = -55;
  Set("_AlphaPower", kHardEdge);
  // The points already passed stay passed, so a reveal after this does not pause at them again.
  Set("_AlphaTY", _diaphaneityValue = 0);
}

void SetImageAlpha::SetInitialValue(float RangeAlphaLX, float RangeAlphaRX, float RangeAlphaTY,
                                    float RangeAlphaBY, float Power) {
  Set("_AlphaLX", RangeAlphaLX);
  Set("_AlphaRX", RangeAlphaRX);
  Set("_AlphaTY", RangeAlphaTY);
  Set("_AlphaBY", RangeAlphaBY);
  Set("_AlphaPower", Power);
}

void SetImageAlpha::SetInitialValue(float RangeAlphaLX, float RangeAlphaRX, float RangeAlphaTY,
                                    float RangeAlphaBY, float Power, float AlphaRB, float AlphaLT,
                                    float AlphaLB, float AlphaRT) {
  SetInitialValue(RangeAlphaLX, RangeAlphaRX, RangeAlphaTY, RangeAlphaBY, Power);
  Set("_AlphaRB", AlphaRB);
  Set("_AlphaLT", AlphaLT);
  Set("_AlphaLB", AlphaLB);
  Set("_AlphaRT", AlphaRT);
}

void SetImageAlpha::OpenSetImage() {
  // Set before the routine starts, since its loop tests it.
  _IsMove = true;
  Restart(main_, SetImage());
}

Routine SetImageAlpha::SetImage() {
  while (_diaphaneityValue < 1 && _IsMove) {
    // About 250 steps lead from 0 to 1. A pause comes at the first step on or past its point: 0.13
    // is met at 0.132.
    Set("_AlphaTY", _diaphaneityValue += 0.004f);
    co_await Seconds(0.0007f);
    PauseAt(_onePoint, _twoPoint, _OneAction, _one);
    PauseAt(_twoPoint, _therrPoint, _TwoAction, _two);
    PauseAt(_therrPoint, 0, _TherrAction, _therr);
    _openSmallNote(_diaphaneityValue);
  }
  // A pause also leaves the loop, but with `_IsMove` off, so the end action waits for the real
  // end.
  if (_IsMove) _EndAction();
}

void SetImageAlpha::PauseAt(float point, float next_point, const Action& action, bool& passed) {
  if (point == 0 || passed || !action || _diaphaneityValue < point) return;
  // A point is skipped once the next one is reached: at 0.6, the point at 0.13 no longer pauses
  // but the one at 0.55 does.
  if (next_point != 0 && _diaphaneityValue >= next_point) return;
  // Both flags change before the action runs, so an action that calls OpenSetImage at once is not
  // stopped again by this pause.
  passed = true;
  _IsMove = false;
  action();
}

Routine SetImageAlpha::SetImageTwo() {
  while (_diaphaneityValueTwo < 1) {
    // From -12 this takes about 163 steps, with no pauses, and the last may go slightly past 1.
    Set("_AlphaPower", _diaphaneityValueTwo += 0.08f);
    co_await Seconds(0.001f);
  }
  _EndAction();
}

}  // namespace sixkeys
