#include "engine/ui/text_layout.h"

#include <algorithm>
#include <atomic>

#include <linebreak.h>

#include "engine/base/fields.h"
#include "engine/base/strings.h"
#include "engine/render/font.h"

namespace sixkeys {
namespace {

// A box made to the text's own width must not wrap it for a rounding error.
constexpr float kSlack = 0.05f;
constexpr size_t kLongestTag = 24;
constexpr double kLargestSize = 2000;
// The most lines of a paragraph that break after its clauses rather than as they fill.
constexpr size_t kLinesBrokenByClauses = 3;

std::optional<Color> ParseColor(std::string_view text) {
  static const Map<std::string_view, unsigned> kNamed{
      {"black", 0x000000},  {"white", 0xffffff},  {"grey", 0x808080},
      {"red", 0xff0000},    {"green", 0x008000},  {"blue", 0x0000ff},
      {"yellow", 0xffff00}, {"orange", 0xffa500}, {"purple", 0x800080}};
  if (text.size() > 2 && text.front() == '\'' && text.back() == '\'') text = text.substr(1, text.size() - 2);
  if (const unsigned* rgb = kNamed.Find(text)) return Color::Hex(*rgb);
  try {
    return FromValue<Color>(std::string(text));
  } catch (const DataError&) {
    return {};
  }
}

// The tags that are open at some point of a text.
class Tags {
 public:
  explicit Tags(const TextStyle& style) : style_(style) {}

  Letter Styled(char32_t character) const {
    return {character, (sizes_.empty() ? style_.size : sizes_.back()) * style_.scale,
            style_.bold || bold_ > 0, colors_.empty() ? std::nullopt : std::optional(colors_.back())};
  }

  // Follows the tag that the text starts with and gives its length; 0 if there is none.
  size_t Follow(std::u32string_view text) {
    if (!style_.rich || text[0] != '<') return 0;
    const size_t end = text.substr(0, kLongestTag).find('>');
    return end != text.npos && Apply(ReplaceAll(FromCharacters(text.substr(1, end - 1)), "\"", "")) ? end + 1
                                                                                                    : 0;
  }

 private:
  bool Apply(std::string_view tag) {
    if (tag == "b" || tag == "/b") return bold_ = std::max(0, bold_ + (tag == "b" ? 1 : -1)), true;
    if (tag == "/color") return Close(colors_);
    if (tag == "/size") return Close(sizes_);
    if (tag.starts_with("color=")) {
      const std::optional<Color> color = ParseColor(tag.substr(6));
      if (color) colors_.push_back(*color);
      return color.has_value();
    }
    const double size = tag.starts_with("size=") ? ParseNumber(tag.substr(5)).value_or(0) : 0;
    if (size > 0) sizes_.push_back(static_cast<float>(std::min(size, kLargestSize)));
    return size > 0;
  }

  static bool Close(auto& open) {
    if (!open.empty()) open.pop_back();
    return true;
  }

