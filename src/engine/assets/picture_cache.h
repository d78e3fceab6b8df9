// What lies behind a Picture, and the cache that decides which pictures have pixels. Pixels are in one place
// at a time: with the cache once decoded, with the renderer once drawn. One budget covers both.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/assets/picture.h"

namespace sixkeys {

class Decoding;

// Glyphs added to a sheet, one byte a pixel, from the lower left corner up.
struct GlyphPatch {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<uint8_t> coverage;
};

struct PictureSource : std::enable_shared_from_this<PictureSource> {
  bool IsOpaque();

  std::string path;
  Vec2 size;
  Vec2 border_min, border_max;  // Of the nine slices: left and bottom, right and top.

  // The pixels come from one of these three.
  std::string file;
  std::shared_ptr<Bitmap> writable;
  bool glyph_sheet = false;  // Clear but for its patches, which the renderer takes as they come.
  std::vector<GlyphPatch> patches;

  bool scale_to_size = false;  // The file has more pixels than are wanted.
  std::optional<bool> opaque;
  long revision = 0;  // Counts edits.

  // Detail is pixels for each unit of `size`. The most that a frame draws it with, and which frame that was:
  // what earlier frames drew it with, where it was covered, say, is not this one's.
  float drawn_detail = 0;
  long drawn_in_frame = -1;

  // The cache's own.
  float detail = 1;  // Of the latest decoding; 1 is all that the file has.
  std::shared_ptr<Decoding> decoding;
  // A writable one's smaller levels, handed over while they are made from its pixels: an edit waits for them.
  std::shared_ptr<Decoding> levelling;
  size_t cached_bytes = 0;
  long last_wanted = 0;
  bool uploaded = false;  // When this goes off, the renderer frees its texture.
};

// Premultiplied, each level half the size of the one before.
using Mipmaps = std::vector<Bitmap>;

// Pixels handed over, which may still be on their way.
struct HandedPixels {
  Mipmaps levels;
  std::shared_ptr<Decoding> decoding;  // If they are: FinishDecoding gives them, on any thread.
};
Mipmaps FinishDecoding(Decoding& decoding);
bool DecodingDone(const Decoding& decoding);
// Whether it has finished, and found nothing it could read.
bool DecodingFailed(const Decoding& decoding);

// Of the decodings waiting, in the queue's order, given for each the area of a large picture with a
// transparent part (0 for any other), and that of those being decoded: the first that may start, or their
// count. Those light on memory go at once; the heavy ones start in turn, each alone or beside others while
// together they are no larger than a backdrop, whose decoding alone takes as much.
size_t NextDecoding(std::span<const long> heavy_areas, long under_way);

class PictureCache {
 public:
  static PictureCache& Get();
  ~PictureCache();

  // What one frame shows is kept even when that is more.
  size_t budget = size_t{96} << 20;
  // Large pictures are decoded no finer than this, until they are drawn finer.
  float window_detail = 1;
  // Whether a frame waits for finer pixels, or makes do with those it has until they are ready.
  bool waits_for_detail = false;
  // Off while nothing is drawn regularly, when decoding ahead would be wasted.
  bool looks_ahead = false;

  void BeginFrame() { ++frame_; }
  // This frame draws it with this much detail, seen or not.
  void NoteDetail(PictureSource& source, float detail);
  // The frame shows it: it is kept, and decoded before all others.
  void Need(PictureSource& source);
  // It may be shown soon: it is decoded if there is room.
  void Expect(PictureSource& source);
  // Expects it, and says whether the time has come to show it: false while it is being decoded ahead.
  bool Prepare(PictureSource& source);
  // Whether Take would have long to wait.
  static bool IsSlowInComing(const PictureSource& source);
  // One whose pixels are ready and not yet taken, if any.
  PictureSource* AnyDecoded() const;
  // Waits for the pixels and hands them over. A file that cannot be read is reported and comes out clear.
  Mipmaps Take(PictureSource& source);
  // Hands a file's pixels over without waiting for them to be decoded; the caller reports a failure.
  HandedPixels Hand(PictureSource& source);
  // Waits until the smaller levels of a writable texture that were being made have been, and drops them if
  // they were not handed over.
  void BeforeEditing(PictureSource& source);
  // Drops what was wanted longest ago, but nothing of this frame, until no more than `limit` is held.
  void Trim(size_t limit);
  // Drops all that is neither shown nor about to be, and then, off the main thread, hands the allocator's
  // spare memory back.
  void Release();
  // Off the main thread, before the next decoding, hands the allocator's spare memory back.
  void ReturnFreeMemory();
  size_t Bytes() const { return BytesWantedSince(0); }

 private:
  class Decoders;
  PictureCache();
  void Admit(PictureSource& source, size_t bytes);
  float DetailFor(const PictureSource& source) const;
  float DetailForFile(const PictureSource& source) const;
  void StartDecoding(PictureSource& source);
  size_t BytesWantedSince(long frame) const;

  std::vector<std::weak_ptr<PictureSource>> held_;
  std::unique_ptr<Decoders> decoders_;
  long frame_ = 0;
};

}  // namespace sixkeys
