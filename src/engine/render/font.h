// The game's one typeface: its measures, and its glyphs rendered at the size at which they are shown.
#pragma once

#include "engine/assets/picture_cache.h"

namespace sixkeys {

bool FontHas(char32_t character);
// For a size of 1.
float GlyphAdvance(char32_t character, bool bold);

struct GlyphImage {
  PictureSource* sheet = nullptr;  // Null for a blank.
  Rect uv;
  Rect box;  // In pixels from the pen.
};

// Larger glyphs are rendered at this size and scaled up.
inline constexpr float kLargestGlyph = 400;

// `size` and `rim` are in pixels. With a rim, the image is the band of that width on both sides of the edge.
// On the main thread only.
const GlyphImage& RenderGlyph(char32_t character, bool bold, float size, float rim);
// The glyphs of one text's letters as found, so that a text drawn again finds them without a search, for as
// long as the sheets keep them all.
class KeptGlyphs {
 public:
  // Starts afresh unless the letters are drawn as before: `layout` tells apart what they were laid out from.
  void DrawnAs(uint64_t layout, float density, float rim);
  // As RenderGlyph, for the letter of that index.
  const GlyphImage& Render(int letter, char32_t character, bool bold, float size, float rim);
  // For a frame to come, while frames do not wait for glyphs: renders it, a few new ones a frame, if the disk
  // gives it at once, and otherwise has it read off the main thread, so that the frame that shows it need not
  // be held back.
  void RenderAhead(int letter, char32_t character, bool bold, float size, float rim);

 private:
  const GlyphImage*& Slot(int letter);

  std::vector<const GlyphImage*> found_;  // Null for one not yet found.
  uint64_t layout_ = 0;
  float density_ = 0, rim_ = 0;
  long generation_ = -1;
};

// Off, RenderGlyph leaves out a glyph that the disk would be slow to give, and has it read off the main
// thread, and those past the frame's few milliseconds of rendering: for a frame that is held back until it
// has all its glyphs. On by default.
void WaitForGlyphs(bool wait);
// Whether glyphs have been left out since waiting was last turned off.
bool GlyphsLeftOut();
// Between frames: once the sheets have grown too many, lets go of those least recently drawn from.
void TrimGlyphSheets();
// Of the sheets' textures.
size_t GlyphSheetBytes();
// Between frames: starts afresh, as a renderer that has none of the sheets' textures must, or a game launched
// anew. Their pixels are only in the textures.
void ForgetGlyphSheets();

}  // namespace sixkeys
