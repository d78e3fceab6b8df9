// Turns a text with its tags into lines of placed characters.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"

namespace sixkeys {

// Of the size of the line's largest letter.
inline constexpr float kLineHeight = 1.3f;
// How far the middle of a Chinese character lies above the baseline.
inline constexpr float kMiddle = 0.35f;

struct TextStyle {
  float size = 0;
  bool bold = false, rich = true;
  float line_spacing = 1;
  float width = 0;  // Where lines wrap; may be infinite.
  float scale = 1;  // On all sizes, the tags' too.
  // The most lines, if set. A text that takes more is cut where they end, after its last clause there where
  // that leaves the last line at least half full, and ends with "…" in place of the clause's punctuation.
  // One cut so that it would begin the last with a stub torn from its clause is cut sooner too; one that
  // fits is never cut.
  int lines = 0;
  bool operator==(const TextStyle&) const = default;
};

struct Letter {
  char32_t character = 0;
  float size = 0;
  bool bold = false;
  std::optional<Color> color;
  float x = 0;     // From the start of its line.
  int source = 0;  // Which character of the text it is.
};

struct TextLine {
  int first = 0, end = 0;  // Of the letters; without the blanks at its end.
  float width = 0;
  float pen = 0;       // The width with those blanks.
  float baseline = 0;  // Down from the top of the text.
  float largest = 0;
};

struct TextLayout {
  std::vector<Letter> letters;
  std::vector<TextLine> lines;
  Vec2 size;
  uint64_t serial = 0;  // Each layout made has its own.
};

// Whatever is not a well-formed tag is text. A tag that is never closed holds to the end, and one that closes
// nothing is dropped. Chinese text does not end a paragraph with a line of one character, or one and its
// punctuation: the line before gives it one more, where that keeps two there and both fit, or the whole
// clause before where the line begins a clause. A paragraph of two or three lines breaks after a clause (a
// comma, a full stop, an ellipsis, a closing quote) or before a quotation rather than within a word, where
// that leaves the line at least half full and adds no line. One whose last line would begin with three
// characters or fewer torn from their clause breaks after a shorter clause of three characters or more
// instead, as "记住了。|突然有点想哭是怎么回事。", where that adds no line and leaves no such stub at the
// end.
TextLayout LayOutText(std::string_view text, const TextStyle& style);
// A Chinese character, not counting its punctuation.
bool IsChinese(char32_t character);
// Control characters, joiners and the like, which take no room and need no glyph.
bool IsInvisible(char32_t character);

}  // namespace sixkeys
