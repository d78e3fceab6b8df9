/*
 * Plays whole pages and chapters as a reader would, by tapping and scrolling, and checks the words
 * in sight, the layout and the moment a page hands over. Three small scripted pages come first;
 * YAML names them as its `script`, and their steps, line triggers and scroll marks run as the
 * tests tap. The Pages fixture notes "next" when a page is done, so Heard tells whether it ended,
 * and how often. The Chapter fixture puts a manager around sample pages and reads their order on
 * the canvas from back to front.
 */
#include "engine/device/scripted_device.h"
#include "engine/ui/text_layout.h"
#include "story/flow/chapter_manager.h"
#include "story/page_test.h"
#include "story/pages/story_page.h"

namespace sixkeys {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Passes the turn back and forth between the box, whose taps run the steps in order, and a
// dialogue that the first step opens. Speakers are numbered as they first appear in the lines, so
// 0 is muzi and 1 is bai. A line trigger has to match both the speaker and the text. At "held" the
// dialogue stops and the box takes the taps until Resume.
class ScriptedSample : public StoryPage {
  void Script() override {
    Step([this]() -> Routine {
      co_await CrossFade("One", "Two");
      OpenDialogue("SituationalDialogue");
    });
    OnLine(0, "slow", [this] { return MoveTo("Two", {0, 100}, 100); });
    HoldAt(1, "held");
    Step([this] { Silence(); });
    Step([this] { Resume(); });
    Step([this] { Show("One"); });
  }
};
// Registers the class with its base under the name that `script:` uses in the YAML.
COMPONENT(ScriptedSample, StoryPage);

// A mark at half of the scroll starts a routine that scrolls, holds a talk and ends the page, one
// after the other. Before a line of speaker 1 it moves the wide talk 800 to the left, and hands
// over `speak` as the tween's completion, so that the line waits until its speaker is in view.
class ScrolledSample : public ComicPage {
  void Script() override {
    AtScroll(0.5f, [this]() -> Routine {
      co_await ScrollTo(0, 1);
      co_await Talk("Ride");
      Finish();
    });
    BeforeLinesOf(1, [this](Action speak) { TweenMoveX(At("Ride"), -800, 0.2f).OnComplete(speak); });
    OnReply("yes", [this] { Show("Heart"); });
  }
};
COMPONENT(ScrolledSample, ComicPage);

// Three steps for one picture, a tap apiece. The second one starts from the scale that the first
// has left.
class ScenerySample : public StoryPage {
  void Script() override {
    Step([this] { return ScaleTo("Art", 0.5f, 1); });
    Step([this] { return Scales("Art", 2, 0.25f, 1.2f); });
    Step([this] { return SwapPicture("Art", Picture::Named("ui/key"), 2); });
  }
};
COMPONENT(ScenerySample, StoryPage);

constexpr char kScripted[] = R"(
  extends: kit/DialoguePage
  script: ScriptedSample
  with:
    hidden: true
    box: {/One: {}, /Two: {active: false}}
    lines: [muzi: slow, bai: held, muzi: last])";

class Pages : public PageTest {
 protected:
  // Builds a page and notes its NextCallback as "next". The default type serves most pages; a test
  // names another when it needs that type's members.
  template <class Page = TiaoMan_Controller_Chapter>
  Ref<Page> Wired(std::string_view yaml) {
    const Ref<Page> page = Show(yaml)->Get<Page>();
    page->NextCallback = Note("next");
    return page;
  }
};

TEST_F(Pages, AScriptPassesTheTurnBetweenBoxAndDialogue) {
  const auto page = Wired(kScripted);
  // This tap runs the first step, the fade that ends by opening the dialogue.
  EXPECT_EQ(Read(), "");
  // Neither taps nor a visit home disturb the fade and the move.
  page->Click_But_BackHone();
  // Far longer than the fade takes, so a page that lost its place while away would show it here.
  Step(300);
  page->SetActive(true);
  for (int tap = 0; tap < 3; ++tap) EXPECT_EQ(Read(), "");
  // The line "slow" waits for the move that its trigger returns, so its words come after that.
  Step(40);
  EXPECT_EQ(Words(), "slow");
  // The held line stays in view while the box asks for the next tap.
  EXPECT_EQ(Read(), "held|轻点继续");
  // The second tap of a quick double tap is refused after a step that changes the page at once, and the box
  // asks for a tap as it always does.
  Tap({});
  Step(3);
  // Had this tap counted, Resume would have run and the prompt would be gone, as it is after the
  // accepted tap below.
  EXPECT_EQ(Read(), "轻点继续");
  Step(30);
  EXPECT_EQ(Words(), "轻点继续");
  EXPECT_EQ(Read(), "");
  EXPECT_EQ(Read(), "last");
  Read();
  Read();
  EXPECT_EQ(Heard(), "");
  Read();
  Read();
  EXPECT_EQ(Heard(), "next");
}

