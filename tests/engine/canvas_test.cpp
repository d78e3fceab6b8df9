/*
 * Checks how a canvas gets its size, scale and sorting, on the fixture's canvas_ or on canvases
 * built from YAML. Where a change is taken up by the next frame, the test calls Step before
 * reading sizes or positions. The numbers rest on a reference of 1242 by 2688, matched by width
 * until a test changes that.
 */
#include "engine/screen_test.h"

namespace sixkeys {
namespace {

using CanvasTest = ScreenTest;

TEST_F(CanvasTest, HasItsSizeAsSoonAsItIsCreated) {
  SetScreenSize({1080, 1920});
  const Ref<Node> root = InstantiateYaml("{CanvasScaler: {}, Canvas: {}, /Page: {fill: true}}");
  // No Step is needed first. The factor is 1080 / 1242, and 1920 divided by it gives the height of
  // 2208.
  EXPECT_THAT(root->Find("Page")->size(), IsNear(1242, 2208));
  EXPECT_THAT(ScreenRectOf(root).min, IsNear(0, 0));
  EXPECT_THAT(root->WorldBounds().max, IsNear(1080, 1920));
}

TEST_F(CanvasTest, AFactorSetByCodeStaysUntilTheScalersResultChanges) {
  SetScreenSize({1536, 2048});
  const Ref<Canvas> canvas = canvas_->Get<Canvas>();
  canvas->SetScaleFactor(0.5f);
  Step(2);
  EXPECT_THAT(canvas_->size(), IsNear(3072, 4096));
  // Matched by height, the factor is 2048 / 2688 and the width 1536 divided by it, 2016.
  canvas_->Get<CanvasScaler>()->match = 1;
  Step();
  EXPECT_FLOAT_EQ(canvas->scale_factor(), 2048 / 2688.f);
  EXPECT_THAT(canvas_->size(), IsNear(2016, 2688));
}

TEST_F(CanvasTest, TurnsFromTheNextFrameOn) {
  RequestOrientation(Orientation::LandscapeLeft);
  canvas_->Get<CanvasScaler>()->reference = {2688, 1242};
  EXPECT_THAT(ScreenSize(), IsNear(1242, 2688));
  Step();
  EXPECT_THAT(ScreenSize(), IsNear(2688, 1242));
  EXPECT_THAT(canvas_->size(), IsNear(2688, 1242));
}

TEST_F(CanvasTest, ACameraChangesWorldUnitsButMovesNothingOnScreen) {
  const Ref<Node> card = Show("{at: [100, 200], size: [50, 50], Image: {}}");
  const Ref<Canvas> canvas = canvas_->Get<Canvas>();
  canvas->camera = InstantiateYaml("{at: [0, 0], Camera: {}}")->Get<Camera>();
  canvas->mode = RenderMode::Camera;
  Step();
  EXPECT_THAT(card->world_position(), IsNear(721, 1544));
  // Half the height is 13.44 units for 1344 pixels, so 100 pixels make a unit and the card's
  // offset becomes 1, 2.
  canvas->camera->size = 13.44f;
  Step();
  EXPECT_THAT(card->world_position() - canvas->camera->node()->world_position(), IsNear(1, 2));
  EXPECT_THAT(ScreenPositionOf(card), IsNear(721, 1544));
  EXPECT_EQ(HitTest({721, 1544}), card);
}

TEST_F(CanvasTest, SortsByOrderThenByLoading) {
  const Ref<Node> first = InstantiateYaml("{active: false, Canvas: {}, Image: {}}");
  const Ref<Node> second = InstantiateYaml("{Canvas: {}, Image: {}}");
  // Switched on last, it still lies under the second, which was loaded after it.
  first->SetActive(true);
  EXPECT_EQ(HitTest(Point({})), second);
  first->Get<Canvas>()->sort_order = 1;
  EXPECT_EQ(HitTest(Point({})), first);
  const Ref<Node> nested = Show("{Canvas: {sort_order: 2, own_order: true}, Image: {}}");
  EXPECT_EQ(HitTest(Point({})), nested);
  nested->Get<Canvas>()->sort_order = -1;
  first->SetActive(false);
  second->SetActive(false);
  canvas_->Add<Image>();
  EXPECT_EQ(HitTest(Point({})), canvas_);
}

}  // namespace
}  // namespace sixkeys
