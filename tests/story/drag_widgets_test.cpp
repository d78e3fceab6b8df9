/*
 * Plays finger movements on draggable pieces, dials, cards, carousels and a rubbed-off mask, and
 * checks where they come to rest and which callbacks they make. Touch positions are measured from
 * the middle of the screen, which is 1242 units wide. The fixture turns a drag into a press, a run
 * of small moves and a release; tests that need a flick send a single large move themselves. Heard
 * empties the list of notes it returns, so the order of drags and checks matters within a test.
 */
#include "engine/screen_test.h"
#include "story/widgets/drag_items.h"
#include "story/widgets/erase_mask.h"
#include "story/widgets/gesture_goals.h"
#include "story/widgets/slides.h"

namespace sixkeys {
namespace {

// Adds finger movements to the screen fixture. Piece gives a widget a 200-unit square in the
// middle of the screen, so a press at {} takes hold of it.
class DragWidgets : public ScreenTest {
 protected:
  // Starts at step 1, as the finger is already at `from`, and ends exactly on `to`: from 0 to 400
  // it sends 20, 40 and so on up to 400.
  void Carry(Vec2 from, Vec2 to) {
    for (int step = 1; step <= 20; ++step) Move(Lerp(from, to, step / 20.f));
  }
  void Drag(Vec2 from, Vec2 to) {
    Press(from);
    Carry(from, to);
    Release(to);
  }
  template <class T>
  Ref<T> Piece() {
    return Show("{size: [200, 200], Image: {}}")->Add<T>();
  }
};

TEST_F(DragWidgets, APieceGlidesOntoItsGoalOnce) {
  const auto piece = Piece<UIDrag>();
  piece->Initial({0, 600}, Note("end"), Note("start"), 100, Note("up"));
  Drag({}, {300, 200});
  EXPECT_THAT(piece->node()->local_position(), IsNear(300, 200));
  // The first drag ended 400 below the goal and the piece stayed there. This one ends 40 below it,
  // though 300 to the side, and the piece glides the rest of the way. "start" is told for the
  // first drag alone, "up" for both.
  Drag({300, 200}, {300, 560});
  EXPECT_EQ(Heard(), "start up up");
  Step(120);
  EXPECT_LT(Distance(piece->node()->local_position(), {0, 600}), 5);
  // Pulling at a piece that has arrived adds no further "start" or "up".
  Drag({0, 600}, {});
  EXPECT_EQ(Heard(), "end");
}

// On a screen too narrow for a piece and its goal side by side, it starts as little nearer along its way as
// shows them both; where they fit already, it stays.
TEST_F(DragWidgets, APieceTooFarFromItsGoalForTheScreenStartsNearerAlongItsWay) {
  const Vec2 screen = ScreenSize();
  const Ref<Node> page = Show(fmt::format(R"(
size: [{}, {}]
/Goal: {{at: [{}, 0], size: 100, Image: {{}}}}
/Piece: {{at: [{}, -200], size: 200, Image: {{}}, DragItemBase: {{}}}})",
                                          screen.x, screen.y, 60 - screen.x / 2, screen.x / 2));
  const Ref<Node> goal = page->Find("Goal"), piece = page->Find("Piece");
  // Both positions are taken before StartNearer, which moves the piece.
  const Vec2 from = ScreenPositionOf(piece), to = ScreenPositionOf(goal);
  const float share = piece->Get<DragItemBase>()->StartNearer(from, to, goal);
  // The goal's left edge is at 60 - 621 - 50 = -611 and the piece's right edge at 621 + 100 = 721,
  // which makes 1332 for a screen of 1242. The piece must come 90 nearer, and 1 more as a margin,
  // on a way that is 1182 across: 91 / 1182, about 0.077.
  EXPECT_NEAR(share, 91 / (screen.x - 60), 0.001f);
  EXPECT_NEAR(ShownScreenRectOf(piece).Joined(ScreenRectOf(goal)).size().x, screen.x - 1, 0.01f);
  EXPECT_THAT(ScreenPositionOf(piece), IsNear(Lerp(from, to, share).x, Lerp(from, to, share).y));

