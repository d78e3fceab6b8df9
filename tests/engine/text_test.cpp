#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/ui/text_layout.h"
#include "screen_test.h"

namespace sixkeys {
namespace {

// The lines of a text in letters of 10, joined by bars.
std::string Lines(std::string_view text, float width, bool rich = true, int most = 0) {
  const TextLayout layout = LayOutText(text, {.size = 10, .rich = rich, .width = width, .lines = most});
  std::u32string lines;
  for (const TextLine& line : layout.lines) {
    if (&line != &layout.lines[0]) lines += '|';
    for (int at = line.first; at < line.end; ++at) lines += layout.letters[at].character;
  }
  return FromCharacters(lines);
}

TEST(TextLayout, WrapsByTheUnicodeRules) {
  const std::tuple<const char*, float, const char*> cases[] = {{"一二三四五六", 40, "一二三四|五六"},
                                                               {"一二三四，五", 40, "一二三|四，五"},
                                                               {"一二三（四）五", 40, "一二三|（四）五"},
                                                               {"一二 hello 三", 40, "一二|hello 三"},
                                                               {"一\n\n二\r\n", 40, "一||二|"},
                                                               {"一二", -5, "一|二"},
                                                               {"。。。", 20, "。。|。"},
                                                               {"一<size=30>二</size>三", 40, "一二|三"},
                                                               {"", 40, ""}};
  for (const auto& [text, width, lines] : cases) EXPECT_EQ(Lines(text, width), lines);
}

TEST(TextLayout, AParagraphDoesNotEndInALoneChineseCharacter) {
  const std::tuple<const char*, float, const char*> cases[] = {
      {"一二三四五六七八九", 40, "一二三四|五六七|八九"},
      {"一二三四五六七八九。", 40, "一二三四|五六七|八九。"},
      {"一二三四「五」", 40, "一二三|四「五」"},
      {"一二三四五\n六七八九十", 40, "一二三|四五|六七八|九十"},
      {"一二三", 40, "一二三"},
      {"一二", 15, "一|二"},
      {"一二三", 15, "一|二|三"},
      {"一二三四 ok", 40, "一二三四|ok"},
      // A unit keeps the number that it counts.
      {"一二三四五六30米", 75, "一二三四五六|30米"},
      {"一二三四五六 30 米", 85, "一二三四五六|30 米"},
      // The last line of a clause takes the clause before along, rather than a piece torn from it.
      {"一二三四五六七八九十一二三四五。六七八，九！", 100, "一二三四五六七八九十|一二三四五。|六七八，九！"},
  };
  for (const auto& [text, width, lines] : cases) EXPECT_EQ(Lines(text, width), lines) << text;
}

// Short paragraphs break after a clause, or before a quotation, where one lies in the line's second half and
// the paragraph takes no more lines so; long ones, and lines with no clause that far on, fill up. One whose
// last line would begin with a stub of up to three characters torn from its clause breaks after a clause that
// leaves three characters or more.
TEST(TextLayout, AShortParagraphBreaksBetweenClausesRatherThanWithinAWord) {
  const std::tuple<const char*, float, const char*> cases[] = {
      {"包里有什么？一支笔，半块饼干，色卡。", 110, "包里有什么？一支笔，|半块饼干，色卡。"},
      {"他的车就停在车站旁边。为了这十步，他走了两站路。", 140,
       "他的车就停在车站旁边。|为了这十步，他走了两站路。"},
      {"也许只是顺路……顺了三个路口的路。", 110, "也许只是顺路……|顺了三个路口的路。"},
      {"可小票上印着“会员卓先生”。", 90, "可小票上印着|“会员卓先生”。"},
      {"一二，三四五六七八九十", 80, "一二，三四五六七|八九十"},
      {"一二三四五，六七八九十一二三四五", 80, "一二三四五，六七|八九十一二三四五"},
      {"一二三四五，六七八\n一二三四五，六七八", 80, "一二三四五，|六七八|一二三四五，|六七八"},
      {"一二三四五，六七八九十一二三四五，六七八九十一二三四五，六七八九", 80,
       "一二三四五，六七|八九十一二三四|五，六七八九十一|二三四五，六七|八九"},
      // Whose last line would begin with a stub torn from its clause, after a clause of three or more.
      {"记住了。突然有点想哭是怎么回事。", 130, "记住了。|突然有点想哭是怎么回事。"},
      {"记住了。突然有点想哭是怎么回事。", 140, "记住了。|突然有点想哭是怎么回事。"},
      {"新室友进门第一件事，是给门口的鞋拍了张照。有点意思。", 200,
       "新室友进门第一件事，|是给门口的鞋拍了张照。有点意思。"},
      {"一二三，四五六七八九十一二三四五六七八九十一", 100, "一二三，|四五六七八九十一二三|四五六七八九十一"},
      {"行，三个人用那种眼神担心一台相机。", 140, "行，三个人用那种眼神担心一台|相机。"},
      {"六个单身的人围观别人相亲，好悲壮。", 130, "六个单身的人围观别人相亲，|好悲壮。"},
      {"一二三，四五六七八九十一二三四", 100, "一二三，四五六七八九|十一二三四"},
      // Nor where that tears another stub, after a short first line: the solid lines stay.
      {"一二三，四五六七八九十一二三四五六七八，九十一二三四五六，七八。", 140,
       "一二三，四五六七八九十一二三|四五六七八，九十一二三四五|六，七八。"},
  };
  for (const auto& [text, width, lines] : cases) EXPECT_EQ(Lines(text, width), lines) << text;
}

// A text with more lines than it may have is cut by the width of its letters, after a clause that leaves its
// last line half full, and ends in … in place of the clause's punctuation. One that would begin the last
// with a stub torn from its clause is cut sooner; one that fits is not cut.
TEST(TextLayout, ATextWithTooManyLinesIsCutAtAClauseAndEndsInAnEllipsis) {
  const std::tuple<const char*, float, int, const char*> cases[] = {
      {"一二三四五六七八九十", 100, 1, "一二三四五六七八九十"},
      {"一二三四五六七八九十一二", 100, 1, "一二三四五六七八九…"},
      {"一二三四五六七八九十一二", 50, 2, "一二三四五|六七八九…"},
      {"一二三四五六，七八九十一二", 100, 1, "一二三四五六…"},
      {"一二，三四五六七八九十一二", 100, 1, "一二，三四五六七八…"},
      {"一二三四五六七八。\n九十", 100, 1, "一二三四五六七八…"},
      {"一二三四五六七八九十，一二三四五六七八九十一二三四五六七八九十", 100, 2,
       "一二三四五六七八九|十，一二三四五六七…"},
      {"<color=red>一二三四五六七八九十一</color>", 100, 1, "一二三四五六七八九…"},
      // Cut, it would begin its last line with a stub torn from its clause: it is cut sooner. Had it fitted,
      // it would have been shown whole, stub and all.
      {"一二三四五六七，八九十。一二三四五六七八九十一二", 100, 2, "一二三四五六七，|八九十。一二三四五…"},
      {"一二三四五六七，八九十。一二三四五六七八", 100, 2, "一二三四五六七，八九|十。一二三四五六七八"},
      {"一二三四五六七，八九十。一二三四五六七八", 100, 3, "一二三四五六七，八九|十。一二三四五六七八"},
  };
  for (const auto& [text, width, most, lines] : cases)
    EXPECT_EQ(Lines(text, width, true, most), lines) << text;
}

TEST(TextLayout, ShowsWhatIsNotAWellFormedTag) {
  const std::pair<const char*, const char*> cases[] = {
      {"<b><color=red>一</b></color>二", "一二"},
      {"</color></size></b>一<color=#ff000080>二", "一二"},
      {"1<2>0 <<b>> <", "1<2>0 <> <"},
      {"<color=#ff", "<color=#ff"},
      {"<color=>一<color=#ggg>", "<color=>一<color=#ggg>"},
      {"<size=-4><size=nan><size=>", "<size=-4><size=nan><size=>"},
      {"一\xff", "一\uFFFD"},
      {"一\uFFFF二", "一\uFFFF二"}};
  for (const auto& [text, shown] : cases) EXPECT_EQ(Lines(text, 1000), shown);
  EXPECT_EQ(Lines("<b>一</b>", 1000, false), "<b>一</b>");
}

using TextTest = ScreenTest;

TEST_F(TextTest, AFittedBubbleFollowsItsTextAndWrapsAtItsWidest) {
  const Ref<Text> text = Show("{size: 10, Text: {size: 50, max_width: 220}, SizeFitter: {}}")->Get<Text>();
  text->SetText("<color=#f00>一二</color>");
  Step();
  EXPECT_EQ(text->text(), "<color=#f00>一二</color>");
  EXPECT_THAT(text->node()->size(), IsNear(100, 65));
  text->SetText("一二三四五六");
  Step();
  EXPECT_THAT(text->node()->size(), IsNear(200, 130));
  EXPECT_THAT(text->End(), IsNear(50, -32.5));
  EXPECT_FALSE(text->Overflows());
  // Its last line takes a character along, and the bubble, as wide as the line before is then, keeps it so.
  text->SetText("一二三四五");
  Step();
  EXPECT_THAT(text->node()->size(), IsNear(150, 130));
  EXPECT_THAT(text->BoxesOf(0, 3 * 3).size(), 1);
  EXPECT_FALSE(text->Overflows());
}

TEST_F(TextTest, ATypedTextLiesWhereTheWholeWillAndShowsWhatIsTyped) {
  const Ref<Text> text = Show("{size: [40, 100], Text: {size: 10, align: TopLeft}}")->Get<Text>();
  const std::string whole = "一二三四五六七八九";
  text->TypeToward(whole);
  for (int typed = 1; typed <= 9; ++typed) {
    text->SetText(Substring(whole, 0, typed));
    Step();
    EXPECT_THAT(text->PreferredSize(1), testing::FloatEq(39));
    // The eighth character, which the last line takes along, is on that line from the start.
    EXPECT_EQ(text->BoxesOf(0, 3 * 8).size(), typed <= 4 ? 1 : typed <= 7 ? 2 : 3) << typed;
    WaitForGlyphs(true);
    DrawList list;
    BuildDrawList(ScreenSize(), list);
    EXPECT_EQ(list.vertices.size(), 4 * typed);
  }
  text->SetText("一二三四五六七八");
  EXPECT_THAT(text->PreferredSize(1), testing::FloatEq(26));
}

TEST_F(TextTest, ShrinksRatherThanOverflow) {
  const Ref<Text> text = Show("{size: [200, 60], Text: {text: 一二三四五六, size: 50}}")->Get<Text>();
  for (const bool wrap : {true, false}) {
    text->wrap = wrap;
    text->shrink = false;
    EXPECT_TRUE(text->Overflows());
    text->shrink = true;
    EXPECT_FALSE(text->Overflows());
  }
}

TEST_F(TextTest, AFieldsTextTooLongEvenShrunkShowsItsEndWithinItsBox) {
  const Ref<Text> text =
      Show("{size: [200, 60], Text: {size: 50, align: Left, wrap: false, shrink: true}}")->Get<Text>();
  std::string words;
  for (int i = 0; i < 20; ++i) words += "一二三四五六七八九十";
  text->SetText(words);
  const auto letters_drawn_within = [&](float left, float right) {
    Step();
    WaitForGlyphs(true);
    DrawList list;
    BuildDrawList(ScreenSize(), list);
    int within = 0;
    for (size_t at = 0; at < list.vertices.size(); at += 4) {
      const float first = list.vertices[at].position.x - ScreenSize().x / 2,
                  last = list.vertices[at + 2].position.x - ScreenSize().x / 2;
      within += std::min(first, last) >= left - 1 && std::max(first, last) <= right + 1;
    }
    return std::pair(within, static_cast<int>(list.vertices.size() / 4));
  };
  EXPECT_TRUE(text->Overflows());
  const auto [inside_before, drawn_before] = letters_drawn_within(-100, 100);
  EXPECT_LT(inside_before, drawn_before);
  text->keep_end = true;
  EXPECT_FALSE(text->Overflows());
  EXPECT_NEAR(text->End().x, 100, 1);
  const auto [within, drawn] = letters_drawn_within(-100, 100);
  EXPECT_EQ(within, drawn);
  EXPECT_GT(drawn, 5);
  EXPECT_LT(drawn, 20);
  // A text that fits is shown as it was, and blanks at its end keep it in the box too.
  text->SetText("一二三");
  EXPECT_THAT(letters_drawn_within(-100, -100 + 3 * 50), std::pair(3, 3));
  text->SetText("一二三" + std::string(10, ' '));
  EXPECT_NEAR(text->End().x, 100, 1);
  const auto [within_blanks, drawn_blanks] = letters_drawn_within(-100, 100);
  EXPECT_EQ(within_blanks, drawn_blanks);
  EXPECT_LT(drawn_blanks, 3);
}

TEST_F(TextTest, ATextThatEndsInAnEllipsisShowsTheLinesThatFitAndReadsBackWhole) {
  const Ref<Text> text =
      Show("{size: [100, 30], Text: {size: 10, align: TopLeft, ellipsis: true}}")->Get<Text>();
  const std::string whole = "一二三四五六七八九十，一二三四五六七八九十一二三四五六七八九十";
  text->SetText(whole);
  Step();
  EXPECT_EQ(text->text(), whole);
  EXPECT_FALSE(text->Overflows());
  EXPECT_EQ(text->BoxesOf(0, whole.size()).size(), 2);
  WaitForGlyphs(true);
  DrawList list;
  BuildDrawList(ScreenSize(), list);
  // The nine characters of the first line, and nine and … of the second.
  EXPECT_EQ(list.vertices.size(), 4 * 19);
}

TEST_F(TextTest, GlyphsLieOnWholePixelsAtAnyWindowSize) {
  Show("{at: [0.3, 0.7], size: 300, Text: 六把钥匙}");
  for (const Vec2 window : {Vec2(457, 989), Vec2(1242, 2688), Vec2(1863, 4032)}) {
    DrawList list;
    BuildDrawList(window, list);
    ASSERT_EQ(list.vertices.size(), 4 * 4);
    const Vertex &low = list.vertices[0], &high = list.vertices[2];
    const Vec2 texels = (high.uv - low.uv) * list.batches[0].picture->size;
    EXPECT_EQ(low.position, Rounded(low.position));
    EXPECT_THAT(high.position - low.position, IsNear(texels.x, -texels.y));
  }
}

TEST_F(TextTest, AWindowsFrameRendersAheadTheGlyphsOfTextWithinAScreenOfIt) {
  // In screens from the middle: on the screen, above it by half a screen, and by two and a half.
  const std::tuple<float, bool, bool> cases[] = {{0, true, true}, {1, false, true}, {3, false, false}};
  for (const auto& [at, shown, rendered] : cases) {
    const Ref<Node> text = Show(fmt::format("{{at: [0, {}], size: 100, Text: 锁}}", at * ScreenSize().y));
    for (const bool window : {false, true}) {
      ForgetGlyphSheets();
      DrawList list;
      WaitForGlyphs(!window);
      BuildDrawList(ScreenSize(), list);
      WaitForGlyphs(true);
      EXPECT_EQ(list.vertices.empty(), !shown) << at;
      EXPECT_EQ(GlyphSheetBytes() > 0, shown || (window && rendered)) << at << (window ? " in a window" : "");
    }
    text->SetActive(false);
    Step();
  }
}

TEST_F(TextTest, LintNamesMissingGlyphs) {
  EXPECT_EQ(MissingGlyphs("钥匙\n🦄a🦄"), "🦄");
  EXPECT_THROW(Show("{Text: 🦄}")->Get<Text>()->Lint(), SceneError);
}

}  // namespace
}  // namespace sixkeys
