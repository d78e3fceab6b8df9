// The logical screen, and the canvases that put nodes on it. Only nodes under a canvas are drawn and hit.
#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace sixkeys {

ENUM(Orientation, Portrait, LandscapeLeft, LandscapeRight);

// The portrait phone screen that the game is laid out for, in pixels.
inline constexpr Vec2 kDesignScreen{1242, 2688};

// In pixels, origin bottom left, whatever the window's size: kDesignScreen unless set otherwise.
Vec2 ScreenSize();
void SetScreenSize(Vec2 portrait_size);
Orientation ScreenOrientation();
// The sides swap from the next frame on.
void RequestOrientation(Orientation orientation);

class Camera : public Component {
 public:
  // Half the screen's height in world units, seen around the camera's node. 0 keeps world units screen
  // pixels.
  float size = 0;
  float depth = 0;
  // A full-screen effect on the canvases that draw through this camera; Plain is none.
  Material effect;
  FIELDS(size, depth, effect);

  // The newest live camera.
  static Ref<Camera> Main();

  void OnCreated() override;
};

struct CanvasLayer;

ENUM(RenderMode, Overlay, Camera);

// A root canvas sizes and places its own node so that it covers the screen.
class Canvas : public Component {
 public:
  Canvas();

  int sort_order = 0;
  bool own_order = false;  // A nested canvas that sorts among the root canvases.
  RenderMode mode = RenderMode::Overlay;
  Ref<Camera> camera;
  FIELDS(sort_order, own_order, mode, camera);

  float scale_factor() const;
  // Stays until the scaler's own result changes.
  void SetScaleFactor(float factor);
  Transform WorldToScreen() const;
  // Covers the screen now; otherwise a change of mode, camera or scaler shows by the end of the frame.
  void Fit();

  void OnCreated() override;
  void OnEnabled() override { Fit(); }

 private:
  friend std::vector<CanvasLayer> CanvasLayers();
  float ScalerResult() const;
  Camera* ActiveCamera() const;

  long load_order_;
  float factor_ = 1, scaler_result_ = 1;
  Transform world_to_screen_;
};

class CanvasScaler : public Component {
 public:
  Vec2 reference = kDesignScreen;
  float match = 0;  // 0 fits the width, 1 the height.
  FIELDS(reference, match);

  void OnEnabled() override;
};

// Through the node's root canvas.
Rect ScreenRectOf(const Ref<Node>& node);
Vec2 ScreenPositionOf(const Ref<Node>& node);
Vec2 ScreenToWorld(const Ref<Node>& node, Vec2 screen);
Vec2 ScreenToLocal(const Ref<Node>& node, Vec2 screen);

// One canvas in drawing order, bottom first. Its subtree leaves out nested canvases with their own order.
struct CanvasLayer {
  Canvas* canvas;
  Transform world_to_screen;
  Camera* camera;  // Null on an overlay canvas.
};
std::vector<CanvasLayer> CanvasLayers();

// For the frame: carries out a turn that was asked for, and fits every root canvas to the screen.
void ApplyOrientation();
void FitCanvases();

}  // namespace sixkeys
