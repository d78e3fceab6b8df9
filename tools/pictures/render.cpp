/*
 * Draws a tree of drawings with cairo and packs the pixels as WebP. Render() sizes the surface and
 * calls Draw(), which paints a drawing's own content and then its layers, each of which may come
 * back to Draw(). A layer with effects goes by way of a separate surface, whose pixels are blurred
 * and recoloured in memory before it is laid on the target. Pixels stay premultiplied throughout
 * the drawing, and only EncodeWebp() converts them.
 */
#include "pictures/render.h"

#include <librsvg/rsvg.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "pictures/support.h"

namespace pictures {
namespace {

// Premultiplied, in cairo's byte order.
struct Pixel {
  // Cairo keeps a pixel as one 32-bit number with alpha at the top, so on a little-endian machine
  // blue comes first in memory.
  uint8_t b, g, r, a;
};

int Width(const Surface& surface) { return cairo_image_surface_get_width(surface.get()); }
int Height(const Surface& surface) { return cairo_image_surface_get_height(surface.get()); }

// The flush completes cairo's pending drawing before the memory is touched. A row of this format
// has no padding, so the whole image is one run of pixels. Whoever changes them must mark the
// surface dirty before cairo uses it again.
std::span<Pixel> Pixels(const Surface& surface) {
  cairo_surface_flush(surface.get());
  return {reinterpret_cast<Pixel*>(cairo_image_surface_get_data(surface.get())),
          size_t(Width(surface)) * Height(surface)};
}

// Averages a window that slides along a row (step 1) or a column (step of one row), so the cost
// does not grow with the radius.
void BlurLine(Pixel* first, int count, int step, int radius) {
  std::vector<Pixel> line(count + 2 * radius + 1);
  // Works from a copy, as the results overwrite the source. The ends are repeated: with radius 1,
  // the pixels a b c become a a b c c c, where the last one is there only for the final slide of
  // the window.
  for (int i = 0; i < line.size(); ++i) line[i] = first[std::clamp(i - radius, 0, count - 1) * step];
  const int window = 2 * radius + 1;
  // Slightly more than the exact share, so that rounding does not turn a full 255 into 254 when
  // the product is cut to an integer. 255 * 1.0001 is still cut to 255.
  const float share = 1.0001f / window;
  for (const auto channel : {&Pixel::b, &Pixel::g, &Pixel::r, &Pixel::a}) {
    int sum = 0;
    for (int i = 0; i < window; ++i) sum += line[i].*channel;
    for (int i = 0; i < count; ++i) {
      first[i * step].*channel = sum * share;
      sum += line[i + window].*channel - line[i].*channel;
    }
  }
}

void Blur(const Surface& surface, int radius) {
  Pixel* const pixels = Pixels(surface).data();
  const int width = Width(surface), height = Height(surface);
  // A second pass turns the flat box average into a slope that falls off towards its ends, which
  // looks smoother.
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < height; ++y) BlurLine(pixels + y * width, width, 1, radius);
    for (int x = 0; x < width; ++x) BlurLine(pixels + x, height, width, radius);
  }
}

void Recolour(const Surface& surface, const Effects& effects) {
  // A silhouette's colour wins over a tint.
  const Colour by = effects.silhouette.value_or(effects.tint.value_or(Colour{}));
  for (Pixel& p : Pixels(surface)) {
    if (p.a == 0) continue;
    // The weights add up to 256, so white stays at 255 and no grey exceeds its alpha.
    if (effects.grey) p.r = p.g = p.b = (p.r * 77 + p.g * 150 + p.b * 29) >> 8;
    // Colour equal to alpha is premultiplied white, which the next line turns into the
    // silhouette's colour at the same opacity.
    if (effects.silhouette) p.r = p.g = p.b = p.a;
    p = {uint8_t(p.b * by.b), uint8_t(p.g * by.g), uint8_t(p.r * by.r), p.a};
  }
}

void Rasterise(cairo_t* cr, const Drawing& drawing) {
  GError* error = nullptr;
  const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(drawing.svg.data()), drawing.svg.size(),
                                &error),
      g_object_unref);
  const RsvgRectangle viewport{0, 0, drawing.size.x, drawing.size.y};
  if (handle && rsvg_handle_render_document(handle.get(), cr, &viewport, &error)) return;
  // The message belongs to the error, so it is copied before that is freed.
  const std::string message = error->message;
  g_error_free(error);
  Fail("{}", message);
}

// A plain search of the text: a needless match costs only the detour through a second surface. The
// space before "opacity=" keeps fill-opacity and the like from matching.
bool NeedsLayers(const std::string& svg) {
  return std::ranges::any_of(
      std::array{" opacity=", "opacity:", "mask", "filter", "blend", "objectBoundingBox"},
      [&](const char* sign) { return svg.find(sign) != svg.npos; });
}