  const Vec2 there = ScreenPositionOf(piece);
  // Now both fit, so a second call returns 0 and leaves the piece alone.
  EXPECT_EQ(piece->Get<DragItemBase>()->StartNearer(there, to, goal), 0);
  EXPECT_THAT(ScreenPositionOf(piece), IsNear(there.x, there.y));
}

// A flick carries it within reach in the frame before the finger lifts.
TEST_F(DragWidgets, APieceLetGoAsItComesWithinReachStillGlidesOn) {
  const auto piece = Piece<UIDrag>();
  piece->Initial({0, 600}, Note("end"), Note("start"), 100, Note("up"));
  Press({});
  Move({0, 560});
  Release({0, 560});
  Step(120);
  EXPECT_LT(Distance(piece->node()->local_position(), {0, 600}), 5);
  EXPECT_EQ(Heard(), "start up end");
}

TEST_F(DragWidgets, APulledPieceOnlyRisesAndStopsAtItsHeight) {
  const auto piece = Piece<UILimitDrge>();
  piece->Initial({0, 593}, 3, Note("start"), Note("end"), Note("up"));
  // The grip is 10 above the piece's middle and keeps that distance: a finger at 410 lifts the
  // piece to 400. The 50 sideways and the way back down are ignored.
  Press({0, 10});
  Carry({0, 10}, {50, 410});
  Carry({50, 410}, {0, 0});
  Release({});
  EXPECT_THAT(piece->node()->local_position(), IsNear(0, 400));
  Drag({0, 400}, {0, 900});
  // The piece has reached 593 and is finished, so this drag adds nothing to the notes.
  Drag({0, 593}, {0, 900});
  EXPECT_THAT(piece->node()->local_position(), IsNear(0, 593));
  EXPECT_EQ(Heard(), "start up end");
}

TEST_F(DragWidgets, ADialEndsWhenTurnedBackPastUpright) {
  const auto dial = Piece<UIRotate>();
  dial->Initial(Note("start"), Note("end"), Note("stop"));
  // Four drags give three starts: the third passes upright and ends the dial at exactly 0, and the
  // fourth finds it finished.
  Drag({-20, -50}, {-400, 300});
  EXPECT_NEAR(dial->node()->angle(), 298, 0.01);
  // The finger ends 45 degrees to the left of straight down, which is 360 - 45 = 315. Turning back
  // from 298 to 315 does not pass upright, so this is a stop and not an end.
  Drag({-20, -50}, {-300, -300});
  EXPECT_NEAR(dial->node()->angle(), 315, 0.01);
  Drag({-20, -50}, {300, -300});
  Drag({-20, -50}, {-300, -300});
  EXPECT_EQ(dial->node()->angle(), 0);
  EXPECT_EQ(Heard(), "start stop start stop start end");
}

TEST_F(DragWidgets, ACardSwingsByWorldUnitsOnlyWhileValid) {
  const auto card = InstantiateYaml(R"(
    /Eye: {Camera: {size: 13.44}}
    /Table: {Canvas: {mode: Camera, camera: Eye}, /Card: {size: [600, 600], Image: {}, RotateWithDrag: {}}})")
                        ->Find<RotateWithDrag>("Table/Card");
  // Adding up the products lets calls with phase 0 drop out, and leaves the distance told at
  // release.
  float released_at = 0;
  card->RegisterCallback(Unowned([&](int phase, float left) { released_at += phase * left; }), Note("touch"));
  Step();
  // The card is not valid yet, so this drag must leave no trace: the angle, the distance and the
  // single "touch" below come from the next one.
  Drag({}, {-200, 0});
  card->valid = true;
  Drag({}, {-200, 0});
  EXPECT_NEAR(card->node()->angle(), 7, 0.01);
  // The camera shows 13.44 world units for half the screen's 2688, so 100 screen units are one
  // world unit and a drag of 200 is told as 2.
  EXPECT_NEAR(released_at, 2, 0.01);
  EXPECT_EQ(Heard(), "touch");
}

TEST_F(DragWidgets, AnItemIsDroppedOnWhatLiesBeneathIt) {
  const Ref<Node> page = Show(R"(
    /Piece: {size: [200, 200], Image: {}, DragItemBase: {ID: 4, TargetTag: seat, _isNeedSetTopLayer: true}}
    /Piece/Face: {Image: {}}
    /Seat: {at: [0, 600], size: [300, 300], Image: {}})");
  const auto piece = page->Find<DragItemBase>("Piece");
  // The finger is over the piece's own Face as well, yet the node reported must be the Seat.
  piece->EndDragPointerEnterComeback =
      Unowned([&](int id, Ref<Node> under) { heard_ += fmt::format("{} on {}", id, under->name); });
  piece->EndDragHandleEvent = Note("end");
  Drag({}, {0, 600});
  EXPECT_EQ(Heard(), "4 on Seat end");
  // The piece was the first child of the page and has moved behind its sibling in the list, which
  // draws it on top.
  EXPECT_EQ(piece->node()->sibling_index(), 1);
  EXPECT_TRUE(RectExpandManager::Contains(page->Find("Seat"), piece->node()));

  Press({0, 600});
  // A short move first, so that the drag has begun before the finger goes to the edge.
  Move({-30, 650});
  Move({-610, 650});
  Release({-610, 650});
  // The piece stops a tenth of the screen's width from the left edge: 1242 / 10 = 124.2, so x is
  // -496.8 while the finger is at -610. No seat lies there, so "end" comes alone.
  EXPECT_THAT(piece->node()->local_position(), IsNear(-621 + 124.2f, 650));
  EXPECT_EQ(Heard(), "end");

  // A flick: the finger is past the threshold at its first move, and the piece goes all the way with it.
  Press({-496.8f, 650});
  Move({0, 600});
  Release({0, 600});
  EXPECT_THAT(piece->node()->local_position(), IsNear(0, 600));
  EXPECT_EQ(Heard(), "4 on Seat end");

  piece->DragHandleEvent = Unowned([piece] { piece->IsDrag = false; });
  Drag({-460, 650}, {});
  EXPECT_TRUE(piece->Get<Image>()->takes_hits) << "a piece stopped in mid-drag can be picked up later";
}

TEST_F(DragWidgets, SidewaysPiecesKeepTheirHeight) {
  const auto taxi = Piece<DragItem_Horizontal>();
  Drag({}, {400, 400});
  EXPECT_THAT(taxi->node()->local_position(), IsNear(400, 0));
  // The taxi leaves the screen so that it cannot take the presses meant for the knob.
  taxi->SetActive(false);

  const auto knob = Show("{use: kit/DragSlider, with: {width: 750}}")->Find<HorizontalDrag>("Knob");
  // The knob starts at the left end of its way, which runs from -300 to 300, and a pull beyond
  // either end is cut off there.
  Drag({-300, 0}, {-600, 200});
  EXPECT_THAT(knob->node()->local_position(), IsNear(-300, 0));
  Drag({-300, 0}, {500, 0});
  knob->NextCallback = Note("next");
  Drag({300, 0}, {0, 0});
  Drag({0, 0}, {500, 0});
  // The knob reached the right end with a callback set, and that is final: it can no longer be
  // pulled back, and "next" comes once. Before the callback was set, it could still return from
  // 300 to 0.
  Drag({300, 0}, {0, 0});
  EXPECT_THAT(knob->node()->local_position(), IsNear(300, 0));
  EXPECT_EQ(Heard(), "next");
}

TEST_F(DragWidgets, ACarouselSettlesOnTheNearestItem) {
  const Ref<Node> node =
      Show("{use: kit/Carousel, with: {pictures: [ui/key, ui/gift, ui/petal], pitch: 600}}");
  const auto slide = node->Get<Item_Slide>();
  int told = -1;
  slide->UpdateChooseIndexComeback = Unowned([&](int index) { told = index; });
  // Items are 600 apart, so a swipe must pass 300 to change the item: -300 stays at 0 and -310
  // goes to 1. Longer ones cross several, as 1000 is nearer to two items than to one, and a swipe
  // past either end comes back.
  const std::pair<float, int> kSwipes[] = {{500, 0}, {-300, 0}, {-310, 1}, {-1100, 2}, {-500, 2}, {1000, 0}};
  for (const auto& [by, index] : kSwipes) {
    // Centring the swipe keeps the finger on the screen, since 1100 runs from 550 to -550.
    Drag({-by / 2, 0}, {by / 2, 0});
    Step(40);
    const Ref<Node> item = slide->BGList->Child(index);
    // Resetting `told` to -1 demands a report for each swipe, also when the item stays the same.
    EXPECT_EQ(std::exchange(told, -1), index) << by;
    EXPECT_THAT(item->world_position() - Point({}), IsNear(0, 0));
    EXPECT_EQ(item->scale().x, 1);
    EXPECT_EQ(slide->BGList->Child((index + 1) % 3)->scale().x, 0.8f);
  }
  // With sliding off the finger moves nothing, while a call still does. After 5 steps the list is
  // at -400, on its way from 0 to -600.
  slide->IsSlide = false;
  Drag({300, 0}, {-300, 0});
  slide->SetTargetIndex_Move(1);
  Step(5);
  EXPECT_THAT(slide->BGList->local_position(), IsNear(-400, 0));
}

TEST_F(DragWidgets, APagerReportsToItsAlbum) {
  // The album is never handed to the pager, which has to find it on the canvas above. `shown`
  // starts at -1, so a 2 can come only from a report.
  struct Album : Component, PhotoPagerOwner {
    int GetDef_PhotosLen() const override { return 3; }
    void UpdateButtonShow(int index, bool) override { shown = index; }
    int shown = -1;
  };
  const Ref<Album> album = canvas_->Add<Album>();
  const auto pager = Show("{Image: {}, Photo_Slide: List, /List: {size: [0, 0]}}")->Get<Photo_Slide>();
  pager->Init(1, 3);
  Drag({570, 0}, {-567, 0});
  Step(10);
  EXPECT_EQ(album->shown, 2);
  // -3105 is two and a half widths of 1242: two pages and half of the third, whose middle is then
  // in view.
  EXPECT_THAT(pager->BGList->local_position(), IsNear(-3105, 0));
}

TEST_F(DragWidgets, AMaskEndsOnceEnoughOfWhatIsSeenIsRubbedAway) {
  const auto mask =
      Show("{size: [800, 400], /Mist: {use: kit/RubOff, with: {rate: 90}}}")->Find<EraseMask>("Mist");
  // Reads the picture anew on each call, so it sees what has been rubbed away so far.
  const auto alpha_at = [&](int x, int y) { return mask->uiTex->picture.Read()->At(x, y).a; };
  mask->Initial();
  mask->RegisterNotify(Note("end"), Note("start"));
  // 500 is above the mask, which reaches up to 200, so this tap does not count as a start.
  Tap({0, 500});
  EXPECT_EQ(Heard(), "");
  // Rubbing one band five times must count no more than rubbing it once: "end" has to wait for the
  // other two bands.
  for (int again = 0; again < 5; ++again) Drag({-390, 120}, {390, 120});
  EXPECT_EQ(alpha_at(450, 360), 0);
  EXPECT_GT(alpha_at(450, 90), 0.9f);
  Drag({-390, 0}, {390, 0});
  Step(20);
  EXPECT_EQ(Heard(), "start");
  Drag({-390, -120}, {390, -120});
  Step(40);
  EXPECT_EQ(Heard(), "end");
  EXPECT_GT(Picture::Named("weather/mist").Read()->At(450, 585).a, 0.9f) << "the shared picture stays whole";
}

}  // namespace
}  // namespace sixkeys
