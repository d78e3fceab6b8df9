/*
 * Turns a node's patches, materials and masks into batches of quads in target pixels, with the
 * stencils and effects that shape them. Open starts or reuses a batch, and AddQuad appends corners
 * to the last one. A material's state is worked out from the current subject, so the subject must
 * be set before UseMaterial. The scope holds how many masks are in force, so putting an old scope
 * back also lifts the masks added since. Finish comes last and collects the pictures that the
 * remaining batches, stencils and effects point to.
 */
#include "engine/render/painter.h"

#include <cstring>

#include "engine/render/font.h"
#include "engine/time/clock.h"

namespace sixkeys {
namespace {

// Below this many pixels, drawing without blending saves less than the batch that it breaks.
constexpr float kWorthNotBlending = 128 * 128;
constexpr Rect kWholePicture{{0, 1}, {1, 0}};

Rect OnPixels(Rect rect) { return {Rounded(rect.min), Rounded(rect.max)}; }
// One pixel's size in the patch's units, averaged over both axes: a scale of 4 by 1 has
// determinant 4 and gives 0.5. Flat transforms must be ruled out first.
float PixelSize(const Transform& to_pixels) { return 1 / std::sqrt(std::abs(to_pixels.Determinant())); }
// Negated so that a NaN determinant counts as flat too.
bool IsFlat(const Transform& transform) { return !(std::abs(transform.Determinant()) > 1e-9f); }
bool IsSolid(const Patch& patch) { return !patch.picture || patch.picture->IsOpaque(); }
bool IsRectangle(const Patch& patch) { return patch.radius <= 0 && patch.sweep == 1; }

// Tells the cache how many pixels each unit of the picture is spread over.
void NoteDetail(const Patch& patch, const Transform& to_pixels) {
  PictureSource& picture = *patch.picture;
  const auto along = [](const Slices& slices, Vec2 axis, float size) {
    // With an axis of length 1.5, 200 units showing the whole of a picture 100 wide give 1.5 * 200
    // / 100 = 3. The absolute value is for v, which may run against y.
    return axis.Length() * std::abs((slices.at[3] - slices.at[0]) / (slices.uv[3] - slices.uv[0])) / size;
  };
  PictureCache::Get().NoteDetail(picture, std::max(along(patch.x, to_pixels.x_axis, picture.size.x),
                                                   along(patch.y, to_pixels.y_axis, picture.size.y)));
}

// A solid patch's edge is all that matters of it, and costs no texture reads.
Stencil StencilOf(Patch patch, const Transform& to_pixels, bool with_picture, float rim = 0) {
  if (!with_picture) patch = {patch.box, patch.radius, patch.sweep};
  // No corner can be rounder than half the shorter side: a 100 by 40 box turns radius 50 into 20.
  // The box must not be empty, or the clamp's bounds would cross.
  patch.radius = std::clamp(patch.radius, 0.f, std::min(patch.box.size().x, patch.box.size().y) / 2);
  return {patch, to_pixels.Inverse(), rim};
}

template <class T>
T Property(const Map<std::string, T>& properties, const std::string& name, T otherwise) {
  const T* found = properties.Find(name);
  return found ? *found : otherwise;
}

// Wrapped, so that a shader's sines keep their precision in a long sitting.
float Phase(float speed) {
  // The period is a full turn: game time 10 at speed 3 gives 30, wrapped to about 4.87. A negative
  // speed gives a negative phase.
  return static_cast<float>(std::fmod(Time().game_time * speed, 360 * kRadiansPerDegree));
}

// What each of the eight slots means depends on the shader, and slots not listed are zero.
std::array<float, 8> ShaderValues(const Material& material, Vec2 size) {
  const auto number = [&](const char* name, float otherwise) {
    return Property(material.floats, name, otherwise);
  };
  switch (material.shader) {
    case Shader::Dissolve:
      return {number("_Float0", 0) / 0.8f, 0, size.x, size.y};
    case Shader::Wave:
      return {number("_WaveStrength", 0.002f), Phase(3), size.x, size.y};
    case Shader::Reveal: {
      // Maps -8.5 to 0 and 1 to 1, so -3.75 gives 0.5. The default of -55 falls far below 0, which
      // leaves "_AlphaTY" to decide.
      const float power = number("_AlphaPower", -55), by_power = (power + 8.5f) / 9.5f;
      const bool sideways = number("_AlphaRT", 0) > 0;
      return {Clamp01(sideways ? by_power : std::max(by_power, number("_AlphaTY", 0))),
              power < -20 ? 0.04f : 0.25f, sideways ? 1.f : 0.f};
    }
    case Shader::Ripple: {
      const Color start = Property(material.colors, "_startPos", Color{0.5f, 0.5f});
      return {start.r,
              start.g,
              number("_curWaveDis", 0),
              number("_waveWidth", 0.3f),
              number("_distanceFactor", 60),
              Phase(number("_timeFactor", -30) / 3),
              number("_totalFactor", 1),
              size.x / size.y};
    }
    default:
      return {};
  }
}

// The part of one of an axis's three stretches that lies between two points. The outer stretches run on
// beyond the picture, for the smoothed edge.
struct Stretch {
  Stretch(const Slices& slices, int index, float low, float high) {
    const float start = slices.at[index], end = slices.at[index + 1];
    // A stretch of no width stays empty, which also avoids dividing by zero below.
    if (end <= start) return;
    // Compares positions, not indices, so that when the first stretch has no width the next one
    // still runs out to the edge. Inside, a stretch from 20 to 60 with uv 0.25 to 0.75, cut at 30,
    // starts at uv 0.375.
    from = start == slices.at[0] ? low : std::max(low, start);
    to = end == slices.at[3] ? high : std::min(high, end);
    uv_from = Lerp(slices.uv[index], slices.uv[index + 1], (from - start) / (end - start));
    uv_to = Lerp(slices.uv[index], slices.uv[index + 1], (to - start) / (end - start));
  }
  bool empty() const { return to <= from; }
  float from = 0, to = 0, uv_from = 0, uv_to = 0;
};

}  // namespace

// The size stays, since DropWhatIsCovered clears the list in mid-frame and later calls still read
// it.
void DrawList::Clear() {
  vertices.clear();
  batches.clear();
  stencils.clear();
  effects.clear();
  pictures.clear();
  picture_revisions = 0;
}

bool DrawList::operator==(const DrawList& other) const {
  // Vertices are compared last and as bytes, once their counts are known to match. Pictures are
  // compared through the sum of their revisions.
  return size == other.size && batches == other.batches && stencils == other.stencils &&
         effects == other.effects && picture_revisions == other.picture_revisions &&
         vertices.size() == other.vertices.size() &&
         (vertices.empty() ||
          std::memcmp(vertices.data(), other.vertices.data(), std::span(vertices).size_bytes()) == 0);
}

Painter::Painter(DrawList& list, Vec2 target_size) : scope{.clip{{}, target_size}}, list_(list) {
  list_.Clear();
  list_.size = target_size;
  PictureCache::Get().BeginFrame();
  TrimGlyphSheets();
}

void Painter::DrawPatch(Patch patch, Color color, const Transform& place) {
  const Transform to_pixels = subject.to_pixels * place;
  if (patch.box.empty() || patch.sweep == 0 || IsFlat(to_pixels)) return;
  // The material's picture replaces the patch's own and is spread over the node's whole rectangle,
  // with v running down from 1 to 0.
  if (material_picture_) {
    patch.picture = material_picture_.source().get();
    patch.x = Slices::Even(subject.rect.min.x, subject.rect.max.x, 0, 1);
    patch.y = Slices::Even(subject.rect.min.y, subject.rect.max.y, 1, 0);
  }
  if (patch.picture) NoteDetail(patch, to_pixels);
  // Drawn before the patch so that it lies beneath, and before the patch is culled, since a rim
  // can reach into view when its patch does not.
  if (const auto& around = rim())
    DrawRim(patch, to_pixels, around->color.WithAlpha(around->color.a * color.a), around->width);

  const Rect bounds = to_pixels.Bounds(patch.box), seen = bounds.Clipped(scope.clip);
  const uint32_t shade = Shade(color);
  // Colours are premultiplied, so a shade of 0 adds nothing. A picture that is hidden or faded
  // out, but near, is still announced to the cache.
  if (seen.empty() || shade == 0) {
    if (patch.picture && Nears(to_pixels, patch.box)) PictureCache::Get().Expect(*patch.picture);
    return;
  }
  const bool smoothed = !IsRectangle(patch) || (!IsUpright(to_pixels) && IsSolid(patch));
  // Only a large, fully covering rectangle may skip blending: one of 200 by 80 pixels has 16000,
  // short of the 16384 needed.
  const bool opaque = !smoothed && shade >> 24 == 255 && !effect_ && scope.masks == 0 &&
                      seen.size().x * seen.size().y >= kWorthNotBlending && IsSolid(patch);
  // Must come before Open, as it may empty the list that the new batch goes into.
  if (opaque) DropWhatIsCovered(seen);
  const Batch batch{.picture = patch.picture, .opaque = opaque, .tiled = patch.tiled};
  if (smoothed) {
    const Stencil edge = StencilOf(patch, to_pixels, false);
    Open(batch, &edge);
  } else {
    Open(batch);
  }
  // The quads reach a pixel beyond the box to leave room for the soft edge, while the stencil
  // keeps the true box.
  DrawSlices(patch, smoothed ? patch.box.Grown(PixelSize(to_pixels)) : patch.box, to_pixels, shade);
}

void Painter::DrawQuad(PictureSource* picture, Rect uv, Rect rect, const Transform& to_pixels, Color color) {
  const uint32_t shade = Shade(color);
  if (shade == 0 || !to_pixels.Bounds(rect).Overlaps(scope.clip)) return;
  Open({.picture = picture});
  AddQuad(rect, uv, to_pixels, shade);
}

bool Painter::Nears(const Transform& to_pixels, Rect area) const {
  return to_pixels.Bounds(area).Grown(list_.size.y).Overlaps(scope.clip);
}

void Painter::DrawRim(const Patch& patch, const Transform& to_pixels, Color color, float width) {
  const Rect outer = patch.box.Grown(width + PixelSize(to_pixels));
  const uint32_t shade = Shade(color);
  if (shade == 0 || width <= 0 || !to_pixels.Bounds(outer).Overlaps(scope.clip)) return;
  const Stencil stencil = StencilOf(patch, to_pixels, !IsSolid(patch), width);
  Open({}, &stencil);
  // A rounded corner's arc crosses the diagonal about 0.293 radii in from each side, so an inset
  // of 0.3 radii clears it: 6 units for a radius of 20. Two more pixels allow for smoothing.
  const Rect inner = patch.box.Grown(-stencil.patch.radius * 0.3f - 2 * PixelSize(to_pixels));
  // A picture's stencil may have edges anywhere inside the box, so the middle cannot be left out.
  if (stencil.patch.picture || inner.empty()) return AddQuad(outer, {}, to_pixels, shade);
  // Two strips take the full width and the other two only the height between them, so none overlap
  // and a translucent rim is not blended twice.
  for (const Rect side :
       {Rect{outer.min, {outer.max.x, inner.min.y}}, Rect{{outer.min.x, inner.max.y}, outer.max},
        Rect{{outer.min.x, inner.min.y}, {inner.min.x, inner.max.y}},
        Rect{{inner.max.x, inner.min.y}, {outer.max.x, inner.max.y}}})
    AddQuad(side, {}, to_pixels, shade);
}

void Painter::DrawSlices(const Patch& patch, Rect area, const Transform& to_pixels, uint32_t color) {
  if (!patch.picture) return AddQuad(area, {}, to_pixels, color);
  for (int row = 0; row < 3; ++row) {
    const Stretch y(patch.y, row, area.min.y, area.max.y);
    for (int column = 0; column < 3 && !y.empty(); ++column)
      if (const Stretch x(patch.x, column, area.min.x, area.max.x); !x.empty())
        AddQuad({{x.from, y.from}, {x.to, y.to}}, {{x.uv_from, y.uv_from}, {x.uv_to, y.uv_to}}, to_pixels,
                color);
  }
}

void Painter::DropWhatIsCovered(Rect opaque_bounds) {
  // An edge less than half a pixel short still covers the outermost pixels' centres.
  if (!opaque_bounds.Grown(0.49f).Contains(Rect{{}, list_.size})) return;
  // The next page waits behind this one.
  for (const Batch& batch : list_.batches)
    if (batch.picture) PictureCache::Get().Expect(*batch.picture);
  list_.Clear();
}

void Painter::UseMaterial(const Material& material) {
  effect_.reset();
  material_rim_.reset();
  material_picture_ = {};
  material_tint_ = {};
  const float grey = 1 - Clamp01(Property(material.floats, "_Saturation", 1.f));
  // Without an effect, plain graphics can share batches and be drawn opaque. Ripple is applied by
  // EndLayer instead.
  if (material.shader == Shader::Ripple || (material.shader == Shader::Plain && grey == 0)) return;
  if (material.shader != Shader::Plain) material_tint_ = Property(material.colors, "_Color", Color());
  if (material.shader == Shader::Outline) {
    material_rim_ = {Property(material.colors, "_OutlineColor", Color::Hex(0xffd45e)),
                     Property(material.floats, "_OutlineWidth", 8.f)};
    return;
  }
  const Vec2 size = subject.rect.size();
  // The inverse takes target pixels to 0 to 1 across the node: with a rectangle at (10, 20) of 100
  // by 50 and no other transform, pixel (60, 45) becomes (0.5, 0.5).
  Effect effect{material.shader, ShaderValues(material, size), nullptr,
                (subject.to_pixels * Transform{{size.x, 0}, {0, size.y}, subject.rect.min}).Inverse(), grey};
  if (material.shader == Shader::Scratch) {
    material_picture_ = Property(material.pictures, "_MaskTex", Picture());
    // The effect keeps a bare pointer, so the mask picture must stay alive until Finish takes a
    // share in it.
    effect.picture = Property(material.pictures, "_Mask", Picture()).source().get();
    if (!effect.picture) return;
  }
  effect_ = effect;
}

void Painter::MaskBy(const Patch& patch) {
  const Transform& to_pixels = subject.to_pixels;
  if (patch.box.empty() || patch.sweep == 0 || IsFlat(to_pixels)) {
    // A mask with no area hides everything under it.
    scope.clip = {};
    return;
  }
  const bool plain = IsRectangle(patch) && IsUpright(to_pixels) && IsSolid(patch);
  // An upright solid rectangle is wholly expressed by the clip. Other masks need a stencil, and
  // their clip is a pixel wider for the soft edge.
  scope.clip = scope.clip.Clipped(OnPixels(to_pixels.Bounds(patch.box).Grown(plain ? 0 : 1)));
  if (plain) return;
  // Cuts off masks left by scopes since put back: with 1 in force and 3 stored, two go and the new
  // one becomes the second. Batches already opened hold their own copies.
  masks_.resize(scope.masks++);
  masks_.push_back(StencilOf(patch, to_pixels, !IsSolid(patch)));
}

void Painter::EndLayer(const Material& effect) {
  UseMaterial({});
  to_layer_ = false;
  // With nothing drawn into the layer, there is nothing to pass through the effect.
  if (list_.batches.empty() || !list_.batches.back().to_layer) return;
  // The layer is drawn back over the whole target, free of any node's clip, tint or masks.
  scope = {.clip{{}, list_.size}};
  effect_ = {effect.shader,
             ShaderValues(effect, list_.size),
             nullptr,
             {{1 / list_.size.x, 0}, {0, 1 / list_.size.y}}};
  DrawQuad(nullptr, kWholePicture, scope.clip, {}, {});
}

void Painter::Finish() {
  std::vector<PictureSource*> used;
  const auto use = [&](PictureSource* picture) {
    if (picture && (used.empty() || used.back() != picture) && std::ranges::find(used, picture) == used.end())
      used.push_back(picture);
  };
  for (const Batch& batch : list_.batches) use(batch.picture);
  for (const Stencil& stencil : list_.stencils) use(stencil.patch.picture);
  for (const Effect& effect : list_.effects) use(effect.picture);
  for (PictureSource* picture : used) {
    PictureCache::Get().Need(*picture);
    // Batches, stencils and effects hold bare pointers, so this share keeps each picture alive as
    // long as the list does.
    list_.pictures.push_back(picture->shared_from_this());
    // A glyph sheet only gains glyphs, in room that no quad drew from, so its new ones change a frame only by
    // the quads that show them. Those rendered ahead for words off screen leave the frame as it was.
    if (!picture->glyph_sheet) list_.picture_revisions += picture->revision;
  }
}

// Makes the list's last batch one of this kind, adding it only if the last is not alike already.
void Painter::Open(Batch batch, const Stencil* own) {
  // Compared only with the last effect, so graphics drawn in a row with equal effects share one
  // entry and can share a batch.
  if (effect_ && (list_.effects.empty() || list_.effects.back() != *effect_))
    list_.effects.push_back(*effect_);
  batch.effect = effect_ ? static_cast<int>(list_.effects.size()) - 1 : -1;
  batch.clip = scope.clip;
  batch.to_layer = to_layer_;
  const auto masks = std::span(masks_).first(scope.masks);
  // A patch with a stencil of its own always gets a new batch, because stencils apply to a batch
  // as a whole.
  if (!own && !list_.batches.empty()) {
    const Batch& last = list_.batches.back();
    if (last.picture == batch.picture && last.effect == batch.effect && last.opaque == batch.opaque &&
        last.tiled == batch.tiled && last.to_layer == batch.to_layer && last.clip == batch.clip &&
        std::ranges::equal(list_.StencilsOf(last), masks))
      return;
  }
  batch.first_quad = static_cast<int>(list_.vertices.size() / 4);
  batch.first_stencil = static_cast<int>(list_.stencils.size());
  list_.stencils.insert(list_.stencils.end(), masks.begin(), masks.end());
  if (own) list_.stencils.push_back(*own);
  batch.stencil_count = static_cast<int>(list_.stencils.size()) - batch.first_stencil;
  list_.batches.push_back(batch);
}

// Adds to the last batch, so Open must have been called first. Each quad is four vertices, going
// round from the minimum corner.
void Painter::AddQuad(Rect rect, Rect uv, const Transform& to_pixels, uint32_t color) {
  const Vertex corners[] = {{to_pixels(rect.min), uv.min, color},
                            {to_pixels({rect.max.x, rect.min.y}), {uv.max.x, uv.min.y}, color},
                            {to_pixels(rect.max), uv.max, color},
                            {to_pixels({rect.min.x, rect.max.y}), {uv.min.x, uv.max.y}, color}};
  list_.vertices.insert(list_.vertices.end(), std::begin(corners), std::end(corners));
  ++list_.batches.back().quad_count;
}

uint32_t Painter::Shade(Color color) const {
  // Written so that a NaN counts as 0.
  const auto unit = [](float value) { return value > 0 ? std::min(value, 1.f) : 0.f; };
  const Color tint = scope.tint * material_tint_;
  const float alpha = unit(color.a) * unit(tint.a) * 255;
  const auto byte = [&](float own, float tinted) {
    return static_cast<uint32_t>(unit(own) * unit(tinted) * alpha + 0.5f);
  };
  // Premultiplied, with red in the lowest byte and alpha in the highest: pure red at alpha 0.5,
  // untinted, gives 0x80000080.
  return byte(color.r, tint.r) | byte(color.g, tint.g) << 8 | byte(color.b, tint.b) << 16 | byte(1, 1) << 24;
}

}  // namespace sixkeys
