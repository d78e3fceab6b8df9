// What a graphic draws with. It turns shapes in the node's own space into the draw list, and leaves out
// whatever cannot be seen.
#pragma once

#include <optional>

#include "engine/render/draw_list.h"

namespace sixkeys {

class Painter {
 public:
  struct Rim {
    Color color;
    float width = 0;
  };
  // What a node inherits from those above it.
  struct Scope {
    Transform world_to_pixels;
    Color tint;
    Rect clip;
    size_t masks = 0;
  };
  // The node being drawn.
  struct Subject {
    Rect rect;
    Transform to_pixels;
    std::optional<Rim> rim;
  };

  Painter(DrawList& list, Vec2 target_size);

  Scope scope;
  Subject subject;
  // Pixels for each unit of the canvas, before any node's own scale.
  float canvas_density = 1;

  // The node's own, or its material's.
  const std::optional<Rim>& rim() const { return material_rim_ ? material_rim_ : subject.rim; }
  // Whether any of that part of the node's space can be seen.
  bool Sees(Rect area) const { return subject.to_pixels.Bounds(area).Overlaps(scope.clip); }
  // Whether it is within a screen's height of being seen, near enough to be made ready.
  bool Nears(Rect area) const { return Nears(subject.to_pixels, area); }
  // With the node's rim, if it has one. `place` moves the patch within the node.
  void DrawPatch(Patch patch, Color color, const Transform& place = {});
  // The part `uv` of a picture on a rectangle that `to_pixels` places; without a picture, plain colour.
  void DrawQuad(PictureSource* picture, Rect uv, Rect rect, const Transform& to_pixels, Color color);

  // Until the next call.
  void UseMaterial(const Material& material);
  // Until the scope is put back.
  void MaskBy(const Patch& patch);
  // What is drawn between the two passes through the full-screen effect.
  void BeginLayer() { to_layer_ = true; }
  void EndLayer(const Material& effect);
  void Finish();

 private:
  bool Nears(const Transform& to_pixels, Rect area) const;
  void DrawRim(const Patch& patch, const Transform& to_pixels, Color color, float width);
  void DrawSlices(const Patch& patch, Rect area, const Transform& to_pixels, uint32_t color);
  void DropWhatIsCovered(Rect opaque_bounds);
  void Open(Batch batch, const Stencil* own = nullptr);
  void AddQuad(Rect rect, Rect uv, const Transform& to_pixels, uint32_t color);
  uint32_t Shade(Color color) const;

  DrawList& list_;
  std::vector<Stencil> masks_;
  std::optional<Effect> effect_;
  std::optional<Rim> material_rim_;
  Picture material_picture_;
  Color material_tint_;
  bool to_layer_ = false;
};

inline bool IsUpright(const Transform& transform) {
  return std::abs(transform.x_axis.y) + std::abs(transform.y_axis.x) < 1e-5f;
}

}  // namespace sixkeys
