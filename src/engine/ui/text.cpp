#include "engine/ui/text.h"

#include "engine/base/strings.h"
#include "engine/render/font.h"
#include "engine/render/painter.h"
#include "engine/ui/text_layout.h"

namespace sixkeys {
namespace {

constexpr float kUnlimited = std::numeric_limits<float>::infinity();
constexpr float kShrinkStep = 0.95f, kSmallestScale = 0.3f;

// A layout, redone only when what it was made from changes.
class KeptLayout {
 public:
  const TextLayout& Of(const std::string& text, const TextStyle& style) {
    if (style_ != style || text_ != text) layout_ = LayOutText(text, style), style_ = style, text_ = text;
    return layout_;
  }

 private:
  std::string text_;
  std::optional<TextStyle> style_;
  TextLayout layout_;
};

// The air above the first line and below the last may lie outside the box.
bool Fits(const TextLayout& layout, Vec2 box) {
  return layout.size.x <= box.x + 0.5f &&
         layout.size.y - layout.lines[0].largest * (kLineHeight - 1) <= box.y + 0.5f;
}

// How many lines fit in a box of that height, one at least: those of the layout, and more as its last.
int LinesWithin(const TextLayout& layout, float height, float line_spacing) {
  const float air = layout.lines[0].largest * (kLineHeight - 1);
  const auto bottom = [](const TextLine& line) {
    return line.baseline - line.largest * kMiddle + line.largest * kLineHeight / 2;
  };
  int lines = 0;
  for (const TextLine& line : layout.lines) {
    if (lines > 0 && bottom(line) - air > height + 0.5f) return lines;
    ++lines;
  }
  const TextLine& last = layout.lines.back();
  const float step = last.largest * kLineHeight * line_spacing;
  for (float end = bottom(last) + step; end - air <= height + 0.5f; end += step) ++lines;
  return lines;
}

// How far along the spare room the text sits: 0 at the left or the top.
Vec2 Alignment(Align align) { return Vec2(static_cast<int>(align) % 3, static_cast<int>(align) / 3) / 2; }

Vec2 UpperLeft(const TextLayout& layout, Rect box, Align align) {
  const Vec2 before = (box.size() - layout.size) * Alignment(align);
  return {box.min.x + before.x, box.max.y - before.y};
}

// Draws laid-out letters. At the canvas's own scale they are rendered for exactly the pixels they cover.
// Scaled nodes use a few fixed steps instead, so that a zoom does not render new glyphs in every frame.
class Pen {
 public:
  // Only the first `shown` letters are drawn. Moved left by `shift`, it leaves out the letters that would
  // then begin left of the box.
  Pen(Painter& painter, const TextLayout& layout, int shown, Align align, float shift,
      std::array<KeptGlyphs, 2>& kept)
      : painter_(painter),
        kept_(kept),
        layout_(layout),
        shown_(shown),
        leftmost_(shift > 0 ? painter.subject.rect.min.x - 0.5f : -kUnlimited),
        to_pixels_(painter.subject.to_pixels),
        alignment_(Alignment(align)) {
    corner_ = UpperLeft(layout, painter.subject.rect, align) - Vec2(shift, 0);
    const float zoom =
        std::max(to_pixels_.x_axis.Length(), to_pixels_.y_axis.Length()) / painter.canvas_density;
    density_ = painter.canvas_density * std::exp2(std::ceil(std::log2(zoom) * 4 - 0.1f) / 4);
    const auto near = [&](float scale) { return std::abs(scale / density_ - 1) < 0.004f; };
    on_pixels_ = IsUpright(to_pixels_) && near(to_pixels_.x_axis.x) && near(to_pixels_.y_axis.y);
  }