TEST_F(Pages, AScrollMarkOpensAWideDialogueThatSlidesToItsSpeaker) {
  const auto page = Wired(R"(
    extends: kit/ComicPage
    script: ScrolledSample
    with: {rows: [{height: 4000}], next: ~}
    /Heart: {active: false}
    /Ride:
      use: kit/Choices
      active: false
      with: {width: 2900, speakers: [muzi, {who: bai, at: [1100, 0]}], lines: [muzi: ask, choose: {yes: [bai: glad]}]})");
  // Goes straight to the mark at 0.5. The 60 steps cover the scroll of the routine and the opening
  // of the talk.
  page->GetInChildren<ScrollView>()->SetVerticalPosition(0.5f);
  Step(60);
  EXPECT_EQ(Words(), "ask|yes");
  EXPECT_EQ(Read("yes"), "glad");
  EXPECT_TRUE(page->Find("Heart")->active());
  // bai stands at 1100, beyond the screen's half width of 621. Moved by -800 he is at 300, so his
  // whole bubble fits only if the slide came before the line.
  EXPECT_TRUE((Rect{{}, ScreenSize()}.Contains(
      ScreenRectOf(page->Find("Ride/Speakers/bai/DialogBox/GeneralType/Dialog")))));
  // The last line read, the script goes on to Finish.
  Read();
  EXPECT_EQ(Heard(), "next");
}

TEST_F(Pages, SceneryZoomsAndChangesItsPictureOutOfSight) {
  // The picture takes no hits, so taps in the middle of the screen get through to the box.
  const auto page = Wired(
      "{extends: kit/BoxPage, script: ScenerySample, /Art: {Image: {picture: ui/petal, takes_hits: false}}}");
  const Ref<Image> art = page->Find<Image>("Art");
  Read();
  Step(20);
  EXPECT_FLOAT_EQ(art->node()->scale().x, 0.5f);
  Read();
  // Adding 0.25 at a time from 0.5 gives 0.75, 1 and 1.25, the first value that is not below the
  // limit of 1.2.
  EXPECT_FLOAT_EQ(art->node()->scale().y, 1.25f);
  Tap({});
  // Stops at the very step in which the picture changes, so that the alpha is read at that moment.
  // The bound of 60 keeps a swap that fails from looping for ever.
  for (int step = 0; step < 60 && art->picture.path() != "ui/key"; ++step) Step();
  EXPECT_LT(art->Get<AlphaGroup>()->alpha(), 0.1f);
  Step(40);
  EXPECT_EQ(art->picture.path(), "ui/key");
  EXPECT_EQ(art->Get<AlphaGroup>()->alpha(), 1);
  Read();
  EXPECT_EQ(Heard(), "next");
}

TEST_F(Pages, ABubbleGrowsWithItsWordsUntilTheyMustWrap) {
  const Ref<Node> bubble = Instantiate(Template("parts/AnchoredBubble"), canvas_);
  // One bubble serves both texts, and 4 steps let its layout settle before the size is read.
  const auto size_with = [&](std::string words) {
    bubble->Find<Text>("Text")->SetText(std::move(words));
    Step(4);
    return bubble->size();
  };
  const Vec2 small = size_with("短"), large = size_with("这一句话很长很长，六百个单位的一行放不下");
  EXPECT_LT(small.x, 300);
  // The long text needs more than one row, so the width stops at 720 and the bubble grows in
  // height instead.
  EXPECT_EQ(large.x, 720);
  EXPECT_GT(large.y, small.y);
}

