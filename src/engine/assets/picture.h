// Pictures, and the pixels behind them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/fields.h"
#include "engine/scene/callback.h"

namespace sixkeys {

// RGBA, not premultiplied, top row first.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;

  Bitmap() = default;
  Bitmap(int width, int height, Color fill = {0, 0, 0, 0});
  bool empty() const { return pixels.empty(); }
  // y counts from the bottom, as on screen. Points outside are ignored, and read as clear.
  Color At(int x, int y) const;
  void Set(int x, int y, Color color);
};

std::string EncodePng(const Bitmap& bitmap);
std::optional<Bitmap> DecodePng(std::string_view bytes);

struct PictureHeader;
struct PictureSource;

// A cheap handle. Its size is known without decoding; its pixels are decoded when first needed, off the
// main thread, into a cache with a byte budget.
class Picture {
 public:
  Picture() = default;
  // A shipped picture, such as "ui/button". A missing one is reported and gives an empty picture.
  static Picture Named(std::string_view name);
  static bool Exists(std::string_view name);
  // A PNG on disk, empty if it is none. With `longest_side` it is kept no larger than that many pixels.
  static Picture FromFile(const std::string& path, int longest_side = 0);
  // The same, with the file's header read on another thread, so that a slow disk holds no frame; `done` is
  // given the picture on the main loop. Where no window runs the game it is given at once.
  static void FromFileLater(const std::string& path, int longest_side, Callback<Picture> done);
  // A writable texture.
  static Picture FromBitmap(Bitmap bitmap);

  explicit operator bool() const { return source_ != nullptr; }
  // "ui/button", and "button".
  std::string path() const;
  std::string name() const;
  // The native size, in screen units.
  Vec2 size() const;
  // The pixels, one for each unit of its size, decoded at once if need be.
  std::shared_ptr<const Bitmap> Read() const;
  // The same, to be got on another thread, where a file is decoded; one that cannot be read gives empty
  // pixels there, unreported.
  std::function<std::shared_ptr<const Bitmap>()> ReadElsewhere() const;
  // The pixels of a writable texture; changes show from the next frame. Ask again in each frame that edits.
  Bitmap& Edit() const;

  const std::shared_ptr<PictureSource>& source() const { return source_; }
  bool operator==(const Picture&) const = default;

 private:
  static Picture FromHeader(const std::string& path, const std::optional<PictureHeader>& header,
                            int longest_side);

  std::shared_ptr<PictureSource> source_;
};

// Frees the pixels of pictures that nothing draws.
void ReleaseUnusedPictures();
size_t PictureCacheBytes();

// In content: its name. A missing picture is an error with file and line.
template <>
struct Codec<Picture> {
  static void Read(const Value& value, Picture& out, const Reading&);
  static Value Write(const Picture& in);
  // Whatever is instantiated is likely to be shown soon, so its pictures start decoding.
  static void Relink(Picture& picture, const CloneMap&);
};

}  // namespace sixkeys
