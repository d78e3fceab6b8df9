/*
 * Runs one-line commands through a Script against a small book of three pages and checks what each
 * command reports: an empty string for success, the text of the exception for failure. Buttons on
 * the pages append a word to the book's notes when tapped, so the notes show which taps landed and
 * in which order. The last child of Pages is the page on top; turning it destroys it and uncovers
 * the one beneath. The fixture launches a session and builds a new book for each test, while
 * commands within one test share its state.
 */
#include "playtest/script.h"

#include <gmock/gmock.h>

#include "engine/assets/content.h"
#include "engine/assets/picture.h"
#include "engine/engine.h"
#include "engine/render/capture.h"
#include "engine/render/font.h"
#include "playtest/target.h"

namespace sixkeys::playtest {
namespace {

using testing::HasSubstr;

// Shows its pages in turn, the next waiting behind the present one, and notes what is tapped.
class Book : public Component {
 public:
  std::string notes;

 private:
  void Note(std::string what) { notes += what + " "; }
  void Click_But_Next() {
    Destroy(Top());
    Note("next");
  }
  void Click_But_BackHone() { ShowHome(true); }
  void Click_But_ClickRoom() { ShowHome(false); }
  void Break() { Find("Missing"); }
  METHODS(Note, Click_But_Next, Click_But_BackHone, Click_But_ClickRoom, Break);

  Ref<Node> Top() const { return Find("Pages")->Children().back(); }
  // Pages and Lobby swap, so one of the two is active at a time. Going home destroys no page:
  // Story brings back the same one. The word is noted on the way home and not on the way back, so
  // a round trip counts once.
  void ShowHome(bool home) {
    Find("Pages")->SetActive(!home);
    Find("Lobby")->SetActive(home);
    if (home) Note("home");
  }
};
COMPONENT(Book, Component);

// Pages are listed from the bottom up: Strip is read first, then Talk, then Dead. On Strip, Lid
// comes after Under at the same place and so covers it, and End follows content 9000 high. On
// Talk, On stays hidden until First is tapped, which also hides both replies. Dead has a moving
// Spinner but no button.
constexpr char kBook[] = R"yaml(
script: Book
/Lobby: {tag: Page, active: false, /Story: {use: kit/Button, with: {tap: Click_But_ClickRoom}}}
/Pages/Dead:
  tag: Page
  Image: ui/paper
  /Words: {size: [600, 100], Text: 没有出口}
  /Spinner: {size: [100, 100], Image: ui/key, Tweener: {kind: Move, to: [300, 0], seconds: 1, loops: -1}}
/Pages/Talk:
  tag: Page
  Image: ui/paper
  /Leave: {use: kit/Button, with: {tap: Click_But_BackHone}, at: [0, 1000]}
  /Menu: {use: kit/Button, with: {tap: Note(menu)}, at: [0, 800], tag: Aside}
  /Share: {use: kit/Button, with: {tap: Note(share)}, at: [0, 600]}
  /Replies/First: {use: kit/Button, with: {tap: [Note(first), "Replies:SetActive(false)", "On:SetActive(true)"]}, at: [0, 200]}
  /Gate: {use: kit/TapArea, with: {tap: Gate:SetActive(false)}, size: [300, 300], at: [0, -900], before: Leave}
  /Replies/Second: {use: kit/Button, with: {tap: Note(second)}}
  /On: {use: kit/Button, with: {label: 继续, tap: Click_But_Next}, at: [0, -400], active: false}
/Pages/Strip:
  tag: Page
  Image: ui/paper
  /List: {use: kit/ScrollList, fill: true}
  /List/Viewport/Content/Tall: {size: [1000, 9000], Image: ui/paper}
  /List/Viewport/Content/End: {use: kit/Button, with: {tap: Click_But_Next}}
  /Off: {use: kit/Button, with: {label: 不行}, at: [0, 900], Button: {interactable: false}}
  /Under: {use: kit/Button, at: [0, 600], tag: Aside}
  /Lid: {at: [0, 600], size: [500, 200], Image: ui/paper}
  /Broken: {use: kit/Button, with: {tap: Break}, at: [0, 300], tag: Aside}
  /Long: {size: [100, 50], at: [0, -300], Text: 这句话放不下}
)yaml";

// The content is chosen before the launch, and the book is built after it because it needs the
// Canvas to hang from.
struct Playtest : testing::Test {
  Playtest() {
    UseTestContent();
    session.Launch();
    book = InstantiateYaml(kBook, FindNode("Canvas"))->Get<Book>();
    session.Step();
  }
  // The reason for its failure, or nothing.
  std::string Run(std::string_view line) try {
    script.Run(Words(line));
    return "";
  } catch (const std::exception& error) {
    return error.what();
  }