// A strip's caption, narrowed so that its rows come out even, reaches a few characters further where that
// ends a row with a clause, and keeps a row that its layout already ends so.
TEST_F(Pages, AStripsWordsEndTheirRowsWithAClauseNearby) {
  // The bars mark where rows end. The first caption has 25 characters, so an even split would
  // break after about 13; its clause ends at 16, near enough for the row to reach it.
  for (const auto& [words, rows] : {
           std::pair("抽到的第一个周末，就被放了鸽子。咦，书里夹着什么？",
                     "抽到的第一个周末，就被放了鸽子。|咦，书里夹着什么？"),
           {"直到那天早上，信箱里多了一封沉甸甸的信。", "直到那天早上，|信箱里多了一封沉甸甸的信。"},
           {"周四。海报改到第九版，客户说，还是第一版好。", "周四。海报改到第九版，|客户说，还是第一版好。"},
           // Where its three rows could end at clauses, filling would take two: it keeps its even width.
           {"那天我们在湖边坐了很久，看着太阳一点点沉到远处的山后面，没说话。",
            "那天我们在湖边坐了很久，|看着太阳一点点沉到远处的山|后面，没说话。"},
       }) {
    const Ref<Node> page = Show(
        fmt::format("{{extends: kit/ComicPage, with: {{rows: [{{height: 900, caption: {}}}]}}}}", words));
    const Ref<Text> text = page->GetInChildren<ScrollView>()->content->Find<Text>("box/Panel1/Words1/Text");
    // The label holds its words without the breaks, so they are laid out again with the label's
    // own size and width, and the rows are put together from the letters. `end` is one past a
    // row's last letter.
    const TextLayout layout = LayOutText(words, {.size = text->size(), .width = text->node()->size().x});
    std::string lines;
    for (const TextLine& line : layout.lines) {
      if (!lines.empty()) lines += "|";
      for (int at = line.first; at < line.end; ++at)
        lines += FromCharacters(std::u32string(1, layout.letters[at].character));
    }
    EXPECT_EQ(lines, rows);
    DestroyNow(page);
  }
}

TEST_F(Pages, LintFindsATriggerThatIsNotInTheTemplate) {
  const auto errors = [&](std::string_view what, std::string_view with) {
    // The replacement changes the YAML alone, while the script's triggers stay as they are. Lint
    // reports through the error log, which TakeErrors collects and empties for the next call.
    InstantiateYaml(ReplaceAll(kScripted, what, with), canvas_)->Get<StoryPage>()->Lint();
    return TakeErrors();
  };
  // No trigger names "last", so changing it is no error. The next line breaks the text of a
  // trigger, and the one after it leaves the text but gives it to another speaker.
  EXPECT_THAT(errors("last", "other"), testing::IsEmpty());
  EXPECT_THAT(errors("held", "held."), ElementsAre(HasSubstr("held")));
  EXPECT_THAT(errors("bai: held", "muzi: held"), ElementsAre(HasSubstr("speaker 1")));
}

TEST_F(Pages, AFadingPageTakesNoTapsAndEndsOnce) {
  const auto page = Wired("{extends: kit/ScenePage, fields: {_fadeIn: true, _fadeOut: true}}");
  EXPECT_FALSE(HitTest(Point({})));
  Step(35);
  EXPECT_TRUE(HitTest(Point({})));
  // Called directly, these clicks pass by the hit test, so the page itself has to ignore the ones
  // that come while it fades out. The first begins the fade; the other two must not bring a second
  // "next".
  page->Click_But_Next();
  Step(30);
  page->Click_But_Next();
  EXPECT_EQ(Heard(), "");
  Step(15);
  page->Click_But_Next();
  Step(60);
  EXPECT_EQ(Heard(), "next");
}

TEST_F(Pages, RingingEndsWithItsFlagOrItsPage) {
  const auto page = Wired("extends: kit/Page");
  page->StartClock();
  Step(60);
  page->stopClock = true;
  Step(200);
  // One ring at the start and one more within the 60 steps; the flag then keeps the next 200
  // silent.
  EXPECT_EQ(ScriptedDevice::Current().vibrations, 2);
  page->stopClock = false;
  page->StartClock();
  // The page goes right after the clock has started, so the count rises by one and no more.
  Destroy(page->node());
  Step(200);
  EXPECT_EQ(ScriptedDevice::Current().vibrations, 3);
}

