/*
 * Decodes, encodes and scales pictures held as rows of four-byte RGBA pixels, top row first.
 * DecodeFile picks the path by the file's first bytes: WebP is scaled by its own decoder, a large
 * PNG may be halved while it is read, and other PNGs are decoded whole and then resized. Scaling
 * works on premultiplied colours, so Resized and DecodeShrunkPng convert back at the end. Failures
 * come back as an empty bitmap, string or optional.
 */
#include "engine/assets/bitmap.h"

#include <png.h>
#include <sys/mman.h>
#include <webp/decode.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <fstream>
#include <sstream>

namespace sixkeys {
namespace {

// Keeps a damaged header from asking for gigabytes.
constexpr unsigned kLongestSide = 16384;
// Halves no smaller than this are made the quick way, which drops an odd last row or column: only a small
// picture would miss it.
constexpr int kSmallSide = 256;

// Adding a half rounds to the nearest: 0.5 becomes 127.5, then 128.
uint8_t ToByte(float value) { return static_cast<uint8_t>(Clamp01(value) * 255 + 0.5f); }

bool Holds(const Bitmap& bitmap, int x, int y) {
  return x >= 0 && y >= 0 && x < bitmap.width && y < bitmap.height;
}

// Rows count from the top here, as they are stored, while At and Set take y from the bottom. The
// cast comes first so that the product is not worked out in int.
size_t Offset(const Bitmap& bitmap, int column, int row) {
  return (static_cast<size_t>(row) * bitmap.width + column) * 4;
}

// Being given fresh memory a small page at a time takes as long as decoding a picture into it.
std::vector<uint8_t> ClearBytes(size_t count) {
  constexpr size_t kLargePage = 2 << 20;
  std::vector<uint8_t> bytes;
  bytes.reserve(count);
  void* start = bytes.data();
  // The advice must fall between reserve and resize, because resize is what first touches the
  // memory. Align moves `start` up to a large page's edge and takes the loss off `room`: if 5 MiB
  // begin half a MiB before an edge, 4.5 MiB are left and 4 MiB are advised. A buffer without room
  // for one large page gets no advice.
  if (size_t room = count; std::align(kLargePage, kLargePage, start, room))
    madvise(start, room / kLargePage * kLargePage, MADV_HUGEPAGE);
  bytes.resize(count);
  return bytes;
}

const uint8_t* Bytes(std::string_view text) { return reinterpret_cast<const uint8_t*>(text.data()); }

bool IsSane(const png_image& image) { return image.width <= kLongestSide && image.height <= kLongestSide; }

void Unpremultiply(Bitmap& bitmap) {
  for (size_t at = 0; at < bitmap.pixels.size(); at += 4) {
    uint8_t* pixel = &bitmap.pixels[at];
    // Zero alpha would divide by zero, and full alpha changes nothing. In between, 64 at alpha 128
    // becomes (16320 + 64) / 128 = 128; the cap catches a colour that is larger than its alpha.
    if (pixel[3] == 0 || pixel[3] == 255) continue;
    for (int c = 0; c < 3; ++c) pixel[c] = std::min(255, (pixel[c] * 255 + pixel[3] / 2) / pixel[3]);
  }
}

// The two source pixels that a scaled pixel lies between, and the second one's share of 256.
struct Between {
  Between(int at, int size, int source_size) {
    // Lines up pixel centres, not corners. From 4 pixels to 2, pixel 0 falls at 0.5 * 4 / 2 - 0.5
    // = 0.5, halfway between source pixels 0 and 1, with a share of 128. The clamps here and on
    // `second` repeat the edge pixel where a place falls outside the source.
    const float place = std::max(0.f, (at + 0.5f) * source_size / size - 0.5f);
    first = static_cast<int>(place);
    second = std::min(first + 1, source_size - 1);
    share = static_cast<int>((place - first) * 256);
  }
  // The result is 256 times too large. Interpolated nests two of these, hence its shift by 16
  // bits, with 32768 added to round.
  int Mix(int a, int b) const { return a * (256 - share) + b * share; }
  int first, second, share;
};

// Needs at least one source pixel; Resized turns empty bitmaps away. Each result is mixed from at
// most four source pixels, so a strong reduction would skip some: Shrunk halves first for that
// reason.
Bitmap Interpolated(const Bitmap& source, int width, int height) {
  Bitmap scaled(width, height);
  std::vector<Between> columns;
  for (int x = 0; x < width; ++x) columns.emplace_back(x, width, source.width);
  uint8_t* out = scaled.pixels.data();
  for (int y = 0; y < height; ++y) {
    const Between row(y, height, source.height);
    const uint8_t* above = &source.pixels[Offset(source, 0, row.first)];
    const uint8_t* below = &source.pixels[Offset(source, 0, row.second)];
    for (const Between& column : columns)
      for (int c = 0, a = column.first * 4, b = column.second * 4; c < 4; ++c, ++a, ++b)
        *out++ = (row.Mix(column.Mix(above[a], above[b]), column.Mix(below[a], below[b])) + 32768) >> 16;
  }
  return scaled;
}

std::pair<int, int> Limited(int width, int height, std::optional<Vec2> at_most) {
  if (!at_most) return {width, height};
  // Each side is capped on its own, so the proportions may change: 400 by 300 within 200 by 300
  // becomes 200 by 300. A fraction rounds up, 99.5 to 100.
  return {std::min<float>(width, std::ceil(at_most->x)), std::min<float>(height, std::ceil(at_most->y))};
}

Bitmap DecodeWebp(std::string_view bytes, std::optional<Vec2> at_most) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config) ||
      WebPGetFeatures(Bytes(bytes), bytes.size(), &config.input) != VP8_STATUS_OK)
    return {};
  const auto [width, height] = Limited(config.input.width, config.input.height, at_most);
  Bitmap bitmap(width, height);
  config.options.use_scaling = width != config.input.width || height != config.input.height;
  config.options.scaled_width = width;
  config.options.scaled_height = height;
  config.output.colorspace = MODE_RGBA;
  // The decoder writes straight into the bitmap's own pixels, so the bitmap must already have the
  // scaled size, and the stride and byte count below must match it.
  config.output.is_external_memory = 1;
  config.output.u.RGBA = {bitmap.pixels.data(), width * 4, bitmap.pixels.size()};
  if (WebPDecode(Bytes(bytes), bytes.size(), &config) != VP8_STATUS_OK) return {};
  return bitmap;
}

