// Fitting the portrait layout to other screens, and turning it sideways for the few that play so.
#pragma once

#include <string_view>

#include "engine/ui/canvas.h"

namespace sixkeys {

// Marks a scene's root canvas, and shrinks it on screens that are wider than the layout.
class CavasScalerContrller : public Component {
 public:
  // Empty when the scene is not loaded or has none.
  static Ref<Node> RootCanvasOf(std::string_view scene);
  void GetCur_scaleFactor();

 private:
  void OnCreated() override;
  void OnUpdate() override;
  void UpdateCur_scaleFactor();

  Ref<Canvas> Canvas_main;  // Its own node's, unless set.
  FIELDS(Canvas_main);
};

// Switches a main canvas between drawing on top and drawing through a camera.
class CanvasMainSetting : public Component {
 public:
  // The newest; when that goes, the one before it. A chapter's scene brings one of its own, so a screen turns
  // the one above it (GetInParents).
  static inline Ref<CanvasMainSetting> instance;

  void SetCanvasRenderModeToScreenSpaceCamera();
  void SetCanvasRenderModeToScreenSpaceOverlay();
  static void SetCanvasRenderModeToScreenSpaceCamera(const Ref<Canvas>& canvas, const Ref<Camera>& camera);
  static void SetCanvasRenderModeToScreenSpaceOverlay(const Ref<Canvas>& canvas, const Ref<Camera>& camera);

  Ref<Camera> camera;  // The main camera, unless set.
  FIELDS(camera);

 private:
  void OnCreated() override;
  void OnStarted() override { SetCanvasRenderModeToScreenSpaceOverlay(); }
  void OnDestroyed() override;

  static inline List<Ref<CanvasMainSetting>> all_;
};

class ScreenSwitchHorizontalVertical : public Component {
 public:
  // Made on first use.
  static Ref<ScreenSwitchHorizontalVertical> Instance();

  void SwitchHorizontal_Start(Ref<CanvasScaler> canvasScaler);
  void SwitchVertial_Start(Ref<CanvasScaler> canvasScaler);

 private:
  static inline Ref<ScreenSwitchHorizontalVertical> instance;
};

// The way this platform turns.
Orientation LandscapeOrientation();

}  // namespace sixkeys