  const TextStyle& style_;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  int bold_ = 0;
};

std::vector<Letter> ReadLetters(std::string_view text, const TextStyle& style) {
  const std::u32string characters = ToCharacters(text);
  std::vector<Letter> letters;
  Tags tags(style);
  for (std::u32string_view rest = characters; !rest.empty();) {
    const size_t tag_length = tags.Follow(rest);
    if (tag_length == 0) {
      letters.push_back(tags.Styled(rest[0] == '\t' ? U'　' : rest[0]));
      letters.back().source = static_cast<int>(rest.data() - characters.data());
    }
    rest.remove_prefix(std::max<size_t>(tag_length, 1));
  }
  return letters;
}

// For each letter, whether a line must, may or may not end after it. The breaker takes the noncharacter
// U+FFFF for the end of the text, and aborts on one within it, so it is shown another that breaks alike.
std::string FindBreaks(const std::vector<Letter>& letters) {
  std::vector<utf32_t> characters;
  for (const Letter& letter : letters)
    characters.push_back(letter.character == U'\uFFFF' ? U'\uFFFE' : letter.character);
  std::string breaks(letters.size(), LINEBREAK_NOBREAK);
  if (!letters.empty()) set_linebreaks_utf32(characters.data(), characters.size(), "zh", breaks.data());
  return breaks;
}

bool IsBlank(char32_t character) { return character == ' ' || IsInvisible(character); }
float Advance(const Letter& letter) {
  return IsInvisible(letter.character) ? 0 : GlyphAdvance(letter.character, letter.bold) * letter.size;
}

// Where a Chinese clause ends, or a quotation or an aside begins: a line breaks there more gracefully than
// within a word.
bool IsClauseBreak(const std::vector<Letter>& letters, const std::string& breaks, int at) {
  static const std::u32string_view kEnds = U"，。！？；：、…—）」』》〉】”’", kOpenings = U"（「『《〈【“‘";
  return at > 0 && at < letters.size() && breaks[at - 1] == LINEBREAK_ALLOWBREAK &&
         (kEnds.find(letters[at - 1].character) != kEnds.npos ||
          kOpenings.find(letters[at].character) != kOpenings.npos);
}

// Whether the last line of a paragraph, from `first` to `end`, begins within a clause and ends it in three
// Chinese characters or fewer, as "回事。" of "突然有点想哭是怎么回事。" or "照。有点意思。" of "拍了张照。".
bool IsStub(const std::vector<Letter>& letters, const std::string& breaks, int first, int end) {
  if (IsClauseBreak(letters, breaks, first)) return false;
  int chinese = 0;
  for (int at = first; at < end && (at == first || !IsClauseBreak(letters, breaks, at)); ++at)
    chinese += IsChinese(letters[at].character);
  return chinese > 0 && chinese <= 3;
}

// Where a line that fills may end instead, after its last clause: nowhere, where that leaves it at least half
// full, or where it leaves three Chinese characters or more on it.
enum class Clauses { kNone, kHalfFull, kThree };

// Places letters from `first` on until the line is full, and gives where the next line starts. A word that
// is longer than a whole line is broken anywhere. With `clauses`, a line that fills ends after its last
// clause instead, where that leaves it so far full.
int FillLine(std::vector<Letter>& letters, const std::string& breaks, int first, float width,
             Clauses clauses = Clauses::kNone) {
  int last_break = 0, last_clause = 0, chinese = 0;
  float x = 0;
  for (int at = first; at < letters.size(); ++at) {
    letters[at].x = x;
    if (clauses != Clauses::kNone && at > first && IsClauseBreak(letters, breaks, at) &&
        (clauses == Clauses::kHalfFull ? x >= width / 2 : chinese >= 3))
      last_clause = at;
    x += Advance(letters[at]);
    chinese += IsChinese(letters[at].character);
    if (at > first && x > width + kSlack && !IsBlank(letters[at].character))
      return last_clause ? last_clause : last_break ? last_break : at;
    if (breaks[at] == LINEBREAK_MUSTBREAK) return at + 1;
    if (breaks[at] == LINEBREAK_ALLOWBREAK) last_break = at + 1;
  }
  return static_cast<int>(letters.size());
}

// Whether the letters, without the blanks after them, are one Chinese character with no break within, such
// as "市" or "遍。".
bool IsLone(const std::vector<Letter>& letters, const std::string& breaks, int first, int end) {
  while (end > first && IsBlank(letters[end - 1].character)) --end;
  int characters = 0;
  for (int at = first; at < end; ++at) {
    if (at + 1 < end && breaks[at] == LINEBREAK_ALLOWBREAK) return false;
    characters += IsChinese(letters[at].character);
  }
  return characters == 1;
}

// Whether the letters, without the blanks after them, are a number, such as "30" of "走完30米".
bool IsNumber(const std::vector<Letter>& letters, int first, int end) {
  while (end > first && IsBlank(letters[end - 1].character)) --end;
  return end > first && std::all_of(letters.begin() + first, letters.begin() + end, [](const Letter& letter) {
           const char32_t character = letter.character;
           return (character >= U'0' && character <= U'9') || (character >= U'０' && character <= U'９') ||
                  character == U'.';
         });
}

// A paragraph's last line, from `first` to `end`, that would hold one lone character takes the character
// before it along from the line that starts at `before`, or the number that it counts, as "30米" rather than
// "30|米", unless that line would be left lone or empty, or the two would not fit. Gives where the last line
// starts.
int Carried(std::vector<Letter>& letters, const std::string& breaks, int before, int first, int end,
            float width) {
  if (!IsLone(letters, breaks, first, end) || breaks[first - 1] != LINEBREAK_ALLOWBREAK) return first;
  int start = first - 1;
  while (start > before && breaks[start - 1] != LINEBREAK_ALLOWBREAK) --start;
  // One that begins a clause takes the whole clause before it along, where that fits, rather than a piece
  // torn from its words, as "嗓子哑了，值！！" rather than "嗓子哑|了，值！！".
  if (IsClauseBreak(letters, breaks, first) && !IsClauseBreak(letters, breaks, start)) {
    int clause = start;
    while (clause > before && !IsClauseBreak(letters, breaks, clause)) --clause;
    if (clause > before && !IsLone(letters, breaks, before, clause) &&
        FillLine(letters, breaks, clause, width) == end)
      return clause;
    FillLine(letters, breaks, first, width);
  }
  const auto blank = [&](int from, int to) {
    return std::all_of(letters.begin() + from, letters.begin() + to,
                       [](const Letter& letter) { return IsBlank(letter.character); });
  };
  if (blank(before, start) || !(IsLone(letters, breaks, start, first) || IsNumber(letters, start, first)) ||
      IsLone(letters, breaks, before, start))
    return first;
  if (FillLine(letters, breaks, start, width) == end) return start;
  FillLine(letters, breaks, first, width);
  return first;
}

void AddLine(TextLayout& layout, int first, int end, const TextStyle& style) {
  const auto reach = [&] {
    return end > first ? layout.letters[end - 1].x + Advance(layout.letters[end - 1]) : 0;
  };
  const float pen = reach();
  while (end > first && IsBlank(layout.letters[end - 1].character)) --end;
  TextLine line{.first = first, .end = end, .width = reach(), .pen = pen};
  if (end == first) line.largest = style.size * style.scale;
  for (int at = first; at < end; ++at) line.largest = std::max(line.largest, layout.letters[at].size);
  const float height = line.largest * kLineHeight;
  const float top = layout.size.y + (layout.lines.empty() ? 0 : height * (style.line_spacing - 1));
  line.baseline = top + height / 2 + line.largest * kMiddle;
  layout.size = {std::max(layout.size.x, line.width), top + height};
  layout.lines.push_back(line);
}

// The starts of the lines of the paragraph from `first`, which ends after a forced break or with the text.
std::vector<int> FillParagraph(std::vector<Letter>& letters, const std::string& breaks, int first,
                               float width, Clauses clauses) {
  std::vector<int> starts;
  const int count = static_cast<int>(letters.size());
  for (int at = first; at < count && (at == first || breaks[at - 1] != LINEBREAK_MUSTBREAK);
       at = FillLine(letters, breaks, at, width, clauses))
    starts.push_back(at);
  return starts;
}

// The text laid out whole, as when it has no most lines.
TextLayout LayOutWhole(std::string_view text, const TextStyle& style);

TextLayout LayOutCut(std::string_view text, TextStyle style) {
  static const std::u32string_view kDropped = U"，。！？；：、…—,.!?;:";
  const int most = std::exchange(style.lines, 0);
  TextLayout whole = LayOutWhole(text, style);
  const std::vector<Letter>& letters = whole.letters;
  const int count = static_cast<int>(letters.size());
  const std::string breaks = FindBreaks(letters);
  const std::u32string characters = ToCharacters(text);
  // The text up to that letter, and "…" in place of the punctuation and blanks that end it.
  const auto cut = [&](int end) {
    if (end == count) return whole;
    while (end > 0 && (IsBlank(letters[end - 1].character) ||
                       kDropped.find(letters[end - 1].character) != kDropped.npos))
      --end;
    return LayOutWhole(FromCharacters(characters.substr(0, letters[end].source)) + "…", style);
  };
  const auto fits = [&](const TextLayout& layout) { return layout.lines.size() <= most; };
  const auto stub_ended = [&](const TextLayout& layout) {
    const TextLine& last = layout.lines.back();
    return layout.lines.size() > 1 &&
           IsStub(layout.letters, FindBreaks(layout.letters), last.first, last.end);
  };
  // A text that fits is shown whole: a stub at its start reads better than words hidden behind "…".
  if (fits(whole)) return whole;
  int longest = 0;
  for (int shortest_over = whole.lines[most].first + 1; longest + 1 < shortest_over;) {
    const int middle = (longest + shortest_over) / 2;
    (fits(cut(middle)) ? longest : shortest_over) = middle;
  }
  // Cut sooner, it may end after a clause that leaves the last line at least half full; and it does sooner
  // rather than begin its last line with a stub torn from its clause.
  TextLayout fitted = cut(longest);
  const bool stub = stub_ended(fitted);
  const int last_line = fitted.lines.back().first;
  for (int at = std::min<int>(longest, fitted.letters.size()) - 1; at > last_line; --at) {
    if (!stub && (!IsClauseBreak(letters, breaks, at) || fitted.letters[at].x < style.width / 2)) continue;
    if (TextLayout sooner = cut(at); fits(sooner) && !stub_ended(sooner)) return sooner;
  }
  return fitted;
}

}  // namespace

bool IsChinese(char32_t c) {
  return (c >= 0x3400 && c <= 0x4dbf) || (c >= 0x4e00 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) ||
         (c >= 0x20000 && c <= 0x3ffff);
}

bool IsInvisible(char32_t c) {
  return c < ' ' || (c >= 0x7f && c < 0xa0) || (c >= 0x200b && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e) ||
         c == 0x2060 || (c >= 0xfe00 && c <= 0xfe0f) || c == 0xfeff;
}

TextLayout LayOutText(std::string_view text, const TextStyle& style) {
  return style.lines > 0 ? LayOutCut(text, style) : LayOutWhole(text, style);
}

namespace {

TextLayout LayOutWhole(std::string_view text, const TextStyle& style) {
  TextLayout layout{ReadLetters(text, style)};
  const std::string breaks = FindBreaks(layout.letters);
  const int count = static_cast<int>(layout.letters.size());
  std::vector<int> starts;
  // A short paragraph, as of a bubble or a caption, ends its lines with its clauses where that takes no more
  // lines; a longer one is set solid. One whose last line would be a stub of a few characters torn from its
  // words ends them after shorter clauses too.
  const auto ends_in_stub = [&](const std::vector<int>& lines) {
    return IsStub(layout.letters, breaks, lines.back(),
                  FillLine(layout.letters, breaks, lines.back(), style.width));
  };
  for (int first = 0; first < count;) {
    std::vector<int> lines = FillParagraph(layout.letters, breaks, first, style.width, Clauses::kNone);
    for (const Clauses clauses : {Clauses::kHalfFull, Clauses::kThree}) {
      if (lines.size() < 2 || lines.size() > kLinesBrokenByClauses) break;
      if (clauses == Clauses::kThree && !ends_in_stub(lines)) break;
      std::vector<int> by_clauses = FillParagraph(layout.letters, breaks, first, style.width, clauses);
      // Shorter clauses are worth their short lines only where they mend the stub, not tear another.
      if (by_clauses.size() == lines.size() && (clauses != Clauses::kThree || !ends_in_stub(by_clauses)))
        lines = std::move(by_clauses);
    }
    first = FillLine(layout.letters, breaks, lines.back(), style.width);
    starts.insert(starts.end(), lines.begin(), lines.end());
  }
  starts.push_back(count);
  for (size_t line = 0; line + 1 < starts.size(); ++line)
    FillLine(layout.letters, breaks, starts[line], style.width);
  for (size_t line = 1; line + 1 < starts.size(); ++line) {
    const int end = starts[line + 1];
    if (end == count || breaks[end - 1] == LINEBREAK_MUSTBREAK)
      starts[line] = Carried(layout.letters, breaks, starts[line - 1], starts[line], end, style.width);
  }
  for (size_t line = 0; line + 1 < starts.size(); ++line)
    AddLine(layout, starts[line], starts[line + 1], style);
  if (count == 0 || layout.letters.back().character == '\n') AddLine(layout, count, count, style);
  static std::atomic<uint64_t> made = 0;
  layout.serial = ++made;
  return layout;
}

}  // namespace

}  // namespace sixkeys