// The count is in bytes, not pixels. 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
void PremultiplyBytes(uint8_t* pixel, size_t count) {
  for (uint8_t* end = pixel + count; pixel < end; pixel += 4) {
    const unsigned alpha = pixel[3];
    if (alpha == 255) continue;
    for (int c = 0; c < 3; ++c) pixel[c] = (pixel[c] * alpha + 127) / 255;
  }
}

// Two channels at a time, each in sixteen bits.
uint32_t MeanOfFour(const uint8_t* above, const uint8_t* below) {
  constexpr uint32_t kEvenBytes = 0x00ff00ff, kRounding = 0x00020002;
  // Four bytes and the rounding add up to 1022 at most, so a sum never carries into the channel
  // beside it. For 10, 20, 30 and 41 it is 103, and a quarter of that is 25.
  uint32_t even = kRounding, odd = kRounding;
  for (const uint8_t* from : {above, above + 4, below, below + 4}) {
    uint32_t pixel;
    std::memcpy(&pixel, from, 4);
    even += pixel & kEvenBytes;
    odd += pixel >> 8 & kEvenBytes;
  }
  // The shift also pushes the upper channel's low bits into the lower one's sixteen; the mask
  // removes them.
  return (even >> 2 & kEvenBytes) | (odd >> 2 & kEvenBytes) << 8;
}

// A row of the halved picture, from two rows of the premultiplied one.
void HalveRow(const uint8_t* above, const uint8_t* below, uint8_t* out, int width) {
  // Both rows must hold at least twice `width` pixels. An odd one at the end is not read.
  for (int x = 0; x < width; ++x) {
    const uint32_t mean = MeanOfFour(above + 8 * x, below + 8 * x);
    std::memcpy(out + 4 * x, &mean, 4);
  }
}