  Session session{{.scene = "Blank"}};
  // Takes the session by reference, so it must be declared after it.
  Script script{session, {}};
  Ref<Book> book;
};

TEST_F(Playtest, FailuresSayWhatIsInTheWay) {
  // The cases run in order on one book, so none may turn the page: all expect Strip on top. A
  // target can be a name or path, a shown text after ~, a tap action after @, or a point. Names
  // match whole, so trip/Off does not find Strip/Off. A bare # starts a comment, while one inside
  // quotes belongs to the text.
  const std::pair<const char*, const char*> cases[] = {
      {"tap Under", "Strip/Lid"},
      {"tap End", "off screen"},
      {"tap Off", "switched off"},
      {"tap ~不行", "switched off"},
      {"tap @Note(first)", "covered by the page"},
      {"tap ~继续", "Talk/On is hidden"},
      {"tap trip/Off", "nothing matches"},
      {"tap 5000,10", "off screen"},
      {"tap 101%,50%", "off screen"},
      {"tap \"50%,50% of Nothing\"", "nothing matches Nothing"},
      {"tap Broken", "Missing"},
      {"until End", "after 60 seconds"},
      {"expect hidden Lid  # a comment", "is shown"},
      {"expect unseen Lid", "Strip/Lid is in sight"},
      {"expect text Off \"行 # 不行\"", "reads \"不行\", not \"行 # 不行\""},
      {"wait soon", "expected seconds"},
      {"progress 3", "before the launch"},
      {"dance", "unknown command"},
  };
  for (const auto& [line, reason] : cases) EXPECT_THAT(Run(line), HasSubstr(reason)) << line;
}

TEST_F(Playtest, APointInSharesLandsOnTheSamePlaceAtEveryShape) {
  for (const char* size : {"1242x2688", "540x1280", "1536x2048"}) {
    ASSERT_EQ(Run(fmt::format("screen {}", size)), "");
    session.Step();
    const Screen screen;
    const Rect lid = Target("Lid").Require(screen).rect;
    // Shares and plain numbers mix: 50%,10 is half the width across, but 10 down at every size.
    // With "of", shares count from the target's own corner: on a lid from x 100 to 500, 25% is
    // 200.
    const Vec2 middle = Target("50%,10").Position(), spot = Target("25%,75% of Strip/Lid").Position();
    EXPECT_FLOAT_EQ(middle.x, ScreenSize().x / 2) << size;
    EXPECT_FLOAT_EQ(middle.y, 10) << size;
    EXPECT_FLOAT_EQ(spot.x, lid.min.x + lid.size().x / 4) << size;
    EXPECT_FLOAT_EQ(spot.y, lid.min.y + lid.size().y * 3 / 4) << size;
    EXPECT_EQ(Target("50%,50% of Lid").Find(screen)->node->name, "Lid") << size;
  }
}

// The first advance gets past Strip through End, which a plain tap finds off screen. On Talk it
// takes First, which uncovers On, and On turns the page. The notes hold neither menu nor share, so
// those buttons were passed over. On Dead the Spinner's movement does not count as progress.
TEST_F(Playtest, AdvanceReadsPageByPageAndFailsAtADeadEndDespiteItsAnimation) {
  EXPECT_EQ(Run("advance"), "");
  EXPECT_EQ(book->notes, "next ");
  EXPECT_EQ(Run("advance until ~没有出口"), "");
  EXPECT_EQ(book->notes, "next first next ");
  EXPECT_THAT(Run("advance"), HasSubstr("no progress for 60 seconds on Dead"));
}

TEST_F(Playtest, ARestlessPlayerGoesHomeOnceAPageAndStillArrives) {
  session.options.restless = true;
  EXPECT_EQ(Run("advance until ~没有出口"), "");
  // Splitting at one "home" gives two parts, so a count of 2 means one trip home. Talk alone has a
  // button that leads there.
  EXPECT_EQ(Split(book->notes, "home").count(), 2) << book->notes;
  EXPECT_THAT(book->notes, testing::Not(HasSubstr("second")));
}

TEST_F(Playtest, ScrollStopsWhereItIsToldTo) {
  // 0.4 and 0.401 differ by ten times the tolerance, so a scroll that ignored so short a way would
  // fail. 0 and 1 are the two ends.
  for (const float value : {0.4f, 0.401f, 0.f, 1.f}) {
    EXPECT_EQ(Run(fmt::format("scroll List to {}", value)), "");
    session.Wait(1);
    EXPECT_NEAR(FindComponent<ScrollView>()->position().y, value, 1e-4);
  }
}

TEST_F(Playtest, StrictMakesAnOverflowOrABareEdgeAnError) {
  session.options.strict = true;
  // Taller than its paper, the screen shows bands above and below each page.
  EXPECT_EQ(Run("screen 1242x3000"), "");
  // The resize itself succeeds; the faults come out of the commands that follow it.
  EXPECT_THAT(Run("wait 1"), HasSubstr("Strip/Long overflows"));
  EXPECT_THAT(Run("advance"), HasSubstr("nothing covers the screen at 1,1 on Canvas/Root/Pages/Strip"));
}

// A picture drawn over a tapping hint's fingertip hides where to touch: one that crosses it on its way is
// passing, and one that stays is an error.
TEST_F(Playtest, StrictFindsAPictureThatStaysOverAHintsFingertip) {
  session.options.strict = true;
  const Ref<Node> page = InstantiateYaml(R"yaml(
tag: Page
fill: true
Image: ui/paper
/Hint/Hand: {size: [200, 240], pivot: [0.46, 0.78], Image: ui/hint_tap}
/Passing:
  size: [600, 600]
  Image: ui/paper
  Tweener: {kind: AnchoredMove, from: [-1000, 0], to: [1000, 0], seconds: 0.8}
/Staying: {size: [300, 300], at: [-150, 150], Image: ui/paper, active: false}
)yaml",
                                         FindNode("Canvas"));
  // Two seconds outlast Passing's 0.8, so its whole crossing falls within the check. Staying is
  // inactive until then, which leaves Passing to be judged alone.
  EXPECT_EQ(Run("wait 2"), "");
  page->Find("Staying")->SetActive(true);
  EXPECT_THAT(Run("wait 2"), HasSubstr("Staying is drawn over the fingertip of Canvas/Root/Hint/Hand"));
}

