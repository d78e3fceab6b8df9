#include "story/page_test.h"

namespace sixkeys {
namespace {

// What the chapter's manager is to the page: whoever its home button goes to.
class SearchHost : public Component {
  void Bt_BackHone(Ref<Node>) {}
  METHODS(Bt_BackHone);
};
COMPONENT(SearchHost, Component);

using LightSearch = PageTest;

// The places are pictures laid out 2688 high; a taller phone must not show the sky above and below them.
TEST_F(LightSearch, ThePlaceReachesTheTopAndTheBottomOfEveryScreen) {
  for (const Vec2 screen : {Vec2{1242, 2688}, Vec2{1080, 2640}, Vec2{720, 1280}, Vec2{1536, 2048}}) {
    SetScreenSize(screen);
    const Ref<Node> host = Show(R"(
fill: true
script: SearchHost
/Strip_2_Chapter6_UI: {use: Prefabs/Chapter6/parts/Search})");
    Step();
    const Rect place = ScreenRectOf(host->Find("Strip_2_Chapter6_UI/Zoom_H_TiaoMan/Scroll View/Content"));
    EXPECT_LE(place.min.y, 0.5f) << screen.x << "x" << screen.y;
    EXPECT_GE(place.max.y, screen.y - 0.5f) << screen.x << "x" << screen.y;
    DestroyNow(host);
  }
}

}  // namespace
}  // namespace sixkeys