bool WritePng(png_structp png, png_infop info, const Bitmap& bitmap, std::string& bytes) {
  // An error in libpng lands here and skips destructors on the way, so `bytes` belongs to the
  // caller.
  if (setjmp(png_jmpbuf(png))) return false;
  const auto append = [](png_structp from, png_bytep data, size_t count) {
    static_cast<std::string*>(png_get_io_ptr(from))->append(data, data + count);
  };
  png_set_write_fn(png, &bytes, append, [](png_structp) {});
  // The game waits for this, so only runs are looked for, in each row's difference from the one above.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_strategy(png, Z_RLE);
  png_set_IHDR(png, info, bitmap.width, bitmap.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int row = 0; row < bitmap.height; ++row) png_write_row(png, &bitmap.pixels[Offset(bitmap, 0, row)]);
  png_write_end(png, nullptr);
  return true;
}

std::optional<PictureHeader> ReadPngHeader(const std::string& path, std::ifstream& file) {
  std::array<char, 8> ending{};
  // Reading the start of a file shorter than 64 bytes leaves the stream failed, and a failed
  // stream does not seek.
  file.clear();
  // A complete PNG ends with the name IEND and a four-byte checksum. If there are not even eight
  // bytes, `ending` stays zero and the comparison fails.
  file.seekg(-std::ssize(ending), std::ios::end).read(ending.data(), ending.size());
  png_image image{.version = PNG_IMAGE_VERSION};
  if (std::memcmp(ending.data(), "IEND", 4) != 0 || !png_image_begin_read_from_file(&image, path.c_str()))
    return {};
  // Opaque means that the format has no alpha; an RGBA picture with solid pixels does not count.
  const PictureHeader header{{image.width, image.height}, !(image.format & PNG_FORMAT_FLAG_ALPHA)};
  png_image_free(&image);
  return IsSane(image) ? std::optional(header) : std::nullopt;
}

}  // namespace

