// Effects that are driven through a material's named numbers: the screen's ripple, and an image's reveal.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

// On a camera's node: while enabled, the canvases that draw through the camera pass through `shader`.
class PostEffectBase : public Component {
 public:
  Shader shader = Shader::Plain;
  FIELDS(shader);

  Material& _Material() const { return Find<Camera>("")->effect; }

  void OnEnabled() override { _Material().shader = shader; }
  void OnDisabled() override;
};

// One ripple for each enabling: from the first touch, or by ShowEffect.
class WaterWaveEffect : public PostEffectBase {
 public:
  WaterWaveEffect() { shader = Shader::Ripple; }

  float distanceFactor = 60, timeFactor = -30, totalFactor = 1, waveWidth = 0.3f, waveSpeed = 0.3f;
  bool _selfMotion = false;  // The next ripple needs no touch, and comes from the lower left corner.
  FIELDS(distanceFactor, timeFactor, totalFactor, waveWidth, waveSpeed, _selfMotion);
  bool isShowEffect = false;

  // Starts a ripple at the finger.
  void ShowEffect();
  METHODS(ShowEffect);

  void OnEnabled() override;
  void OnUpdate() override;

 private:
  void UpdateMaterial();

  double waveStartTime = 0;
  Vec2 startPos{0.5f, 0.5f};
};

// On an image's node.
class PostEffectsBase : public Component {
 protected:
  // The image's material, made anew unless it has this shader already.
  Material& CheckShaderAndCreateMaterial(Shader shader) const;
};

// Uncovers its image step by step.
class SetImageAlpha : public PostEffectsBase {
 public:
  float _onePoint = 0.13f, _twoPoint = 0.55f, _therrPoint = 0.9f;  // 0 switches a point off.
  bool _useTwo = false;                                            // The owner uses the nine-value set-up.
  float _diaphaneityValue = 0, _diaphaneityValueTwo = -12;         // The progress of the two reveals.
  FIELDS(_onePoint, _twoPoint, _therrPoint, _useTwo, _diaphaneityValueTwo);
  // The main reveal pauses once at each point that has an action.
  Action _OneAction, _TwoAction, _TherrAction, _EndAction;
  Callback<float> _openSmallNote;  // Told the main reveal's progress after each step.
  bool _IsMove = false;

  // Covers the image again.
  void Initial();
  void SetInitialValue(float RangeAlphaLX, float RangeAlphaRX, float RangeAlphaTY, float RangeAlphaBY,
                       float Power);
  void SetInitialValue(float RangeAlphaLX, float RangeAlphaRX, float RangeAlphaTY, float RangeAlphaBY,
                       float Power, float AlphaRB, float AlphaLT, float AlphaLB, float AlphaRT);
  // Starts or resumes the main reveal.
  void OpenSetImage();
  void OpenSetImageTwo() { Restart(second_, SetImageTwo()); }
  METHODS(OpenSetImage, OpenSetImageTwo);

  void OnCreated() override { Initial(); }

 private:
  void Set(const std::string& name, float value);
  Routine SetImage();
  Routine SetImageTwo();
  void PauseAt(float point, float next_point, const Action& action, bool& passed);

  bool _one = false, _two = false, _therr = false;
  Running main_, second_;
};

}  // namespace sixkeys