// And alone: not an edge of the rows before and after it is in sight, on a phone of 540x1280 and on a taller
// one too (720x2400), where the gaps around the stops widen. The rows between keep the gaps that they have on
// 540x1280, rather than stand apart in empty paper. One whose caption would reach into the home button's
// corner on a low screen stands lower, clear of it and still wholly in sight. Turned to a taller screen and
// back, a strip has its rows where they were. As it opens, its first row stands as far below the screen's top
// on the taller one as on 540x1280, and as it ends its last row as far above the screen's bottom.
TEST_F(Pages, AStopIsInTheMiddleOfEveryScreen) {
  // `value` is the scroll position given as the row's `stop`. `before` and `after` name what must
  // be out of sight above and below, and `centred` is false for a row that has to stand lower than
  // the middle.
  struct Stop {
    const char* name;
    float value;
    const char* before;
    const char* after;
    bool centred = true;
  };
  struct Strip {
    const char* rows;
    List<Stop> stops;
    List<const char*> close;  // Rows, none of them at a stop nor next to one after another.
  };
  // Unnamed rows are called Panel with their place in the strip, named ones included: after A, the
  // third, comes Panel4. For B the node after is a name tag and not its row, so it is the tag's
  // top that must be out of sight.
  const List<Strip> strips = {
      {"[{height: 900}, {height: 700}, {name: A, stop: 0.6}, {height: 500}, {name: B, stop: 0.2, say: 好}, "
       "{height: 900, say: {zhuo: 嗯}}]",
       {{"box/A", 0.6f, "box/Panel2", "box/Panel4"}, {"box/B", 0.2f, "box/Panel4", "box/Panel6/Words1/Name"}},
       {"box/Panel1", "box/Panel2"}},
      {"[{height: 900}, {name: C, stop: 0.5, height: 1700, caption: 一句}, {height: 900}]",
       {{"box/C", 0.5f, "box/Panel1", "box/Panel3", false}}},
      {"[{height: 700}, {height: 900}, {name: D, stop: 0.7}, {height: 500}, {height: 600, caption: 一句}, "
       "{height: 700}]",
       {{"box/D", 0.7f, "box/Panel2", "box/Panel4"}},
       {"box/Panel4", "box/Panel5", "box/Panel6"}},
      {"[{height: 900}, {name: E, stop: 0.7}, {name: F, stop: 0.3}, {height: 900}]",
       {{"box/E", 0.7f, "box/Panel1", "box/F"}, {"box/F", 0.3f, "box/E", "box/Panel4"}}}};
  // On 540x1280: how far below the screen's top the first row is as the strip opens, and how far above its
  // bottom the last is as it ends; how far apart the close rows are.
  std::map<std::string, List<float>> on_tall_phone;
  // How far below the screen the following stop is on the tall phone, by the name of the stop
  // before it.
  std::map<std::string, float> out_of_sight;
  // The layout is 1242 wide, so 540x1280 becomes 1242x2944 and 720x2400 becomes 1242x4140. The
  // order matters: 2944 fills the two maps that 4140 is compared with. The two lower screens are
  // checked for the stops alone.
  for (const Vec2 screen : {Vec2{1242, 2688}, Vec2{1242, 2208}, Vec2{1242, 2944}, Vec2{1242, 4140}}) {
    SetScreenSize(screen);
    for (const auto& [rows, stops, close] : strips) {
      const Ref<Node> page = Show(fmt::format("{{extends: kit/ComicPage, with: {{rows: {}}}}}", rows));
      const Ref<ScrollView> view = page->GetInChildren<ScrollView>();
      // Position 1 is the top of the strip and 0 its end, and y grows upwards. The list holds the
      // gap above the first row, the gaps between the close rows and the gap below the last: four
      // numbers for three close rows, two for none.
      const auto ends = [&] {
        List<float> found;
        view->SetVerticalPosition(1);
        Step();
        found.push_back(screen.y - ScreenRectOf(view->content->Find("box/Panel1")).max.y);
        for (int index = 1; index < close.count(); ++index)
          found.push_back(ScreenRectOf(view->content->Find(close[index - 1])).min.y -
                          ScreenRectOf(view->content->Find(close[index])).max.y);
        view->SetVerticalPosition(0);
        Step();
        // Takes the lowest edge among the Panel rows, as the box may hold nodes that are not rows.
        float last = screen.y;
        for (const Ref<Node>& row : view->content->Find("box")->Children())
          if (row->name.starts_with("Panel") && row->active()) last = std::min(last, ScreenRectOf(row).min.y);
        found.push_back(last);
        return found;
      };
      if (screen.y == 2944) on_tall_phone[rows] = ends();
      if (screen.y > 2944)
        EXPECT_THAT(ends(), testing::Pointwise(testing::FloatNear(1), on_tall_phone[rows])) << rows;
      // Measured once for the page, since the button does not scroll with the strip.
      const Rect home = page->Find("Zoom_V/But_/Button_BackHone")->WorldBounds();
      for (const auto& [name, value, before, after, centred] : stops) {
        view->SetVerticalPosition(value);
        Step();
        // Rows without a caption have no Words1, so this may be empty and is tested before use.
        const Ref<Node> panel = view->content->Find(name), words = panel->TryFind("Words1");
        if (centred) EXPECT_NEAR(ScreenPositionOf(panel).y, screen.y / 2, 1) << name;
        EXPECT_GE(ScreenRectOf(panel).min.y, 0) << name << " " << screen.y;
        if (words) EXPECT_FALSE(words->WorldBounds().Overlaps(home)) << name << " " << screen.y;
        // The row before must have its bottom at the screen's top or above it, and the row after
        // its top at the bottom or below, with one unit allowed for rounding.
        EXPECT_GE(ScreenRectOf(view->content->Find(before)).min.y, screen.y - 1) << name << " " << screen.y;
        EXPECT_LE(ScreenRectOf(view->content->Find(after)).max.y, 1) << name << " " << screen.y;
        // A stop that comes next is as far out of sight as on 540x1280: their gap widens once, not for each.
        if (std::ranges::any_of(stops, [&](const Stop& next) { return next.name == std::string(after); })) {
          // The top of the next stop lies below the screen's bottom edge at 0, so the minus sign
          // turns it into a distance.
          const float apart = -ScreenRectOf(view->content->Find(after)).max.y;
          if (screen.y == 2944) out_of_sight[name] = apart;
          if (screen.y > 2944) EXPECT_NEAR(apart, out_of_sight[name], 1) << name;
        }
      }
      DestroyNow(page);
    }
  }
  // Back from the tallest size, for a strip that stays open while the screen changes.
  SetScreenSize({1242, 2688});
  const Ref<Node> page = Show(fmt::format("{{extends: kit/ComicPage, with: {{rows: {}}}}}", strips[0].rows));
  const Ref<ScrollView> view = page->GetInChildren<ScrollView>();
  view->SetVerticalPosition(0.4f);
  Step();
  const auto places = [&] {
    List<Vec2> found;
    for (const char* name : {"box/Panel1", "box/Panel2", "box/A", "box/Panel4", "box/B", "box/Panel6"})
      found.push_back(ScreenPositionOf(view->content->Find(name)));
    return found;
  };
  // Where the rows stand before anything is turned; both later measurements are compared with
  // this.
  const List<Vec2> made = places();
  SetScreenSize({1242, 4140});
  Step(), Step();
  // The scroll position is a share of the strip, and it has to survive a change of the strip's
  // length.
  EXPECT_NEAR(view->position().y, 0.4f, 1e-4);
  const auto apart = [&](const List<Vec2>& places) {
    float most = 0;
    for (int index = 0; index < made.count(); ++index)
      most = std::max(most, Distance(places[index], made[index]));
    return most;
  };
  // Shows that the taller screen does move the rows, without which their return below would prove
  // nothing.
  EXPECT_GT(apart(places()), 100);
  SetScreenSize({1242, 2688});
  Step(), Step();
  EXPECT_LT(apart(places()), 0.01f);
  DestroyNow(page);
}

