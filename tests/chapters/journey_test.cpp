// The drive to the hot-spring inn in chapter 39.
#include "story/page_test.h"

namespace sixkeys {
namespace {

class Journey : public PageTest {};

TEST_F(Journey, TheDriverSitsInTheFrontWindowWhicheverWayTheCarHeads) {
  const Ref<Node> page = Instantiate(Template("Prefabs/Chapter39/Drive"), canvas_);
  const Ref<Node> car = page->Find("Zoom_H_TiaoMan/CheBox/Che");
  const Ref<Node> driver = page->Find("Zoom_H_TiaoMan/CheBox/RoleBox/zhuo");
  // The car's nose is on the right of its picture, and the first stops head right.
  const auto heading_left = [&] {
    return car->rotation() != page->Find("Zoom_H_TiaoMan/CheBox/Stop1")->rotation();
  };
  bool turned = false;
  for (int line = 0; line < 8; ++line) {
    Step(400);
    const float ahead = ScreenPositionOf(driver).x - ScreenPositionOf(car).x;
    EXPECT_GT(heading_left() ? -ahead : ahead, 100) << "before line " << line;
    turned |= heading_left();
    Tap();
  }
  EXPECT_TRUE(turned);
}

}  // namespace
}  // namespace sixkeys