// librsvg sizes its layers wrongly when mirrored or rotated, so what shows of such an SVG is drawn upright
// first.
void DrawSvg(cairo_t* cr, const Drawing& drawing) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if ((m.xx > 0 && m.yy > 0 && m.xy == 0) || !NeedsLayers(drawing.svg)) return Rasterise(cr, drawing);
  double left, top, right, bottom;
  // In the drawing's own units, so only the part that can show is drawn upright.
  cairo_clip_extents(cr, &left, &top, &right, &bottom);
  // Half as many pixels again as the target has, since turning the image resamples it and would
  // blur it otherwise.
  const double scale = 1.5 * std::hypot(m.xx, m.yx);
  // The sizes are cut to integers, and the extra pixel covers the fraction lost.
  const Surface upright = NewSurface((right - left) * scale + 1, (bottom - top) * scale + 1);
  const Context on_upright = NewContext(upright);
  cairo_scale(on_upright.get(), scale, scale);
  cairo_translate(on_upright.get(), -left, -top);
  Rasterise(on_upright.get(), drawing);
  cairo_save(cr);
  cairo_translate(cr, left, top);
  cairo_scale(cr, 1 / scale, 1 / scale);
  cairo_set_source_surface(cr, upright.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  // Repeats the edge pixels, which would otherwise blend with transparency and leave a faint rim.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
}

void DrawPng(cairo_t* cr, const Drawing& drawing) {
  std::string_view rest = drawing.png;
  // Cairo asks for the file piece by piece, and the view shrinks from the front as it does. A file
  // that ends too early gives a read error, which shows in the surface's status.
  const auto read = [](void* source, unsigned char* into, unsigned count) {
    auto& bytes = *static_cast<std::string_view*>(source);
    if (bytes.size() < count) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(into, bytes.data(), count);
    bytes.remove_prefix(count);
    return CAIRO_STATUS_SUCCESS;
  };
  const Surface image(cairo_image_surface_create_from_png_stream(read, &rest), cairo_surface_destroy);
  if (cairo_surface_status(image.get())) Fail("the PNG file is damaged");
  cairo_set_source_surface(cr, image.get(), 0, 0);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
}

void TraceEdge(cairo_t* cr, const Drawing& drawing) {
  const auto [width, height] = drawing.size;
  // At most half the shorter side: a 40 by 20 drawing with a corner radius of 30 gets 10. Cairo
  // joins the four arcs with straight lines.
  const double radius = std::min({drawing.corner_radius, width / 2, height / 2});
  constexpr double kQuarter = std::numbers::pi / 2;
  cairo_new_path(cr);
  cairo_arc(cr, width - radius, height - radius, radius, 0, kQuarter);
  cairo_arc(cr, radius, height - radius, radius, kQuarter, 2 * kQuarter);
  cairo_arc(cr, radius, radius, radius, 2 * kQuarter, 3 * kQuarter);
  cairo_arc(cr, width - radius, radius, radius, 3 * kQuarter, 4 * kQuarter);
  cairo_close_path(cr);
}

void SetColour(cairo_t* cr, Colour colour) { cairo_set_source_rgb(cr, colour.r, colour.g, colour.b); }

void Draw(cairo_t* cr, const Drawing& drawing, const Transform& transform = {});

// The layer is drawn on a sheet of its own, where its pixels can be changed. What will be blurred needs few
// of them.
void DrawWithEffects(cairo_t* cr, const Layer& layer) {
  cairo_matrix_t to_pixels;
  cairo_get_matrix(cr, &to_pixels);
  const double blur = layer.effects.blur * std::hypot(to_pixels.xx, to_pixels.yx);
  // A blur of 12 pixels gives 6, held to 4: the sheet has a quarter of the width and height, and
  // is blurred with radius 3. Below 4 pixels the sheet keeps full size.
  const int shrink = std::clamp(int(blur / 2), 1, 4);
  cairo_surface_t* const target = cairo_get_target(cr);
  // Rounded up, so that the sheet covers the target to its last pixel: 101 pixels at a shrink of 4
  // need 26.
  const Surface sheet = NewSurface((cairo_image_surface_get_width(target) + shrink - 1) / shrink,
                                   (cairo_image_surface_get_height(target) + shrink - 1) / shrink);
  const Context on_sheet = NewContext(sheet);
  cairo_scale(on_sheet.get(), 1. / shrink, 1. / shrink);
  cairo_transform(on_sheet.get(), &to_pixels);
  Draw(on_sheet.get(), *layer.drawing, layer.transform);
  if (blur >= 0.5) Blur(sheet, std::lround(blur / shrink));
  Recolour(sheet, layer.effects);
  // Blur() and Recolour() write behind cairo's back, so it must be told before it reads the sheet.
  cairo_surface_mark_dirty(sheet.get());

  cairo_save(cr);
  // The sheet is already laid out in the target's pixels, so the current transform must not apply
  // twice. The clip stays in force.
  cairo_identity_matrix(cr);
  cairo_scale(cr, shrink, shrink);
  cairo_set_source_surface(cr, sheet.get(), 0, 0);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  // Fades the finished sheet as a whole, so overlapping parts of the layer do not show through one
  // another.
  cairo_paint_with_alpha(cr, layer.effects.opacity);
  cairo_restore(cr);
}