// Whatever the strip's length, at its end the home button stands over no words, on a page of either base.
TEST_F(Pages, AStripEndsWithTheHomeButtonClearOfWords) {
  // Thirteen lengths for each of the two scripts. The first row alone varies; the captions stay in
  // the rows near the end.
  for (const char* script : {"ComicPage", "TiaoMan_Controller"})
    for (int first = 300; first <= 1500; first += 100) {
      const Ref<Node> page = Show(fmt::format(R"(
      extends: kit/ComicPage
      script: {}
      with:
        rows: [{{height: {}}}, {{height: 1200, caption: 一句}}, {{height: 1200, caption: 又一句}}, {{height: 900}}])",
                                              script, first));
      const Ref<ScrollView> view = page->GetInChildren<ScrollView>();
      Step();
      view->SetVerticalPosition(0);
      Step();
      const Rect home = page->Find("Zoom_V/But_/Button_BackHone")->WorldBounds();
      for (const char* words : {"box/Panel2/Words1", "box/Panel3/Words1"})
        EXPECT_FALSE(view->content->Find(words)->WorldBounds().Overlaps(home))
            << script << " " << first << " " << words;
      DestroyNow(page);
    }
}

TEST_F(Pages, TheScrollHintComesOnlyToWhoeverHasNotScrolled) {
  const Ref<Node> page = Show("{extends: kit/ComicPage, with: {rows: [{height: 4000}]}}");
  const Ref<ScrollView> view = page->GetInChildren<ScrollView>();
  // The hint comes between 230 and 250 steps, about four seconds after the page opens.
  Step(230);
  EXPECT_FALSE(view->Find("YinDao")->active());
  Step(20);
  EXPECT_TRUE(view->Find("YinDao")->active());
  // A small scroll hides the hint, and going back to the top, where the strip opened, does not
  // bring it back.
  for (const float value : {0.9f, 1.f}) {
    view->SetVerticalPosition(value);
    Step();
    EXPECT_FALSE(view->Find("YinDao")->active());
  }
}