  // With a rim's width, draws the rims instead of the letters.
  void Write(Color color, float rim = 0) const {
    if (!(density_ > 0 && std::isfinite(density_))) return;
    KeptGlyphs& kept = kept_[rim > 0];
    kept.DrawnAs(layout_.serial, density_, rim);
    for (const TextLine& line : layout_.lines) {
      const Vec2 start((layout_.size.x - line.width) * alignment_.x, -line.baseline);
      const Vec2 reach = Vec2(1, 1) * (line.largest + rim);
      const Rect area{corner_ + start - reach, corner_ + start + reach + Vec2(line.width, 0)};
      const bool seen = painter_.Sees(area);
      if (!seen && !painter_.Nears(area)) continue;
      for (int at = line.first; at < line.end; ++at) {
        const Letter& letter = layout_.letters[at];
        if (corner_.x + start.x + letter.x < leftmost_) continue;
        if (!seen || at >= shown_) {
          Ready(kept, at, rim);
          continue;
        }
        const Color own =
            letter.color && rim == 0 ? letter.color->WithAlpha(letter.color->a * color.a) : color;
        if (!IsInvisible(letter.character)) Put(kept, at, start + Vec2(letter.x, 0), own, rim);
      }
    }
  }

 private:
  float DensityOf(const Letter& letter) const { return std::min(density_, kLargestGlyph / letter.size); }

  // A letter that a scroll is about to show has its glyph rendered ahead.
  void Ready(KeptGlyphs& kept, int at, float rim) const {
    const Letter& letter = layout_.letters[at];
    const float density = DensityOf(letter);
    if (letter.size * density >= 1 && !IsInvisible(letter.character))
      kept.RenderAhead(at, letter.character, letter.bold, letter.size * density, rim * density);
  }

  void Put(KeptGlyphs& kept, int at, Vec2 offset, Color color, float rim) const {
    const Letter& letter = layout_.letters[at];
    const float density = DensityOf(letter);
    if (!(letter.size * density >= 1)) return;
    const GlyphImage& glyph =
        kept.Render(at, letter.character, letter.bold, letter.size * density, rim * density);
    if (!glyph.sheet) return;
    // Rounded apart, so that the letters of a moving text step together.
    const Transform place =
        on_pixels_ && density == density_
            ? Transform{.origin = Rounded(to_pixels_(corner_)) + Rounded(to_pixels_.Direction(offset))}
            : to_pixels_ * Transform{{1 / density, 0}, {0, 1 / density}, corner_ + offset};
    painter_.DrawQuad(glyph.sheet, glyph.uv, glyph.box, place, color);
  }

  Painter& painter_;
  std::array<KeptGlyphs, 2>& kept_;  // For the letters, and for their rims.
  const TextLayout& layout_;
  const int shown_;
  const float leftmost_;
  const Transform to_pixels_;
  const Vec2 alignment_;
  Vec2 corner_;  // The text's upper left.
  float density_;
  bool on_pixels_;
};

}  // namespace

struct Text::Cache {
  KeptLayout preferred, wrapped, cut;
  // The text as it was last shrunk, and what that was for.
  TextLayout shrunk;
  std::tuple<std::string, TextStyle, Vec2> shrunk_for;
  std::array<KeptGlyphs, 2> glyphs;
};

Text::Text() : cache_(std::make_unique<Cache>()) {
  color = Color::Hex(0x5a3f47);
  takes_hits = false;
}

Text::~Text() = default;

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  if (typing_ == text_ || !typing_.starts_with(text_)) typing_.clear();
  MarkLayoutStale(*node());
}

void Text::TypeToward(std::string whole) {
  typing_ = std::move(whole);
  MarkLayoutStale(*node());
}

void Text::SetSize(float size) {
  if (std::exchange(size_, size) != size) MarkLayoutStale(*node());
}

TextStyle Text::Style(float width) const {
  return {size_, bold, rich, line_spacing, wrap ? width : kUnlimited};
}

float Text::PreferredSize(int axis) const {
  if (axis == 1) return cache_->wrapped.Of(laid_out(), Style(node()->size().x)).size.y;
  const float widest = max_width > 0 ? max_width : kUnlimited;
  return std::min(widest, cache_->preferred.Of(laid_out(), Style(widest)).size.x);
}

