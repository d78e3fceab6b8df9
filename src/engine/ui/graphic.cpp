#include "engine/ui/graphic.h"

#include <unordered_map>

#include "engine/render/painter.h"
#include "engine/ui/text.h"

namespace sixkeys {
namespace {

// One factor for all borders, so that round corners stay round. They shrink where they would meet; a picture
// that is sliced one way only keeps the proportions of its ends.
float BorderScale(Vec2 borders, Vec2 native, Vec2 size) {
  float scale = borders.y <= 0 ? size.y / native.y : borders.x <= 0 ? size.x / native.x : 1;
  for (const int axis : {0, 1})
    if (borders[axis] > 0) scale = std::min(scale, size[axis] / borders[axis]);
  return scale;
}

void NineSlice(Patch& patch, Vec2 native) {
  const Rect box = patch.box;
  const Vec2 low = patch.picture->border_min, high = patch.picture->border_max;
  const float scale = BorderScale(low + high, native, box.size());
  const Vec2 from = box.min + low * scale, to = box.max - high * scale;
  patch.x = {{box.min.x, from.x, std::max(from.x, to.x), box.max.x},
             {0, low.x / native.x, 1 - high.x / native.x, 1}};
  patch.y = {{box.min.y, from.y, std::max(from.y, to.y), box.max.y},
             {1, 1 - low.y / native.y, high.y / native.y, 0}};
}

// Shows the part `uv` of the picture, whose v runs downwards, over the whole box.
void Spread(Patch& patch, Rect uv) {
  patch.x = Slices::Even(patch.box.min.x, patch.box.max.x, uv.min.x, uv.max.x);
  patch.y = Slices::Even(patch.box.min.y, patch.box.max.y, uv.max.y, uv.min.y);
}

// How far along each axis, from 0 to 1, the spare room goes before the picture: from the left, and from the
// top.
Vec2 Lean(Align align) {
  const int place = static_cast<int>(align);
  return {place % 3 / 2.f, place / 3 / 2.f};
}

// Where a point of the box falls in the picture along the slices, from 0 to 1 as uv counts; none off them.
std::optional<float> PictureShare(const Slices& slices, float at) {
  if (!(at >= slices.at[0] && at <= slices.at[3])) return std::nullopt;
  int slice = 0;
  while (slice < 2 && at > slices.at[slice + 1]) ++slice;
  const float span = slices.at[slice + 1] - slices.at[slice];
  const float along = span > 0 ? (at - slices.at[slice]) / span : 0;
  return slices.uv[slice] + along * (slices.uv[slice + 1] - slices.uv[slice]);
}

void Fit(Patch& patch, ImageFit fit, Align align, Vec2 native) {
  const Vec2 size = patch.box.size(), times{size.x / native.x, size.y / native.y}, lean = Lean(align);
  switch (fit) {
    case ImageFit::Stretch:
      return NineSlice(patch, native);
    case ImageFit::Contain: {
      const Vec2 shown = native * std::min(times.x, times.y), spare = size - shown;
      const Vec2 low{patch.box.min.x + spare.x * lean.x, patch.box.min.y + spare.y * (1 - lean.y)};
      patch.box = {low, low + shown};
      return Spread(patch, {{0, 0}, {1, 1}});
    }
    case ImageFit::Cover: {
      const Vec2 part = times / std::max(times.x, times.y), low{(1 - part.x) * lean.x, (1 - part.y) * lean.y};
      return Spread(patch, {low, low + part});
    }
    case ImageFit::Tile:
      patch.tiled = true;
      return Spread(patch, {{0, 0}, times});
  }
}

void Fill(Patch& patch, FillFrom from, float fill) {
  if (fill >= 1) return;
  const Vec2 empty = patch.box.size() * (1 - fill);
  if (from == FillFrom::Left) patch.box.max.x -= empty.x;
  if (from == FillFrom::Right) patch.box.min.x += empty.x;
  if (from == FillFrom::Bottom) patch.box.max.y -= empty.y;
  if (from == FillFrom::Top) patch.box.min.y += empty.y;
  if (from == FillFrom::Clockwise) patch.sweep = fill;
  if (from == FillFrom::Anticlockwise) patch.sweep = -fill;
}

}  // namespace

void Image::SetNativeSize() {
  if (picture) node()->SetSize(picture.size());
}

float Image::Hides(Rect area, const Transform& to_world) const {
  // A file's pixels are read once, not at each look: a hint's hand is asked about again and again.
  static std::unordered_map<std::string, std::shared_ptr<const Bitmap>> files_read;
  std::shared_ptr<const Bitmap> pixels;
  if (picture && picture.path().empty()) {
    pixels = picture.Read();
  } else if (picture) {
    std::shared_ptr<const Bitmap>& read = files_read[picture.path()];
    if (!read) read = picture.Read();
    pixels = read;
  }
  const Rect box = node()->rect();
  if (!pixels || pixels->empty() || box.size().x <= 0 || box.size().y <= 0) return 0;
  // The picture's pixels are looked up where the painter puts them: fitted, sliced or tiled.
  const Patch patch = PatchIn(box);
  const Transform to_here = node()->world_transform().Inverse() * to_world;
  constexpr int kSamples = 10;  // Across the area, and up it.
  int hidden = 0;
  for (int across = 0; across < kSamples; ++across) {
    for (int up = 0; up < kSamples; ++up) {
      const Vec2 in_area{(across + 0.5f) / kSamples * area.size().x, (up + 0.5f) / kSamples * area.size().y};
      const Vec2 at = to_here(area.min + in_area);
      if (!patch.box.Contains(at)) continue;
      const std::optional<float> u = PictureShare(patch.x, at.x), v = PictureShare(patch.y, at.y);
      if (!u || !v) continue;
      float x = *u, y = 1 - *v;
      if (patch.tiled) x -= std::floor(x), y -= std::floor(y);
      if (!(x >= 0 && x < 1 && y >= 0 && y < 1)) continue;
      hidden +=
          pixels->At(static_cast<int>(x * pixels->width), static_cast<int>(y * pixels->height)).a > 0.5f;
    }
  }
  return static_cast<float>(hidden) / (kSamples * kSamples);
}

float Image::Hides(const Text& text) const {
  const List<Rect> lines = text.BoxesOf(0, text.text().size());
  float hidden = 0;
  for (const Rect& line : lines) hidden += Hides(line, text.node()->world_transform());
  return lines.empty() ? 0 : hidden / lines.size();
}

Patch Image::PatchIn(Rect rect) const {
  Patch patch{.box = rect, .radius = corner_radius, .picture = picture.source().get()};
  if (picture) {
    const Vec2 native = picture.size();
    if (rect.empty() || native.x <= 0 || native.y <= 0) return {};
    Fit(patch, fit, align, native);
  }
  Fill(patch, fill_from, fill());
  return patch;
}

void Image::Paint(Painter& painter) const { painter.DrawPatch(PatchIn(painter.subject.rect), color); }

std::optional<Vec2> Image::NaturalSize() const {
  return picture ? std::optional(picture.size()) : std::nullopt;
}

float Image::PreferredSize(int axis) const {
  if (!picture) return -1;
  const Vec2 borders = picture.source()->border_min + picture.source()->border_max;
  return fit == ImageFit::Stretch && borders[axis] > 0 ? borders[axis] : picture.size()[axis];
}

void Line::Paint(Painter& painter) const {
  for (int i = 1; i < points.count(); ++i) {
    const Vec2 from = points[i - 1], along = (points[i] - from).Normalized();
    const Rect box{Vec2(width, width) / -2, {Distance(from, points[i]) + width / 2, width / 2}};
    painter.DrawPatch({.box = box, .radius = width / 2}, color, {along, {-along.y, along.x}, from});
  }
}

COMPONENT(Graphic, Component);
COMPONENT(Image, Graphic);
COMPONENT(Line, Graphic);
COMPONENT(Outline, Component);
COMPONENT(AlphaGroup, Component);
COMPONENT(RectMask, Component);
COMPONENT(PictureMask, Component);

}  // namespace sixkeys