void DrawLayer(cairo_t* cr, const Layer& layer) {
  const Effects& e = layer.effects;
  if (e.opacity < 1 || e.blur > 0 || e.grey || e.tint || e.silhouette)
    DrawWithEffects(cr, layer);
  else
    Draw(cr, *layer.drawing, layer.transform);
}

void Draw(cairo_t* cr, const Drawing& drawing, const Transform& t) {
  cairo_save(cr);
  const cairo_matrix_t matrix{t.xx, t.yx, t.xy, t.yy, t.x0, t.y0};
  cairo_transform(cr, &matrix);
  // The clip holds for everything below, layers included, until the restore.
  if (drawing.clipped) {
    TraceEdge(cr, drawing);
    cairo_clip(cr);
  }
  if (drawing.paper) {
    SetColour(cr, *drawing.paper);
    cairo_paint(cr);
  }
  if (!drawing.svg.empty()) DrawSvg(cr, drawing);
  if (!drawing.png.empty()) DrawPng(cr, drawing);
  for (const Layer& layer : drawing.layers) DrawLayer(cr, layer);
  if (drawing.border > 0) {
    TraceEdge(cr, drawing);
    SetColour(cr, drawing.border_colour);
    // The line runs along the middle of the edge, and the clip cuts off its outer half, so a
    // clipped drawing shows a border of the width asked for.
    cairo_set_line_width(cr, 2 * drawing.border);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

std::vector<Pixel> Unpremultiplied(std::span<Pixel> source) {
  std::vector<Pixel> pixels(source.begin(), source.end());
  for (Pixel& p : pixels)
    if (p.a != 0 && p.a != 255)
      for (uint8_t* channel : {&p.b, &p.g, &p.r}) *channel = std::min(255, (*channel * 255 + p.a / 2) / p.a);
  return pixels;
}

}  // namespace

Surface NewSurface(int width, int height) {
  return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy};
}

Context NewContext(const Surface& surface) { return {cairo_create(surface.get()), cairo_destroy}; }

Surface Render(const Drawing& drawing, double scale) {
  const int width = std::max(1L, std::lround(drawing.size.x * scale));
  const int height = std::max(1L, std::lround(drawing.size.y * scale));
  Surface surface = NewSurface(width, height);
  const Context cr = NewContext(surface);
  // Scales by the rounded size, so the drawing fills the surface exactly: 10.4 units at scale 1
  // are fitted into 10 pixels. The drawing's size must not be zero.
  Draw(cr.get(), drawing, Transform::Scale(width / drawing.size.x, height / drawing.size.y));
  // A cairo context keeps its first error and ignores later calls, so one check at the end is
  // enough.
  if (const auto status = cairo_status(cr.get())) Fail("cannot draw: {}", cairo_status_to_string(status));
  return surface;
}

std::string EncodeWebp(const Surface& surface) {
  // Small pictures are icons and nine-slices, whose flaws would be stretched across the screen.
  constexpr size_t kMostLosslessPixels = 120'000;
  // WebP stores colours that are not multiplied by alpha.
  const std::vector<Pixel> pixels = Unpremultiplied(Pixels(surface));
  WebPConfig config;
  WebPPicture picture;
  if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) Fail("libwebp is of another version");
  // 400 by 300 pixels are still lossless. Lossless encoding needs the picture kept as ARGB, as
  // converting it to YUV would already lose colour.
  config.lossless = picture.use_argb = pixels.size() <= kMostLosslessPixels;
  // For lossless files this number sets the effort spent on size, not the fidelity.
  config.quality = config.lossless ? 10 : 92;
  config.method = 0;
  config.alpha_filtering = 0;
  std::string file;
  picture.width = Width(surface);
  picture.height = Height(surface);
  picture.custom_ptr = &file;
  // Called with one chunk after another; returning 1 lets the encoder go on.
  picture.writer = [](const uint8_t* bytes, size_t count, const WebPPicture* from) {
    static_cast<std::string*>(from->custom_ptr)->append(reinterpret_cast<const char*>(bytes), count);
    return 1;
  };
  const bool encoded = WebPPictureImportBGRA(&picture, &pixels[0].b, picture.width * sizeof(Pixel)) &&
                       WebPEncode(&config, &picture);
  // Freed before the check, since Fail() does not return.
  WebPPictureFree(&picture);
  if (!encoded) Fail("cannot encode WebP (error {})", int(picture.error_code));
  return file;
}

}  // namespace pictures