// Clear of the lines of a narration, and of the whole of a bubble, wherever its edge falls.
TEST_F(Pages, TheScrollHintsHandStrokesClearOfTheWords) {
  List<std::string> strips = {
      "[{height: 1740}, 一句横过屏幕下方的旁白，一句横过屏幕下方的旁白。, {height: 4000}]"};
  // Moving the bubble by 20 at a time puts its edge at eleven different heights around the hand.
  for (int first = 1500; first <= 1700; first += 20)
    strips.push_back(fmt::format(
        "[{{height: {}}}, {{height: 1200, think: 五天前还嫌他们吵。现在耳边一静。}}, {{height: 4000}}]",
        first));
  for (const std::string& rows : strips) {
    const Ref<Node> page = Show(fmt::format("{{extends: kit/ComicPage, with: {{rows: {}}}}}", rows));
    const Ref<ScrollView> view = page->GetInChildren<ScrollView>();
    Step(250);
    // A hint that is not showing could not overlap anything, so the checks below would mean little
    // without this.
    ASSERT_TRUE(view->Find("YinDao")->active()) << rows;
    List<Rect> words;
    for (const Ref<Text>& text : view->content->GetAllInChildren<Text>()) {
      // A narration counts by the boxes of its lines, which leaves the empty rest of its text area
      // free for the hand. Where the parent is a picture, as in a bubble, the whole of it counts.
      for (const Rect& line : text->BoxesOf(0, text->text().size()))
        words.push_back(text->node()->world_transform().Bounds(line));
      if (text->node()->parent()->Get<Image>()) words.push_back(text->node()->parent()->WorldBounds());
    }
    ASSERT_FALSE(words.empty());
    // Sixteen moments, 5 steps apart, follow the hand over 80 steps of its movement.
    for (int moment = 0; moment < 16; ++moment, Step(5)) {
      for (const Ref<Graphic>& part : view->Find("YinDao")->GetAllInChildren<Graphic>())
        for (const Rect& box : words)
          EXPECT_FALSE(part->node()->WorldBounds().Overlaps(box)) << rows << " " << moment;
    }
    DestroyNow(page);
  }
}

TEST_F(Pages, ATwoChoiceTalkAnswersEachChoice) {
  const Ref<Node> page = Instantiate(Template("Prefabs/Sample/TwoChoices"), canvas_);
  Step(2);
  // The reply and the next pair of answers appear together. The answer also changes the faces of
  // both speakers, which the pictures below show.
  EXPECT_EQ(Read("有点焦……"), "被你发现了。|再来一块。|留给大家吧。");
  EXPECT_EQ(page->Find<Image>("Zoom_H_TiaoMan/Lead")->picture.path(), "cast/bai/home_awkward");
  EXPECT_EQ(page->Find<Image>("Zoom_H_TiaoMan/Muzi")->picture.path(), "cast/muzi/home_smirk");
  EXPECT_EQ(Read("留给大家吧。"), "都听你的。|继续");
}

// The second tap of a quick double tap on an answer must not answer the next pair, which it has not read.
TEST_F(Pages, AQuickDoubleTapOnATwoChoiceAnswerAnswersOnce) {
  const Ref<Node> page = Instantiate(Template("Prefabs/Sample/TwoChoices"), canvas_);
  Step(2);
  // ScreenPositionOf measures from the corner and Tap from the middle, hence the subtraction. The
  // place is taken before the first tap, as a finger would stay where it is.
  const Vec2 answer = ScreenPositionOf(page->Find("Zoom_H_TiaoMan/AnswerA")) - ScreenSize() / 2;
  Tap(answer);
  // Four steps later the next pair may already stand under the finger. The first pair's reply and
  // both new answers must still be there at the end.
  Step(4);
  Tap(answer);
  Step(30);
  EXPECT_EQ(Words(), "那就好。|再来一块。|留给大家吧。");
}

TEST_F(Pages, AnAnchoredChatFollowsItsChain) {
  const auto page = Wired(R"(
    script: Dialogue_Base
    fields:
      _dialogueParent: Bubbles
      _preList: parts/ChatLine
      _posList: Bubbles
      _iconList: [A, B]
      _allDialogueChatData: [{ID: 1, Desc: 短, NextChatID: 5}, {ID: 5, IconIndex: 1, Desc: 这一句话比四百个单位还要宽}]
    /Tap: {use: kit/TapArea, with: {tap: Click_But_ChatNext}}
    /Bubbles: {}
    /A: {active: false}
    /B: {active: false})");
  EXPECT_EQ(Read(), "短");
  // The layout element sets a width for wide lines. The short one does without it, and the second,
  // wider than 400 units as its own words say, turns it on.
  EXPECT_FALSE(page->GetInChildren<LayoutElement>()->enabled());
  Read();
  EXPECT_TRUE(page->GetInChildren<LayoutElement>()->enabled());
  // IconIndex 1 picks the second of `_iconList`, so B takes the place of A.
  EXPECT_TRUE(!page->Find("A")->active() && page->Find("B")->active());
  Read();
  EXPECT_EQ(Heard(), "next");
}