const TextLayout& Text::ShownLayout() const {
  const Vec2 box = node()->size();
  TextStyle style = Style(box.x);
  const TextLayout& whole = cache_->wrapped.Of(laid_out(), style);
  if (ellipsis && wrap) {
    style.lines = LinesWithin(whole, box.y, line_spacing);
    return cache_->cut.Of(laid_out(), style);
  }
  if (!shrink || Fits(whole, box)) return whole;
  if (cache_->shrunk_for != std::tie(laid_out(), style, box)) {
    cache_->shrunk_for = {laid_out(), style, box};
    // A text that does not fit even at the smallest, as a long one typed into a field, is laid out there at
    // once, not at every step on the way.
    TextStyle smallest = style;
    while (smallest.scale > kSmallestScale) smallest.scale *= kShrinkStep;
    cache_->shrunk = LayOutText(laid_out(), smallest);
    if (Fits(cache_->shrunk, box)) {
      do {
        style.scale *= kShrinkStep;
        cache_->shrunk = LayOutText(laid_out(), style);
      } while (!Fits(cache_->shrunk, box) && style.scale > kSmallestScale);
    }
  }
  return cache_->shrunk;
}

bool Text::Overflows() const {
  const Vec2 box = node()->size();
  return !text_.empty() && !Fits(ShownLayout(), keep_end ? Vec2(kUnlimited, box.y) : box);
}

float Text::EndShift(const TextLayout& layout) const {
  if (!keep_end) return 0;
  const Rect box = node()->rect();
  const TextLine& last = layout.lines.back();
  const float end =
      UpperLeft(layout, box, align).x + (layout.size.x - last.width) * Alignment(align).x + last.pen;
  return end > box.max.x + 0.5f ? end - box.max.x : 0;
}

Vec2 Text::End() const {
  const TextLayout& layout = ShownLayout();
  const TextLine& last = layout.lines.back();
  const float start = (layout.size.x - last.width) * Alignment(align).x - EndShift(layout);
  return UpperLeft(layout, node()->rect(), align) +
         Vec2(start + last.pen, last.largest * kLineHeight / 2 - layout.size.y);
}

List<Rect> Text::BoxesOf(size_t first_byte, size_t end_byte) const {
  const auto letters_before = [&](size_t byte) {
    return static_cast<int>(LayOutText(text_.substr(0, byte), Style(kUnlimited)).letters.size());
  };
  const int first = letters_before(first_byte), end = letters_before(end_byte);
  const TextLayout& layout = ShownLayout();
  const float shift = EndShift(layout);
  List<Rect> boxes;
  for (const TextLine& line : layout.lines) {
    if (std::max(first, line.first) >= std::min(end, line.end)) continue;
    const float left = layout.letters[std::max(first, line.first)].x;
    const float right = end < line.end ? layout.letters[end].x : line.width;
    const float half = line.largest * kLineHeight / 2;
    const Vec2 middle = UpperLeft(layout, node()->rect(), align) +
                        Vec2((layout.size.x - line.width) * Alignment(align).x - shift,
                             line.largest * kMiddle - line.baseline);
    boxes.push_back({middle + Vec2(left, -half), middle + Vec2(right, half)});
  }
  return boxes;
}

void Text::Paint(Painter& painter) const {
  if (text_.empty() || color.a <= 0) return;
  const TextLayout& layout = ShownLayout();
  const int typed = CharacterCount(text_);
  const auto shown =
      std::ranges::partition_point(layout.letters, [&](const Letter& l) { return l.source < typed; });
  const Pen pen(painter, layout, static_cast<int>(shown - layout.letters.begin()), align, EndShift(layout),
                cache_->glyphs);
  if (const auto& rim = painter.rim(); rim && rim->width > 0)
    pen.Write(rim->color.WithAlpha(rim->color.a * Clamp01(color.a)), rim->width);
  pen.Write(color);
}

void Text::Lint() const {
  if (const std::string missing = MissingGlyphs(text_); !missing.empty())
    Fail(fmt::format("the font lacks '{}' in \"{}\"", missing, text_));
}

std::string MissingGlyphs(std::string_view text) {
  std::u32string missing;
  for (const char32_t character : ToCharacters(text))
    if (!IsInvisible(character) && !FontHas(character) && missing.find(character) == missing.npos)
      missing += character;
  return FromCharacters(missing);
}

COMPONENT(Text, Graphic);

}  // namespace sixkeys