// Offset reads the members `width` and `height`, so both must be set before `pixels`.
// `this->height` is the clamped member, not the parameter, which may be negative.
Bitmap::Bitmap(int width, int height, Color fill)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      pixels(ClearBytes(Offset(*this, 0, this->height))) {
  const std::array pixel{ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  // The bytes are already zero, so a clear fill needs no pass over them.
  if (pixel == std::array<uint8_t, 4>{}) return;
  for (size_t at = 0; at < pixels.size(); at += 4) std::memcpy(&pixels[at], pixel.data(), 4);
}

Color Bitmap::At(int x, int y) const {
  if (!Holds(*this, x, y)) return {0, 0, 0, 0};
  // In a picture 10 high, y = 0 is row 9, the last one stored.
  const uint8_t* pixel = &pixels[Offset(*this, x, height - 1 - y)];
  return {pixel[0] / 255.f, pixel[1] / 255.f, pixel[2] / 255.f, pixel[3] / 255.f};
}

void Bitmap::Set(int x, int y, Color color) {
  if (!Holds(*this, x, y)) return;
  const std::array pixel{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  std::memcpy(&pixels[Offset(*this, x, height - 1 - y)], pixel.data(), 4);
}

void Premultiply(Bitmap& bitmap) { PremultiplyBytes(bitmap.pixels.data(), bitmap.pixels.size()); }

Bitmap Halved(const Bitmap& premultiplied) {
  const int width = std::max(1, premultiplied.width / 2), height = std::max(1, premultiplied.height / 2);
  // 1000 by 600 gives 500 by 300 and goes the quick way; 600 by 400 gives 300 by 200, and 200 is
  // under the limit.
  if (std::min(width, height) < kSmallSide) return Interpolated(premultiplied, width, height);
  Bitmap half(width, height);
  for (int y = 0; y < height; ++y) {
    const uint8_t* above = &premultiplied.pixels[Offset(premultiplied, 0, 2 * y)];
    const uint8_t* below = &premultiplied.pixels[Offset(premultiplied, 0, 2 * y + 1)];
    HalveRow(above, below, &half.pixels[Offset(half, 0, y)], width);
  }
  return half;
}

namespace {

// Premultiplied, as it comes and as it goes.
Bitmap Shrunk(Bitmap bitmap, int width, int height) {
  while (bitmap.width > width * 2 && bitmap.height > height * 2) bitmap = Halved(bitmap);
  // For 4000 by 3000 down to 500 by 375, the loop stops at 1000 by 750, since 1000 is not more
  // than twice 500, and this does the last step.
  return Interpolated(bitmap, width, height);
}

struct PngReader {
  std::string_view bytes;
  size_t at = 0;
};

// libpng leaves by a long jump when the file is damaged, so this function owns nothing.
bool ReadHalved(png_structp png, png_infop info, PngReader& reader, Vec2 at_most, Bitmap& half,
                std::vector<uint8_t>& rows, std::pair<int, int>& wanted) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &reader, [](png_structp from, png_bytep data, size_t count) {
    PngReader& source = *static_cast<PngReader*>(png_get_io_ptr(from));
    // Keeps `at` from passing the end, so the subtraction cannot wrap on a later call.
    if (count > source.bytes.size() - source.at) png_error(from, "cut short");
    std::memcpy(data, source.bytes.data() + source.at, count);
    source.at += count;
  });
  png_read_info(png, info);
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));
  wanted = Limited(width, height, at_most);
  const auto [wanted_width, wanted_height] = wanted;
  // Only where Halved would take the quick way, so that the pixels come out the same.
  if (png_get_bit_depth(png, info) != 8 || png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB_ALPHA ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || std::max(width, height) > kLongestSide ||
      width <= wanted_width * 2 || height <= wanted_height * 2 || std::min(width, height) / 2 < kSmallSide)
    return false;
  half = Bitmap(width / 2, height / 2);
  // Two rows of four bytes a pixel, side by side, so that one PremultiplyBytes call covers both.
  rows.resize(size_t{8} * width);
  uint8_t *above = rows.data(), *below = above + size_t{4} * width;
  for (int y = 0; y < half.height; ++y) {
    png_read_row(png, above, nullptr);
    png_read_row(png, below, nullptr);
    PremultiplyBytes(above, rows.size());
    HalveRow(above, below, &half.pixels[Offset(half, 0, y)], half.width);
  }
  return true;
}

// A photo that is wanted at less than half its size is halved a pair of rows at a time as it is read, and
// so never held whole. Only for the eight-bit RGBA that the game writes: nothing for any other PNG.
std::optional<Bitmap> DecodeShrunkPng(std::string_view bytes, std::optional<Vec2> at_most) {
  if (!at_most) return {};
  // Sends an error back to the setjmp in ReadHalved. It must not return, as libpng cannot go on
  // after one.
  const auto quit = [](png_structp png, png_const_charp) { png_longjmp(png, 1); };
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quit, [](png_structp, png_const_charp) {});
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  PngReader reader{bytes};
  Bitmap half;
  std::vector<uint8_t> rows;
  std::pair<int, int> wanted;
  // `half` and `rows` live in this function, which the jump does not leave, so they are freed
  // normally after a damaged file too.
  const bool read = info && ReadHalved(png, info, reader, *at_most, half, rows, wanted);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!read) return {};
  Bitmap shrunk = Shrunk(std::move(half), wanted.first, wanted.second);
  Unpremultiply(shrunk);
  return shrunk;
}

}  // namespace

Bitmap Resized(Bitmap bitmap, int width, int height) {
  if (bitmap.empty() || (bitmap.width == width && bitmap.height == height)) return bitmap;
  // Mixing plain colours would let clear pixels tint their neighbours. The early return above also
  // spares an unchanged picture the rounding of both conversions.
  Premultiply(bitmap);
  bitmap = Shrunk(std::move(bitmap), width, height);
  Unpremultiply(bitmap);
  return bitmap;
}

