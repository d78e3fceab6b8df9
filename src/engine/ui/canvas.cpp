/*
 * Fits root canvases to the logical screen and converts between screen, world and local positions.
 * Fit places a root canvas's node and stores its world-to-screen transform, which the conversions
 * and CanvasLayers then read through the topmost canvas above a node. That transform is thus only
 * as fresh as the last Fit, which runs on creation, on enabling, on a change of screen or scale
 * factor, and from FitCanvases.
 */
#include "engine/ui/canvas.h"

#include <tuple>

#include "engine/ui/lookup.h"

namespace sixkeys {

COMPONENT(Camera, Component);
COMPONENT(Canvas, Component);
COMPONENT(CanvasScaler, Component);

namespace {

struct Screen {
  Vec2 portrait_size = kDesignScreen;
  Orientation orientation = Orientation::Portrait, requested = Orientation::Portrait;
};

Screen& TheScreen() { return World::Service<Screen>(); }

// Walks all the way up and lets each canvas found replace the last, so the topmost wins. The
// node's own canvas counts; null means there is none.
Canvas* RootCanvasOf(const Node& node) {
  Canvas* root = nullptr;
  for (const Node* above = &node; above; above = above->raw_parent())
    if (Canvas* canvas = above->Get<Canvas>().get()) root = canvas;
  return root;
}

Transform WorldToScreenOf(const Node& node) {
  const Canvas* root = RootCanvasOf(node);
  return root ? root->WorldToScreen() : Transform();
}

// Puts the camera's node at the middle of the screen. With a height of 2688 and size 13.44, a
// world unit is 100 pixels; for a camera at x 2 on a screen 1242 wide the offset is 621 - 200 =
// 421, so world x 2 lands on 621.
Transform ViewOf(const Camera* camera) {
  if (!camera || camera->size <= 0) return {};
  const float pixels = ScreenSize().y / (2 * camera->size);
  return {{pixels, 0}, {0, pixels}, ScreenSize() / 2 - camera->node()->world_position() * pixels};
}

}  // namespace

Vec2 ScreenSize() {
  const Vec2 size = TheScreen().portrait_size;
  return ScreenOrientation() == Orientation::Portrait ? size : Vec2(size.y, size.x);
}

void SetScreenSize(Vec2 portrait_size) {
  TheScreen().portrait_size = portrait_size;
  FitCanvases();
}

Orientation ScreenOrientation() { return TheScreen().orientation; }

void RequestOrientation(Orientation orientation) { TheScreen().requested = orientation; }

void ApplyOrientation() {
  Screen& screen = TheScreen();
  // The exchange takes over the requested orientation and returns the old one, so canvases are
  // fitted again only after a real change.
  if (std::exchange(screen.orientation, screen.requested) != screen.requested) FitCanvases();
}

void FitCanvases() {
  for (const Ref<Canvas>& canvas : Roll<Canvas>::Members())
    if (canvas && canvas->live()) canvas->Fit();
}

void Camera::OnCreated() { Roll<Camera>::Add(this); }

Ref<Camera> Camera::Main() {
  Ref<Camera> newest;
  for (const Ref<Camera>& camera : Roll<Camera>::Members())
    if (camera->live()) newest = camera;
  return newest;
}

Canvas::Canvas() {
  static long loaded = 0;
  load_order_ = ++loaded;
}

void Canvas::OnCreated() {
  Roll<Canvas>::Add(this);
  Fit();
}

// Blends the width and height ratios by powers. With ratios 2 and 1, match 0 gives 2, match 1
// gives 1 and match 0.5 gives about 1.41. Without a usable scaler it returns the stored result,
// which scale_factor takes as no change.
float Canvas::ScalerResult() const {
  const CanvasScaler* scaler = EnabledOn<CanvasScaler>(*node());
  if (!scaler || scaler->reference.x <= 0 || scaler->reference.y <= 0) return scaler_result_;
  const float match = Clamp01(scaler->match);
  return std::pow(ScreenSize().x / scaler->reference.x, 1 - match) *
         std::pow(ScreenSize().y / scaler->reference.y, match);
}

float Canvas::scale_factor() const {
  const Canvas& root = *RootCanvasOf(*node());
  const float result = root.ScalerResult();
  // An unchanged scaler result keeps the factor in use, including one set by hand; a new result
  // replaces it.
  return result == root.scaler_result_ ? root.factor_ : result;
}

void Canvas::SetScaleFactor(float factor) {
  if (factor <= 0) Fail("a canvas's scale factor must be above 0");
  // Storing the present result is what makes the factor last: scale_factor finds no difference
  // until the scaler's result moves.
  scaler_result_ = ScalerResult();
  factor_ = factor;
  Fit();
}

Camera* Canvas::ActiveCamera() const { return mode == RenderMode::Camera ? camera.get() : nullptr; }

Transform Canvas::WorldToScreen() const { return RootCanvasOf(*node())->world_to_screen_; }

void Canvas::Fit() {
  Node& own = *node();
  // A nested canvas takes its place from the root, so it is left alone.
  if (RootCanvasOf(own) != this) return;
  // Must come before the next line: scale_factor compares against the old scaler_result_, and
  // would miss the change if that were updated first.
  factor_ = scale_factor();
  scaler_result_ = ScalerResult();
  world_to_screen_ = ViewOf(ActiveCamera());

  // The size is in canvas units. At factor 2 a screen of 1242 by 2688 gives 621 by 1344.
  const Vec2 middle{0.5f, 0.5f}, size = ScreenSize() / factor_;
  const Vec2 centre = world_to_screen_.Inverse()(ScreenSize() / 2);
  // Divides out the camera's pixels per world unit. At factor 2 and 100 pixels a unit the scale is
  // 0.02, so 621 canvas units span 12.42 world units, which is 1242 pixels again.
  const float scale = factor_ / world_to_screen_.x_axis.x;
  // Each setter is called only on a difference, so a canvas that already fits is not touched.
  if (own.anchor_min() != middle || own.anchor_max() != middle) own.SetAnchors(middle, middle);
  if (own.pivot() != middle) own.SetPivot(middle);
  if (own.scale().x != scale || own.scale().y != scale) own.SetScale(scale);
  if (own.world_position() != centre) own.SetWorldPosition(centre);
  if (own.size_delta() != size) own.SetSizeDelta(size);
}

// The canvas may have been fitted before its scaler was enabled, and so without it.
void CanvasScaler::OnEnabled() {
  if (const Ref<Canvas> canvas = Get<Canvas>()) canvas->Fit();
}

Rect ScreenRectOf(const Ref<Node>& node) {
  // Goes from local to world to screen, and takes the bounds of the result.
  return (WorldToScreenOf(*node) * node->world_transform()).Bounds(node->rect());
}

Vec2 ScreenPositionOf(const Ref<Node>& node) { return WorldToScreenOf(*node)(node->world_position()); }

Vec2 ScreenToWorld(const Ref<Node>& node, Vec2 screen) { return WorldToScreenOf(*node).Inverse()(screen); }

Vec2 ScreenToLocal(const Ref<Node>& node, Vec2 screen) { return node->ToLocal(ScreenToWorld(node, screen)); }

std::vector<CanvasLayer> CanvasLayers() {
  std::vector<CanvasLayer> layers;
  for (const Ref<Canvas>& canvas : Roll<Canvas>::Members()) {
    if (!canvas->live()) continue;
    const Canvas* root = RootCanvasOf(*canvas->node());
    // A nested canvas gets a layer only with own_order and a live root, and it is drawn with the
    // root's transform and camera.
    if (root == canvas.get() || (canvas->own_order && root->live()))
      layers.push_back({canvas.get(), root->world_to_screen_, root->ActiveCamera()});
  }
  std::ranges::sort(layers, {}, [](const CanvasLayer& layer) {
    // Canvases with equal sort_order go by when they were constructed, the later one on top.
    return std::tuple(layer.canvas->sort_order, layer.canvas->load_order_);
  });
  return layers;
}

}  // namespace sixkeys
