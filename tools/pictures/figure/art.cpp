/*
 * Reads pieces of a figure from SVG elements and writes them out again as plain paths in chosen
 * paints. ReadArt turns each element into a Shape whose paints may still be names such as "$main".
 * Warped can bend the outlines before drawing. Canvas::Draw resolves the names against the
 * caller's Paints and appends to svg, so the order of shapes is the order in which they cover each
 * other.
 */
#include "pictures/figure/art.h"

#include "pictures/support.h"

namespace pictures {
namespace {

constexpr auto kInk = "#523842";
constexpr auto kShade = "#7a3d66";
constexpr auto kShadeOpacity = ".15";

Path OutlineOf(const Element& element) {
  if (element.tag == "path") return Path::Parse(element.Get("d"));
  const auto number = [&](const char* name) { return ToNumber(element.Get(name)); };
  if (element.tag == "circle") return Path::Ellipse({number("cx"), number("cy")}, {number("r"), number("r")});
  if (element.tag == "ellipse")
    return Path::Ellipse({number("cx"), number("cy")}, {number("rx"), number("ry")});
  Fail("a piece of a figure holds paths, circles and ellipses, not <{}>", element.tag);
}

// Classes choose the usual paints and an attribute of the element overrides them. With neither, a
// shape is filled with "$main" and outlined with "$ink"; "line" drops the fill, "flat" the
// outline, and "shade" is a faint fill alone.
Shape ReadShape(const Element& element) {
  const auto get = [&](const char* name, std::string usual) {
    return element.attributes.contains(name) ? element.Get(name) : usual;
  };
  const bool line = element.HasClass("line"), shade = element.HasClass("shade");
  Shape shape{.path = OutlineOf(element),
              .fill = get("fill", line    ? "none"
                                  : shade ? kShade
                                          : "$main"),
              .stroke = get("stroke", shade || element.HasClass("flat") ? "none" : "$ink"),
              .opacity = get("opacity", shade ? kShadeOpacity : ""),
              .width = ToNumber(get("stroke-width", line ? "2.4" : fmt::to_string(kLineWidth))),
              .base = element.HasClass("base"),
              .clipped = element.HasClass("clip"),
              .tube = element.HasClass("tube"),
              .iris = element.HasClass("iris"),
              .glint = element.HasClass("glint")};
  // The order matters for a shape with both classes: "both" mirrors the outline that "half" has
  // completed.
  if (element.HasClass("half")) shape.path = shape.path.Symmetrical();
  if (element.HasClass("both")) shape.path.Add(shape.path.Mirrored());
  return shape;
}

// The view returned points into the paint text, the map or a constant, so use it while the shape
// and paints still live. Paints are asked first, so a caller's own "ink" replaces the usual one.
std::string_view Resolve(const std::string& paint, const Paints& paints) {
  if (!paint.starts_with('$')) return paint;
  if (const auto found = paints.find(std::string_view(paint).substr(1)); found != paints.end())
    return found->second;
  if (paint == "$ink") return kInk;
  Fail("unknown paint '{}'", paint);
}

}  // namespace

Art ReadArt(const Element& group) {
  Art art;
  // Children without a tag are passed over, as OutlineOf would fail on them.
  for (const Element& child : group.children)
    if (!child.tag.empty()) art.push_back(ReadShape(child));
  return art;
}

Art Warped(Art art, const Warp& warp) {
  for (Shape& shape : art) shape.path = shape.path.Warped(warp);
  return art;
}

// One colour gives three paints: "hair" also defines "hair_dark" and "hair_light", which pieces
// may then name with a '$'.
void AddPaint(Paints& paints, const std::string& name, Colour colour) {
  paints[name] = colour.Hex();
  paints[name + "_dark"] = colour.Shaded().Hex();
  paints[name + "_light"] = colour.Lit().Hex();
}

// Neighbouring clipped shapes share one group, cut to the bases drawn before it opened. A base
// that comes later does not widen a group already open, so bases must stand before the shapes that
// they clip.
void Canvas::Draw(const Art& art, const Paints& paints) {
  Path bases;
  bool clipping = false;
  for (const Shape& shape : art) {
    if (shape.clipped != clipping) shape.clipped ? BeginClip(bases) : EndGroup();
    clipping = shape.clipped;
    if (shape.base) bases.Add(shape.path);
    Draw(shape, paints);
  }
  // Art that ends on a clipped shape would otherwise leave its group open around whatever is drawn
  // next.
  if (clipping) EndGroup();
}

void Canvas::Draw(const Shape& shape, const Paints& paints) {
  const std::string_view fill = Resolve(shape.fill, paints), stroke = Resolve(shape.stroke, paints);
  if (!shape.tube) return Emit(shape.path, fill, stroke, shape.width, shape.opacity);
  // A tube is its line drawn twice: a wider one in the stroke paint, then the fill paint on top.
  // The extra 1.5 line widths leave 0.75 showing along each side.
  Emit(shape.path, "none", stroke, shape.width + 1.5 * kLineWidth, shape.opacity);
  Emit(shape.path, "none", fill, shape.width, shape.opacity);
}

void Canvas::Fill(const Path& path, const std::string& paint) { Emit(path, paint, "none", 0, ""); }

void Canvas::Stroke(const Path& path, double width, double opacity) {
  // Full opacity is passed as empty text, for which Emit writes no opacity attributes.
  Emit(path, "none", kInk, width, opacity < 1 ? fmt::to_string(opacity) : "");
}

void Canvas::Shade(const Path& path) { Emit(path, kShade, "none", 0, kShadeOpacity); }

void Canvas::BeginClip(const Path& path) {
  // The id is made once and used twice, to name the clip and to refer to it. The group stays open,
  // so each call needs an EndGroup.
  svg += fmt::format(R"svg(<clipPath id="{0}"><path d="{1}"/></clipPath><g clip-path="url(#{0})">)svg",
                     NewId(), path.Data());
}

// Fill and stroke opacity are used because `opacity` costs the rasteriser a whole layer for each shape.
void Canvas::Emit(const Path& path, std::string_view fill, std::string_view stroke, double width,
                  std::string_view opacity) {
  const auto out = std::back_inserter(svg);
  svg.append("<path d=\"").append(path.Data()).append("\" fill=\"").append(fill).append("\"");
  if (stroke != "none") fmt::format_to(out, R"( stroke="{}" stroke-width="{}")", stroke, float(width));
  if (!opacity.empty()) fmt::format_to(out, R"( fill-opacity="{0}" stroke-opacity="{0}")", opacity);
  svg += "/>\n";
}

}  // namespace pictures