Bitmap Reduced(const Bitmap& bitmap, int longest_side) {
  const int longest = std::max(bitmap.width, bitmap.height);
  if (bitmap.empty() || longest_side <= 0 || longest <= longest_side) return bitmap;
  // Rounded up, so that the result fits: 1000 within 300 gives a step of 4 and 250 pixels, where 3
  // would give 333.
  const int step = (longest + longest_side - 1) / longest_side;
  // Pixels beyond the last full square are left out: at step 4, a width of 1001 gives 250 squares
  // and drops one column. The minimum of 1 keeps a very thin picture from vanishing; its squares
  // are then cut off at the edge below.
  Bitmap reduced(std::max(1, bitmap.width / step), std::max(1, bitmap.height / step));
  for (int row = 0; row < reduced.height; ++row) {
    for (int column = 0; column < reduced.width; ++column) {
      // Colours weighed by their alpha, so that clear pixels lend the mean none of theirs.
      std::array<uint64_t, 4> sums{};
      const int right = std::min(bitmap.width, (column + 1) * step);
      const int bottom = std::min(bitmap.height, (row + 1) * step);
      for (int y = row * step; y < bottom; ++y) {
        for (int x = column * step; x < right; ++x) {
          const uint8_t* pixel = &bitmap.pixels[Offset(bitmap, x, y)];
          for (int c = 0; c < 3; ++c) sums[c] += pixel[c] * pixel[3];
          sums[3] += pixel[3];
        }
      }
      // Alpha is averaged over the whole square, colours over the alpha alone. One solid red pixel
      // and three clear ones give red 255 with alpha (255 + 2) / 4 = 64.
      const uint64_t count = static_cast<uint64_t>(right - column * step) * (bottom - row * step);
      uint8_t* out = &reduced.pixels[Offset(reduced, column, row)];
      for (int c = 0; c < 3; ++c) out[c] = sums[3] ? (sums[c] + sums[3] / 2) / sums[3] : 0;
      out[3] = (sums[3] + count / 2) / count;
    }
  }
  return reduced;
}

std::string EncodePng(const Bitmap& bitmap) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const bool written = !bitmap.empty() && info && WritePng(png, info, bitmap, bytes);
  png_destroy_write_struct(&png, &info);
  return written ? std::move(bytes) : "";
}

std::optional<Bitmap> DecodePng(std::string_view bytes) {
  png_image image{.version = PNG_IMAGE_VERSION};
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  if (!IsSane(image)) {
    png_image_free(&image);
    return {};
  }
  image.format = PNG_FORMAT_RGBA;
  Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
  // This frees what the reader holds whether or not it succeeds, so only the early exit above has
  // to do so itself. The row stride of 0 means rows without gaps.
  if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) return {};
  return bitmap;
}

Bitmap DecodeFile(const std::string& path, std::optional<Vec2> at_most) {
  std::ostringstream contents;
  contents << std::ifstream(path, std::ios::binary).rdbuf();
  const std::string_view bytes = contents.view();
  if (bytes.starts_with("RIFF")) return DecodeWebp(bytes, at_most);
  // Tried first because it saves memory; when it gives nothing, the same bytes are decoded whole.
  if (std::optional<Bitmap> shrunk = DecodeShrunkPng(bytes, at_most)) return *std::move(shrunk);
  Bitmap bitmap = DecodePng(bytes).value_or(Bitmap());
  const auto [width, height] = Limited(bitmap.width, bitmap.height, at_most);
  return Resized(std::move(bitmap), width, height);
}

std::optional<PictureHeader> ReadHeader(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string start(64, 0);
  file.read(start.data(), std::ssize(start));
  WebPBitstreamFeatures webp;
  if (!start.starts_with("RIFF")) return ReadPngHeader(path, file);
  // gcount is what was really read, so the zeros that pad a short file are not taken for data.
  if (WebPGetFeatures(Bytes(start), file.gcount(), &webp) != VP8_STATUS_OK) return {};
  return PictureHeader{{webp.width, webp.height}, !webp.has_alpha};
}

}  // namespace sixkeys