TEST_F(Pages, ATwoPartChatChangesSceneBetweenItsParts) {
  Wired(R"(
    script: TwoChooseDialogue_SecondPart
    fields:
      {_dialogueParent: Bubbles, _pres: parts/ChatLine, _poss: Bubbles, _butNext: Next, _imageBG: Bg, _partOneCharacter: One,
       _partTwoCharacter: Two, _butSelectedA: A, _butSelectedB: B, _partTwoStartChatID: 9,
       _allTwoChooseDialogues: [{ID: 1, IsPlayer: true, Desc1: a, Desc2: b, SelectedNextID1: 2, SelectedNextID2: 3},
                                {ID: 3, Desc1: chose b}, {ID: 9, Desc1: two, PartNum: 2}]}
    "/${item}": {$each: [Bg, One, Two, Bubbles]}
    /Next: {use: kit/TapArea, with: {tap: Click_But_EnterNextStep}}
    /A: {use: kit/Reply, with: {tap: Click_But_SelectedA}, at: [0, -400], active: false}
    /B: {use: kit/Reply, with: {tap: Click_But_SelectedB}, at: [0, -600], active: false})");
  EXPECT_EQ(Read(), "a|b");
  // A tap in the middle misses both replies, at -400 and -600, and the choice has to stay open.
  EXPECT_EQ(Read(), "a|b");
  EXPECT_EQ(Read("b"), "chose b");
  for (int tap = 0; tap < 5; ++tap) EXPECT_EQ(Read(), "");
  EXPECT_EQ(Read(), "two");
  Read();
  EXPECT_EQ(Heard(), "next");
}

TEST_F(Pages, ASlidingChatKeepsItsNewestRowInView) {
  const auto page = Wired(R"(
    script: SlideChat_NightChat
    fields:
      _scrollView: List
      _conversationContentLeft_Pre: parts/ChatLine
      _conversationContentRight_Pre: parts/ChatLine
      AllIconData: [{ID: 1, Icon: Face}]
      AllChatData: {$each: 4, ID: $number, IconID: 1, Desc: $number, IsMoXiang: true}
    /List: {use: kit/ScrollList}
    /Face: {active: false}
    /Tap: {use: kit/TapArea, with: {tap: Click_But_NightChatNext}})");
  for (int tap = 0; tap < 4; ++tap) Read();
  // Earlier rows stay in the list. Adding Heard() to the words shows in the same check that the
  // page has not ended yet.
  EXPECT_EQ(Words() + Heard(), "1|2|3|4");
  // Child 3 is the fourth and newest row, which has to be wholly on the screen.
  EXPECT_TRUE((Rect{{}, ScreenSize()}.Contains(ScreenRectOf(page->Find("List/Viewport/Content")->Child(3)))));
  EXPECT_TRUE(page->Find("Face")->active());
  Read();
  EXPECT_EQ(Heard(), "next");
}

// Sets up a chapter of sample pages and reads their order. Enter picks slot 1 and opens the
// chapter; its steps, and those in Stack, give pages time to load. Stack goes through the canvas
// in drawing order, so the last name is the page in front. Replacing "(Clone)" by a space also
// separates the names, and Trim takes the last space off. Front does not step, so it can be called
// while a page is still loading.
class Chapter : public PageTest {
 protected:
  ~Chapter() override { SetLogEnabled(true); }
  void Enter(std::string_view pages) {
    manager_ = Show(fmt::format("ChapterManager: {{_chapterName: Sample, _branchIndex: 1, _chapterModules: "
                                "{{$call: ChapterModules, pages: {}}}}}",
                                pages))
                   ->Get<ChapterManager>();
    manager_->ChangeBranchIndex(1);
    manager_->NotifyOpenUI();
    Step(2);
  }
  // From the back to the front.
  std::string Stack() {
    Step(2);
    std::string names;
    for (const Ref<PageBase>& page : canvas_->GetAllInChildren<PageBase>())
      names += ReplaceAll(page->node()->name, "(Clone)", " ");
    return std::string(Trim(names));
  }
  Ref<PageBase> Front() const { return canvas_->GetAllInChildren<PageBase>().back(); }

