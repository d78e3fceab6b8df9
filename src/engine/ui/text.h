// Live text. It wraps by the Unicode rules, knows <color=#rrggbb>, <size=N> and <b>, and reads back as set.
#pragma once

#include "engine/ui/graphic.h"

namespace sixkeys {

struct TextLayout;
struct TextStyle;

class Text : public Graphic, public LayoutSource {
 public:
  Text();
  ~Text() override;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // A typewriter that sets the text to ever longer beginnings of `whole` tells it first. While the text
  // begins the whole, it is laid out and sized as the whole and shows only its own characters, so that none
  // moves as the others arrive. Setting it to anything else, or to the whole, ends that.
  void TypeToward(std::string whole);
  float size() const { return size_; }
  void SetSize(float size);

  Align align = Align::Centre;
  bool wrap = true;
  bool bold = false;
  bool rich = true;        // Off for what the player typed.
  bool shrink = false;     // Gets smaller rather than leave its box.
  float max_width = 0;     // If set, the preferred width is no more than this, so a bubble wraps there.
  float line_spacing = 1;  // Of the font's comfortable line height.
  // Too wide for its box even shrunk, it shows its end, and leaves out the characters that would stand out
  // of the box on the other side: a field shows where the typing goes on.
  bool keep_end = false;
  // Too long for its box, it shows the lines that fit, and ends them with "…" where it is cut, at a clause
  // near there: as a list's row that gives the beginning of a message. It still reads back whole.
  bool ellipsis = false;

  float PreferredSize(int axis) const override;
  // Whether, as laid out now, it runs out of its node.
  bool Overflows() const;
  // The middle of the place after the last character, in the node's space.
  Vec2 End() const;
  // Where those bytes of the text lie in the node's space: one rectangle for each line that they touch.
  List<Rect> BoxesOf(size_t first_byte, size_t end_byte) const;
  void Paint(Painter& painter) const override;
  void Lint() const override;

 private:
  struct Cache;
  TextStyle Style(float width) const;
  const TextLayout& ShownLayout() const;
  // How far it is moved left to keep its end, blanks and all, in its box.
  float EndShift(const TextLayout& layout) const;
  // What is laid out: the text, or the whole that it is being typed toward.
  const std::string& laid_out() const { return typing_.starts_with(text_) ? typing_ : text_; }

  std::unique_ptr<Cache> cache_;
  std::string text_, typing_;
  float size_ = 48;
  FIELDS(text_, size_, align, wrap, bold, rich, shrink, keep_end, ellipsis, max_width, line_spacing);
};

// The characters of the text that the font lacks.
std::string MissingGlyphs(std::string_view text);

}  // namespace sixkeys
