// What lies behind a Picture, and the cache that decides which pictures have pixels. Pixels are in one place
// at a time: with the cache once decoded, with the renderer once drawn. One budget covers both.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/picture.h"

namespace sixkeys {

class Decoding;

struct PictureSource : std::enable_shared_from_this<PictureSource> {
  bool IsOpaque();

  std::string path;
  Vec2 size;
  Vec2 border_min, border_max;  // Of the nine slices: left and bottom, right and top.

  // The pixels come from one of these three.
  std::string file;
  std::shared_ptr<Bitmap> writable;
  std::vector<uint8_t> coverage;  // One byte a pixel: a sheet of glyphs.

  bool scale_to_size = false;  // The file has more pixels than are wanted.
  std::optional<bool> opaque;
  long revision = 0;  // Counts edits.

  // The cache's own.
  std::shared_ptr<Decoding> decoding;
  size_t cached_bytes = 0;
  long last_wanted = 0;
  bool uploaded = false;  // When this goes off, the renderer frees its texture.
};

// Premultiplied, each level half the size of the one before.
using Mipmaps = std::vector<Bitmap>;

class PictureCache {
 public:
  static PictureCache& Get();
  ~PictureCache();

  // What one frame shows is kept even when that is more.
  size_t budget = size_t{320} << 20;
  // Off while nothing is drawn regularly, when decoding ahead would be wasted.
  bool looks_ahead = false;

  void BeginFrame() { ++frame_; }
  // The frame shows it: it is kept, and decoded before all others.
  void Need(PictureSource& source);
  // It may be shown soon: it is decoded if there is room.
  void Expect(PictureSource& source);
  // Expects it, and says whether the time has come to show it: false while it is being decoded ahead.
  bool Prepare(PictureSource& source);
  // Waits for the pixels and hands them over. A file that cannot be read is reported and comes out clear.
  Mipmaps Take(PictureSource& source);
  // Drops what was wanted longest ago, but nothing of this frame, until no more than `limit` is held.
  void Trim(size_t limit);
  size_t Bytes() const { return BytesWantedSince(0); }

 private:
  class Decoders;
  PictureCache();
  void Admit(PictureSource& source, size_t bytes);
  void StartDecoding(PictureSource& source);
  size_t BytesWantedSince(long frame) const;

  std::vector<std::weak_ptr<PictureSource>> held_;
  std::unique_ptr<Decoders> decoders_;
  long frame_ = 0;
};

}  // namespace sixkeys
