// StripRows, the content function behind kit/Strip: it sizes and places rows of panels and their words, and
// StopsApart, which spreads the stops of a strip further on a screen taller than the tall phone's.
// Distances here are measured down from the top of the strip.
#include "engine/assets/content.h"
#include "engine/assets/picture.h"
#include "engine/base/strings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "story/flow/shorthand.h"

namespace sixkeys {
namespace {

constexpr float kStripWidth = kDesignScreen.x, kColumnWidth = 1130, kGutter = 26, kRowGap = 64;
constexpr float kShortestScreen = 2208;
// A phone of 540x1280: at a stop, the rows before and after stay out of sight on one as tall.
constexpr float kTallScreen = 2944;
constexpr float kTextSize = 48, kRowHeight = 66, kLongestRow = 16 * kTextSize;
constexpr Vec2 kPadding{112, 86};
// How far words reach into their panel: little at the top, where the faces are.
constexpr float kTopOverlap = 56, kBottomOverlap = 84, kStackGap = 66, kTailInset = 96, kTagRoom = 290;
constexpr float kTagAbove = 46;  // How far a name tag stands out above its bubble.
// The corner of kit/HomeButton, with the margin that the strip keeps from it, from the screen's top left.
constexpr Vec2 kHomeCorner{44 + 140 + 24, 60 + 140 + 24};
// How many characters further a row of a strip's words may reach to end after a clause.
constexpr float kClauseReach = 3;

// A caption or a bubble.
struct Words {
  std::string kind;
  Value text, who, options;
  bool top = true;
  float side = 0.5f;  // 0 is flush left, 1 flush right.
  float wrap = 0;
  Vec2 size;

  // Below a panel, the tail and the name tag share the bubble's upper edge.
  bool crowded() const { return !top && kind != "caption" && !who.is_null(); }
};

struct Panel {
  Value written;
  List<Words> words;
  float left = 0, width = 0;
};

struct Row {
  List<Panel> panels;
  Words narration;  // For a row without panels.
  float gap = kRowGap, above = 0, height = 0, below = 0;
  Value stop;
  float lower = 0;  // How far below the middle it stands at its stop.
  float top = 0;

