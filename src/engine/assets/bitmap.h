// Work on pixels: alpha, scaling and the picture file formats. Safe on any thread.
#pragma once

#include "engine/assets/picture.h"

namespace sixkeys {

// Filtering and blending need colours that are multiplied by their alpha; files and game code do not.
void Premultiply(Bitmap& bitmap);
Bitmap Halved(const Bitmap& premultiplied);
Bitmap Resized(Bitmap bitmap, int width, int height);
// A small copy, no longer than `longest_side` on either side, of which each pixel is the mean of a square of
// the original's: it is made without a copy of the whole, as a small print of a large photo is. One that is
// no longer already comes back as it is.
Bitmap Reduced(const Bitmap& bitmap, int longest_side);

// A PNG or a WebP; empty if it cannot be read. One with more pixels than `at_most` is scaled down to that.
Bitmap DecodeFile(const std::string& path, std::optional<Vec2> at_most = {});

struct PictureHeader {
  Vec2 size;
  bool opaque = false;
};
// Reads only the ends of the file. Nothing for a PNG that was cut short.
std::optional<PictureHeader> ReadHeader(const std::string& path);

}  // namespace sixkeys
