/*
 * Makes drawings from SVG text, PNG bytes or stacked layers, and gives each its key. FromSvg and
 * FromPng find the size in the source itself and hand over to Finish, as composed pictures do.
 * Finish hashes a description of what affects the pixels, then makes the drawing constant so that
 * the key stays true.
 */
#include "pictures/drawing.h"

#include "pictures/support.h"
#include "pictures/xml.h"

namespace pictures {
namespace {

size_t Hash(std::string_view bytes) { return std::hash<std::string_view>()(bytes); }

std::string Describe(const std::optional<Colour>& colour) { return colour ? colour->Hex() : "none"; }

// A child is described by its key, so a change deep in a stack alters each key above it. Its
// clipped flag is added here because Finish leaves that out of the child's own key. A new effect
// must be added here too.
std::string Describe(const Layer& layer) {
  const Transform& t = layer.transform;
  const Effects& e = layer.effects;
  return fmt::format("[{} {} {} {} {} {}]", layer.drawing->key,
                     fmt::join(std::array{t.xx, t.yx, t.xy, t.yy, t.x0, t.y0, e.opacity, e.blur}, " "),
                     e.grey, Describe(e.tint), Describe(e.silhouette), layer.drawing->clipped);
}

Point SizeOf(const Element& root) {
  const auto length = [&](const char* name) { return ToNumber(Replaced(root.Get(name), "px", "")); };
  if (!root.Get("width").empty()) return {length("width"), length("height")};
  const auto box = Split(root.Get("viewBox"), " ,");
  if (box.size() != 4) Fail("the svg element needs a width and a height");
  return {ToNumber(box[2]), ToNumber(box[3])};
}

}  // namespace

DrawingPtr Finish(Drawing drawing) {
  // Written as a negation so that a size that is not a number fails as well.
  if (!(drawing.size.x >= 1 && drawing.size.y >= 1)) Fail("a picture must be at least 1x1");
  std::string description = fmt::format("{} {} {} {} {} {} {} {}", drawing.size.x, drawing.size.y,
                                        Hash(drawing.svg), Hash(drawing.png), Describe(drawing.paper),
                                        drawing.corner_radius, drawing.border, drawing.border_colour.Hex());
  for (const Layer& layer : drawing.layers) description += Describe(layer);
  drawing.key = Hash(description);
  return std::make_shared<const Drawing>(std::move(drawing));
}

DrawingPtr FromSvg(std::string svg) {
  const Element root = ParseXmlRoot(svg);
  Drawing drawing{.size = SizeOf(root), .svg = std::move(svg)};
  const auto slice = Split(root.Get("data-slice"));
  if (!slice.empty() && slice.size() != 4) Fail("data-slice needs four numbers: left, bottom, right, top");
  // Without numbers the four sides keep their zeros.
  for (size_t side = 0; side < slice.size(); ++side) drawing.slice[side] = ToNumber(slice[side]);
  return Finish(std::move(drawing));
}

DrawingPtr FromPng(std::string png) {
  if (png.size() < 24 || png.substr(1, 3) != "PNG") Fail("not a PNG file");
  // Width and height are four bytes each, highest first, at 16 and 20, hence the minimum of 24.
  // Bytes 0, 0, 4, 96 give 4 * 256 + 96 = 1120.
  const auto header_number = [&](size_t at) {
    double number = 0;
    for (const unsigned char byte : png.substr(at, 4)) number = number * 256 + byte;
    return number;
  };
  return Finish({.size = {header_number(16), header_number(20)}, .png = png});
}

}  // namespace pictures