TEST_F(Playtest, SavesAreCheckedAndOutliveARelaunch) {
  // In the path /list/1/a~1b, ~1 stands for a slash, as in JSON Pointer, so it reads the key a/b
  // of the second element. The save is read after a second relaunch.
  for (const char* line :
       {"relaunch", R"(save a.json {"n": 3, "list": [1, {"a/b": "#1"}]})", "wait 1", "relaunch",
        "expect save a.json /n 3", "expect save a.json /n >= 2.5", "expect file *.json 1",
        R"(expect save a.json /list/1/a~1b "#1")", "expect save a.json /list contains 1"})
    EXPECT_EQ(Run(line), "") << line;
  // Each line misses narrowly: 3 is not below 3, an absent key is not null, and the list has two
  // elements.
  for (const char* line :
       {"expect save a.json /n 4", "expect save a.json /n < 3", "expect save a.json /m null",
        "expect save b.json /n 3", "expect file *.json 2", "expect save a.json /list count 1"})
    EXPECT_NE(Run(line), "") << line;
}

TEST_F(Playtest, ALaunchFindsNoGlyphsNorPicturesOfTheGameBefore) {
  CaptureScreen({{}, ScreenSize()});
  // Of what is on screen, the pictures are kept, for its next drawing.
  FindNode("Canvas")->SetActive(false);
  CaptureScreen({{}, ScreenSize()});
  // Without something in both caches first, the zeros at the end would prove nothing.
  ASSERT_GT(GlyphSheetBytes(), 0U);
  ASSERT_GT(PictureCacheBytes(), 0U);
  EXPECT_EQ(Run("relaunch"), "");
  session.Launch();
  EXPECT_EQ(GlyphSheetBytes(), 0U);
  EXPECT_EQ(PictureCacheBytes(), 0U);
}

}  // namespace
}  // namespace sixkeys::playtest