  float middle() const { return top + height / 2; }
};

float WidthOf(char32_t character) { return character < 128 ? kTextSize * 0.55f : kTextSize; }

// How many lines of this width the paragraph takes, filled as the text's layout fills them. A line gives its
// last character to the next rather than let that begin with punctuation. With `by_clauses`, each line ends
// after a clause (a comma, a full stop, an ellipsis, a closing quote), its last one rather than within a word
// if it is half full there, or this gives 0 if one cannot.
int LinesAt(std::u32string_view paragraph, float width, bool by_clauses) {
  static const std::u32string_view kClauseEnds = U"，。！？；：、…—）」』》”’",
                                   kNoLineStart = U"，。！？；：、…）」』》”’";
  const auto ends_clause = [&](size_t at) { return kClauseEnds.find(paragraph[at - 1]) != kClauseEnds.npos; };
  int lines = 1;
  float x = 0;
  for (size_t at = 0, first = 0, clause = 0; at < paragraph.size(); ++at) {
    if (at > first && x >= width / 2 && ends_clause(at)) clause = at;
    x += WidthOf(paragraph[at]);
    if (x <= width + 0.5f) continue;
    size_t start = at;
    while (start > first + 1 && kNoLineStart.find(paragraph[start]) != kNoLineStart.npos) --start;
    if (by_clauses && !ends_clause(start)) start = clause;
    if (start <= first) return 0;
    ++lines, x = 0, at = start - 1, first = start, clause = 0;
  }
  return lines;
}

// The font's Chinese characters are square; a row may give up its last one to keep punctuation off the next.
void Measure(Words& words, float room) {
  words.wrap = std::floor(std::min(room - kPadding.x, kLongestRow) / kTextSize) * kTextSize;
  float widest = 0, rows = 0;
  for (const std::string& paragraph : Split(words.text.AsText(), "\n")) {
    const std::u32string characters = ToCharacters(paragraph);
    float width = 0;
    for (const char32_t character : characters) width += WidthOf(character);
    const float count = width <= words.wrap ? 1 : std::ceil(width / (words.wrap - kTextSize / 2));
    float even = count == 1 ? width : std::min(words.wrap, width / count + 2 * kTextSize);
    // Rows of about the same length look better than a full one and a stub, and better still where they end
    // with a clause a character or three further on. The layout breaks at the clauses only where that takes
    // no more rows than filling them would, so a width at which they fill fewer rows does not do.
    if (count > 1) {
      even = std::min(words.wrap, std::ceil(even / kTextSize) * kTextSize);
      for (float wider = even; wider <= std::min(words.wrap, even + kClauseReach * kTextSize);
           wider += kTextSize)
        if (LinesAt(characters, wider, true) == count && LinesAt(characters, wider, false) == count) {
          even = wider;
          break;
        }
    }
    widest = std::max(widest, even);
    rows += count;
  }
  if (rows > 1) words.wrap = widest = std::min(words.wrap, std::ceil(widest / kTextSize) * kTextSize);
  words.size = Vec2{std::max(widest, 150.f), rows * kRowHeight} + kPadding;
  if (words.crowded()) words.size.x = std::max(words.size.x, kTagRoom + kTailInset);
}

// A text, or a map whose first key is `text` or the speaker.
Words ReadWords(const std::string& kind, const Value& written, std::string corner) {
  Words words{kind, written};
  if (written.is_map()) {
    const auto& [first, text] = written.entries().front();
    words.text = text;
    words.options = written;
    words.options.Take(first);
    if (first != "text") words.who = ReadOr(CastMember(first), Record({{"name", first}}));
  }
  const Value given = words.options.is_map() ? words.options.Take("corner") : Value();
  ReadValue(given, corner);
  static const List<std::string> kCorners{"top-left",    "top",    "top-right",
                                          "bottom-left", "bottom", "bottom-right"};
  const int index = kCorners.IndexOf(corner);
  if (index < 0) given.Reject(fmt::format("unknown corner '{}'", corner));
  words.top = index < 3;
  words.side = index % 3 / 2.f;
  return words;
}

// The first bubble goes above the panel and the answers below it, from side to side.
List<Words> WordsOf(const Value& panel) {
  List<Words> words;
  const int bubbles = ItemsOf(panel["say"]).count() + ItemsOf(panel["think"]).count();
  int captions = 0, placed = 0;
  for (const auto& [kind, written] : panel.entries()) {
    if (kind != "caption" && kind != "say" && kind != "think") continue;
    for (const Value& item : ItemsOf(written)) {
      if (kind == "caption") {
        words.push_back(ReadWords(kind, item, captions++ == 0 && placed == 0 ? "top-left" : "bottom-right"));
      } else {
        const char* first = bubbles == 1 ? "top" : "top-left";
        words.push_back(ReadWords(kind, item,
                                  placed == 0  ? first
                                  : placed % 2 ? "bottom-right"
                                               : "bottom-left"));
        ++placed;
      }
    }
  }
  return words;
}

// How far a panel's words stand out above or below it.
float Overhang(const Panel& panel, bool top) {
  float reach = -kStackGap - (top ? kTopOverlap : kBottomOverlap);
  for (const Words& words : panel.words)
    if (words.top == top) reach += words.size.y + kStackGap;
  return std::max(reach, 0.f);
}

// Places and comic backgrounds are cropped; any other picture keeps its shape.
float AspectOf(const Value& panel) {
  const std::string name = ReadOr<std::string>(panel["picture"], "");
  if (!Picture::Exists(name) || name.starts_with("places/") || name.starts_with("comic/")) return 1.4f;
  const Vec2 size = Picture::Named(name).size();
  return size.x / size.y;
}

void ShareWidth(Row& row) {
  const float room = kColumnWidth - kGutter * (row.panels.count() - 1);
  float free = room, aspects = 0, used = -kGutter;
  for (const Panel& panel : row.panels)
    panel.written.Find("width") ? free -= panel.written["width"].AsFloat()* room
                                : aspects += AspectOf(panel.written);
  for (Panel& panel : row.panels) {
    const Value& share = panel.written["width"];
    panel.width = share.is_null() ? free * AspectOf(panel.written) / aspects : share.AsFloat() * room;
    if (panel.width < 200 || panel.width > kStripWidth)
      panel.written.Reject("`width` is a share of the row, such as 0.6");
    panel.left = used + kGutter;
    used += kGutter + panel.width;
  }
  const std::string align = ReadOr<std::string>(row.panels.front().written["align"], "centre");
  const float indent = (kColumnWidth - used) * (align == "left" ? 0 : align == "right" ? 1 : 0.5f);
  for (Panel& panel : row.panels) panel.left += indent - kColumnWidth / 2;
}

Row ReadRow(const Value& written) {
  Row row;
  if (written.is_scalar()) {
    row.narration = {"narration", written};
    Measure(row.narration, kColumnWidth);
    row.height = row.narration.size.y;
    return row;
  }
  for (const Value& panel : ItemsOf(written)) row.panels.push_back({panel, WordsOf(panel)});
  ShareWidth(row);
  float natural = 1e6f;
  for (Panel& panel : row.panels) {
    for (Words& words : panel.words) Measure(words, panel.width + (row.panels.count() == 1 ? 0 : kGutter));
    natural = std::min(natural, panel.width / AspectOf(panel.written));
    row.height = std::max(row.height, ReadOr(panel.written["height"], 0.f));
    row.above = std::max(row.above, Overhang(panel, true));
    row.below = std::max(row.below, Overhang(panel, false));
    ReadValue(panel.written["gap"], row.gap);
    ReadValue(panel.written["stop"], row.stop);
  }
  if (row.height == 0) row.height = natural;
  return row;
}

// Gives the strip's height.
float Stack(List<Row>& rows, float head_room, float end_room) {
  float y = head_room;
  for (Row& row : rows) {
    row.top = y + row.gap + row.above;
    y = row.top + row.height + row.below;
  }
  return y + end_room;
}

// How far the left edge of these words lies right of their panel's.
float WordsLeft(const Words& words, const Panel& panel) {
  const float inset = words.kind == "caption" ? -14 : std::min(24.f, (panel.width - words.size.x) / 2);
  return Lerp(inset, -inset, words.side) + (panel.width - words.size.x) * words.side;
}

// How far below the middle of the shortest screen a row stands at its stop, so that the words above it keep
// clear of the home button's corner, as far as the room below it allows.
float Lowering(const Row& row) {
  float lower = 0;
  for (const Panel& panel : row.panels) {
    float top = Overhang(panel, true);  // How far the next words above reach above the panel.
    for (const Words& words : panel.words) {
      if (!words.top) continue;
      const float left = kStripWidth / 2 + panel.left + WordsLeft(words, panel);
      const float reach = top + (words.kind == "caption" || words.who.is_null() ? 0 : kTagAbove);
      if (left < kHomeCorner.x)
        lower = std::max(lower, kHomeCorner.y - (kShortestScreen / 2 - row.height / 2 - reach));
      top -= words.size.y + kStackGap;
    }
  }
  return std::clamp(lower, 0.f, kShortestScreen / 2 - row.height / 2 - row.below);
}

// A row that the strip stops at is seen alone, with none of its neighbours' edges at the screen's: the gaps
// around it reach beyond a screen this tall.
void IsolateStops(List<Row>& rows, float tall) {
  for (int i = 0; i < rows.count(); ++i) {
    if (rows[i].stop.is_null()) continue;
    const float reach = tall / 2 - rows[i].height / 2, lower = rows[i].lower;
    if (i > 0) rows[i].gap = std::max(rows[i].gap, reach + lower - rows[i].above);
    if (i + 1 < rows.count())
      rows[i + 1].gap = std::max(rows[i + 1].gap, reach - lower + kTagAbove - rows[i].below);
  }
}

// Widens the gaps until each row with a `stop` is in the middle of the screen at that scroll value, and gives
// how far the strip then scrolls. `margin` is how far the screen's middle then lies below the top of the
// strip, and above its end. The room to spare between two stops goes to all the gaps between them or, with
// `around_stops`, only to those next to a stop.
float SpreadToStops(List<Row>& rows, float height, float margin, bool around_stops) {
  struct Mark {
    int row;
    float value, y;
  };
  List<Mark> marks{{-1, 1, margin}};
  for (int i = 0; i < rows.count(); ++i)
    if (!rows[i].stop.is_null())
      marks.push_back({i, rows[i].stop.AsFloat(), rows[i].middle() - rows[i].lower});
  marks.push_back({rows.count(), 0, height - margin});

  float range = 0;
  for (int i = 1; i < marks.count(); ++i) {
    const float share = marks[i - 1].value - marks[i].value, needed = marks[i].y - marks[i - 1].y;
    if (share > 0) range = std::max(range, needed / share);
    if (share < 0 || (share == 0 && needed > 0))
      rows[marks[std::min(i, marks.count() - 2)].row].stop.Reject("the strip cannot be there at that value");
  }
  for (int i = 1; i < marks.count(); ++i) {
    const float slack = (marks[i - 1].value - marks[i].value) * range - (marks[i].y - marks[i - 1].y);
    const int last = std::min(marks[i].row, rows.count() - 1),
              first = std::min(std::max(marks[i - 1].row + 1, 1), marks[i].row);
    List<int> taking;
    for (int row = first; row <= last; ++row)
      if (!around_stops || row == marks[i].row || row == marks[i - 1].row + 1) taking.push_back(row);
    for (const int row : taking) rows[row].gap += slack / taking.count();
  }
  return range;
}

// `edge` is how far the words' inner edge lies outside the panel.
Value WordsNode(const Words& words, const Panel& panel, float edge) {
  Value node = words.options;
  const float inset = words.kind == "caption" ? -14 : std::min(24.f, (panel.width - words.size.x) / 2);
  const float x = Lerp(inset, -inset, words.side), left = WordsLeft(words, panel);
  const Value aim = node.is_map() ? node.Take("x") : Value();
  const float speaker = ReadOr(aim, Lerp(0.3f, 0.7f, words.side)) * panel.width - left;
  const bool tag_right = words.crowded() && speaker < words.size.x / 2;
  const float tail = std::clamp(speaker + (words.side > 0.5f ? -40 : 40),
                                words.crowded() && !tag_right ? kTagRoom : kTailInset,
                                words.size.x - (tag_right ? kTagRoom : kTailInset));
  Value placed = Record({{"use", words.kind == "caption" ? "kit/Caption" : "kit/PanelBubble"},
                         {"with", Record({{"text", words.text}, {"max_width", words.wrap + 2}})},
                         {"anchor", ToValue(Vec2{words.side, words.top ? 1 : 0})},
                         {"pivot", ToValue(Vec2{words.side, words.top ? 0 : 1})},
                         {"at", ToValue(Vec2{x, words.top ? edge : -edge})}});
  if (words.kind != "caption") {
    placed.Merge(Record({{"with", Record({{"name", words.who["name"]},
                                          {"colour", words.who["colour"]},
                                          {"thought", words.kind == "think"},
                                          {"tail", tail / words.size.x},
                                          {"lean", speaker > tail ? -1 : 1},
                                          {"up", !words.top},
                                          {"min_width", words.crowded() ? words.size.x : 260},
                                          {"name_side", tag_right ? 1 : 0}})}}));
  }
  if (node.is_map()) placed.Merge(node);
  return placed;
}

Value PanelNode(const Panel& panel, const Row& row) {
  Value node =
      Record({{"use", "kit/Panel"},
              {"with", Record({{"picture", panel.written["picture"]}, {"frame", panel.written["frame"]}})},
              {"anchor", "top"},
              {"pivot", "centre"},
              {"at", ToValue(Vec2{panel.left + panel.width / 2, -row.middle()})},
              {"size", ToValue(Vec2{panel.width, row.height})}});
  float above = Overhang(panel, true), below = -kBottomOverlap;
  for (int number = 1; const Words& words : panel.words) {
    if (words.top) above -= words.size.y;
    node.Set(fmt::format("/Words{}", number++), WordsNode(words, panel, words.top ? above : below));
    words.top ? above -= kStackGap : below += words.size.y + kStackGap;
  }
  Value own = panel.written;
  for (const char* key :
       {"picture", "frame", "caption", "say", "think", "width", "height", "align", "gap", "stop", "name"})
    own.Take(key);
  node.Merge(own);
  return node;
}

// The names of each row's nodes in the column.
List<List<std::string>> NamesOf(const List<Row>& rows) {
  List<List<std::string>> names;
  for (int panels = 0, narrations = 0; const Row& row : rows) {
    List<std::string>& own = names.emplace_back();
    for (const Panel& panel : row.panels)
      own.push_back(ReadOr(panel.written["name"], fmt::format("Panel{}", ++panels)));
    if (row.panels.empty()) own.push_back(fmt::format("Narration{}", ++narrations));
  }
  return names;
}

Value ColumnNode(const List<Row>& rows) {
  Value column;
  const List<List<std::string>> names = NamesOf(rows);
  for (int index = 0; const Row& row : rows) {
    const List<std::string>& own = names[index++];
    for (int panel = 0; panel < row.panels.count(); ++panel)
      column.Set("/" + own[panel], PanelNode(row.panels[panel], row));
    if (!row.panels.empty()) continue;
    column.Set(
        "/" + own.front(),
        Record({{"use", "kit/Narration"},
                {"with", Record({{"text", row.narration.text}, {"max_width", row.narration.wrap + 2}})},
                {"at", ToValue(Vec2{0, -row.middle()})}}));
  }
  return column;
}

struct Arranged {
  float height = 0, range = 0;  // With no stops, the strip scrolls as far as its height takes.
};

// Places the rows, each with a stop alone on a screen this tall. The strip stands in the middle of the
// screen, and on one taller than the tall phone's it is as much longer: its top and its end then lie as far
// inside the screen's as on that phone, so that it opens and ends as there. The rows keep the gaps that they
// have on that phone, but for those next to a stop, seen alone, which widen by half the difference and take
// what the strip's longer scroll leaves to spare.
Arranged Arrange(List<Row>& rows, float head_room, float end_room, float tall) {
  if (std::ranges::none_of(rows, [](const Row& row) { return !row.stop.is_null(); }))
    return {Stack(rows, head_room, end_room)};
  const float wider = std::max(tall - kTallScreen, 0.f) / 2;
  if (wider > 0) {
    Arrange(rows, head_room, end_room, kTallScreen);
    // A gap between two stops widens once: the screen's half that it must reach beyond grows by `wider`
    // whichever of the two is in the middle.
    for (int i = 1; i < rows.count(); ++i)
      if (!rows[i - 1].stop.is_null() || !rows[i].stop.is_null()) rows[i].gap += wider;
  } else {
    IsolateStops(rows, tall);
  }
  Arranged strip;
  const float margin = kShortestScreen / 2 + wider;
  strip.range = SpreadToStops(rows, Stack(rows, head_room, end_room), margin, wider > 0);
  Stack(rows, head_room, end_room);
  strip.height = strip.range + 2 * margin;
  return strip;
}

// What StopsApart keeps of a row: its nodes, and what its place follows from, before its gap is widened.
struct RowPlace {
  List<std::string> nodes;
  float gap = 0, above = 0, height = 0, below = 0, lower = 0;
  Value stop;
  FIELDS(nodes, gap, above, height, below, lower, stop);
};

List<Row> RowsOf(const List<RowPlace>& places) {
  List<Row> rows;
  for (const RowPlace& place : places)
    rows.push_back({.gap = place.gap,
                    .above = place.above,
                    .height = place.height,
                    .below = place.below,
                    .stop = place.stop,
                    .lower = place.lower});
  return rows;
}

Value StripRows(const Value& arguments) {
  List<Row> rows;
  for (const Value& row : arguments["rows"].items()) {
    rows.push_back(ReadRow(row));
    rows.back().lower = Lowering(rows.back());
  }
  List<RowPlace> places;
  for (int index = 0; const List<std::string>& names : NamesOf(rows)) {
    const Row& row = rows[index++];
    places.push_back({names, row.gap, row.above, row.height, row.below, row.lower, row.stop});
  }
  const float head_room = arguments["head_room"].AsFloat(), end_room = arguments["end_room"].AsFloat();
  const Arranged strip = Arrange(rows, head_room, end_room, kTallScreen);
  Value content = Record({{"size", ToValue(Vec2{0, strip.height})}});
  if (strip.range > 0)
    content = Record({{"anchor", ToValue(List<int>{0, 0, 1, 1})},
                      {"size", ToValue(Vec2{0, strip.range})},
                      {"StopsApart", Record({{"column", arguments["column"]},
                                             {"head_room", head_room},
                                             {"end_room", end_room},
                                             {"rows", ToValue(places)}})}});
  Value column = ColumnNode(rows);
  column.Set("size", ToValue(Vec2{kStripWidth, strip.height}));
  content.Set("/" + arguments["column"].AsText(), column);
  return content;
}

// On the content of a strip with stops. The gaps around a stop are made to hide its neighbours on a phone up
// to the tall one; on a taller screen they widen at run time, as far as its height takes, and the strip
// scrolls further, so that each stop still lies in the middle at its value.
class StopsApart : public Component {
  void OnUpdate() override {
    const Ref<ScrollView> view = GetInParents<ScrollView>();
    const Ref<Node> column = node()->TryFind(column_);
    if (!view || !column) return;
    const Node& viewport = view->viewport ? *view->viewport : *view->node();
    const float tall = std::max(kTallScreen, viewport.rect().size().y);
    if (tall == fitted_for_) return;
    if (placed_.empty()) Place(*column, kTallScreen);  // Where the rows were made.
    fitted_for_ = tall;
    const float position = view->position().y;
    const Arranged strip = Place(*column, tall);
    node()->SetSizeDelta({node()->size_delta().x, strip.range});
    column->SetSizeDelta({column->size_delta().x, strip.height});
    view->SetVerticalPosition(position);
  }

  // Moves each row's nodes to where the rows stand for a screen this tall, and gives how far the strip
  // scrolls and how long it is.
  Arranged Place(Node& column, float tall) {
    List<Row> rows = RowsOf(rows_);
    const Arranged strip = Arrange(rows, head_room_, end_room_, tall);
    const bool made = placed_.empty();
    for (int index = 0; index < rows.count(); ++index) {
      if (made) placed_.push_back(rows[index].middle());
      const float by = rows[index].middle() - std::exchange(placed_[index], rows[index].middle());
      if (by == 0) continue;
      for (const std::string& name : rows_[index].nodes)
        if (const Ref<Node> part = column.TryFind(name))
          part->SetAnchoredPosition(part->anchored_position() - Vec2(0, by));
    }
    return strip;
  }

  std::string column_ = "box";
  float head_room_ = 0, end_room_ = 0;
  List<RowPlace> rows_;
  FIELDS(column_, head_room_, end_room_, rows_);

  float fitted_for_ = 0;
  List<float> placed_;
};

COMPONENT(StopsApart, Component);

}  // namespace

PURE_CONTENT_FUNCTION(StripRows);

}  // namespace sixkeys
