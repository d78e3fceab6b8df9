// A frame as plain data, in the pixels of its target with the origin bottom left. Two equal lists give the
// same picture.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/assets/picture_cache.h"
#include "engine/render/material.h"

namespace sixkeys {

inline Vec2 Rounded(Vec2 point) { return {std::rint(point.x), std::rint(point.y)}; }

struct Vertex {
  Vec2 position, uv;  // v is 0 at the picture's top.
  uint32_t color;     // Premultiplied RGBA bytes.
};

// How a picture is spread along one axis: at[i] shows uv[i], which makes three stretches.
struct Slices {
  static Slices Even(float from, float to, float uv_from, float uv_to) {
    return {{from, from, to, to}, {uv_from, uv_from, uv_to, uv_to}};
  }
  std::array<float, 4> at{}, uv{};
  bool operator==(const Slices&) const = default;
};

// A box of a node's space, with rounded corners, cut to a sector and filled with a picture as need be.
struct Patch {
  Rect box;
  float radius = 0;
  float sweep = 1;  // The part of a full turn that shows, clockwise from the top; negative is anticlockwise.
  PictureSource* picture = nullptr;
  Slices x, y;
  bool tiled = false;
  bool operator==(const Patch&) const = default;
};

// Limits drawing to a patch, with a smooth edge, or to a rim around it.
struct Stencil {
  Patch patch;
  Transform from_pixels;
  float rim = 0;
  bool operator==(const Stencil&) const = default;
};

// A material's properties as its shader takes them.
struct Effect {
  Shader shader = Shader::Plain;
  std::array<float, 8> values{};
  PictureSource* picture = nullptr;
  Transform to_unit_square;  // From pixels to the node's rectangle.
  float grey = 0;            // How far its colours go towards grey, from 0 to 1.
  bool operator==(const Effect&) const = default;
};

// A run of quads that are drawn alike.
struct Batch {
  PictureSource* picture = nullptr;
  Rect clip;
  int effect = -1;
  int first_stencil = 0, stencil_count = 0;
  int first_quad = 0, quad_count = 0;
  bool opaque = false, tiled = false;
  bool to_layer = false;  // Gathered aside for the Ripple batch that follows.
  bool operator==(const Batch&) const = default;
};

struct DrawList {
  void Clear();
  bool operator==(const DrawList& other) const;
  std::span<const Stencil> StencilsOf(const Batch& batch) const {
    return std::span(stencils).subspan(batch.first_stencil, batch.stencil_count);
  }

  Vec2 size;
  std::vector<Vertex> vertices;  // Four a quad.
  std::vector<Batch> batches;
  std::vector<Stencil> stencils;
  std::vector<Effect> effects;
  std::vector<std::shared_ptr<PictureSource>> pictures;  // Keeps alive all that the above point to.
  long picture_revisions = 0;
};

// The world's canvases as they are now, for a target of that many pixels. Reuses the list's memory.
void BuildDrawList(Vec2 target_size, DrawList& list);

}  // namespace sixkeys