  Ref<ChapterManager> manager_;
};

TEST_F(Chapter, TheNextPageWaitsBehindAndTakesNoInput) {
  Enter("[Strip, Talk, Choice]");
  EXPECT_EQ(Stack(), "Talk Strip");
  const Ref<PageBase> strip = Front();
  // With the front page hidden, the one waiting behind it lies open to a touch and still must not
  // take it.
  strip->SetActive(false);
  EXPECT_FALSE(HitTest(Point({})));
  strip->SetActive(true);
  strip->Click_But_Next();
  // The second click comes from a page that has already handed over, so the chapter moves on by
  // one page and not by two.
  strip->Click_But_Next();
  EXPECT_EQ(Stack(), "Choice Talk");
}

TEST_F(Chapter, APageBroughtForwardForAChatWaitsUntilItsTurn) {
  Enter("[Strip, Talk, Choice]");
  const Ref<PageBase> strip = Front();
  manager_->MessageNext();
  EXPECT_EQ(Stack(), "Strip Talk");
  const Ref<PageBase> talk = Front();
  // Talk is in front but not yet at its turn, which comes when Strip is done.
  EXPECT_TRUE(talk->Get<TiaoMan_Controller_Chapter>()->waiting());
  strip->Click_But_Next();
  EXPECT_EQ(Stack(), "Choice Talk");
  // It is the same page as before, not one loaded anew.
  EXPECT_EQ(Front(), talk);
}

TEST_F(Chapter, GoingHomeParksEveryPageAlsoOneThatIsStillLoading) {
  Enter("[Strip, Talk, Choice]");
  Front()->Click_But_Next();
  const Ref<PageBase> talk = Front();
  // No step has passed since the click, so Choice is still loading. Stack then lets it finish, and
  // it must not appear over the home screen.
  talk->Click_But_BackHone();
  EXPECT_EQ(Stack(), "");
  manager_->CurStep = 0;  // With no game around it, a chapter that has begun would start again.
  manager_->NotifyOpenUI();
  EXPECT_EQ(Stack(), "Choice Talk");
  // Coming back shows the parked page itself, with Choice behind it.
  EXPECT_EQ(Front(), talk);
}

TEST_F(Chapter, ARestartDropsWhatWasLoading) {
  Enter("[Strip, Talk, Choice]");
  manager_->NotifyEnterNextStep();
  // The restart comes before a step could finish what the line above has begun to load, so that
  // page must not turn up later.
  manager_->StateReset();
  EXPECT_EQ(Stack(), "Talk Strip");
}

TEST_F(Chapter, RoutesPartMeetAgainAndFollowALateChoice) {
  // Slots are numbered in the order the routes are written: 1 is zhuo, 2 is yao and 3 is bai.
  Enter("[Strip, {routes: {zhuo: Zhuo, yao: [Yao, Talk], bai: Bai}}, Choice]");
  EXPECT_EQ(Stack(), "Zhuo Strip");
  // Zhuo already waits behind Strip, so a late change has to replace it with Yao. That route has
  // two pages before it meets the others again at Choice.
  manager_->ChangeBranchIndex(2);
  for (const char* stack : {"Talk Yao", "Choice Talk", "Choice"}) {
    Front()->Click_But_Next();
    EXPECT_EQ(Stack(), stack);
  }
  // Goes back from the end to where the routes part and takes slot 3, whose single page has Choice
  // right behind it.
  manager_->NotifyEnterRetreat(3);
  EXPECT_EQ(Stack(), "Choice Bai");
  manager_->NotifyEnterRetreat(1);
  EXPECT_EQ(Stack(), "Choice Zhuo");
}

TEST_F(Chapter, LintFindsRoutesThatNoSlotCanReach) {
  const auto errors = [&](int slot, std::string_view alone) {
    Show(fmt::format("ChapterManager: {{_chapterName: Sample, _branchIndex: {}, _chapterModules: {{$call: "
                     "ChapterModules, pages: [Strip, {{routes: {{zhuo: Zhuo, bai: Bai{}}}}}]}}}}",
                     slot, alone))
        ->Get<ChapterManager>()
        ->Lint();
    return TakeErrors();
  };
  // Slot -1 matches none of the numbered routes, which is an error unless a route called `alone`
  // is there for it.
  EXPECT_THAT(errors(-1, ""), ElementsAre(HasSubstr("no slot")));
  EXPECT_THAT(errors(1, ""), testing::IsEmpty());
  EXPECT_THAT(errors(-1, ", alone: Talk"), testing::IsEmpty());
}

}  // namespace
}  // namespace sixkeys
