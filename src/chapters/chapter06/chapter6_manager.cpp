// Chapter 6: the dark house (step 1), the search for light (step 2) and the welcome party (step 3).
#include "chapters/chapter06/dark_house.h"
#include "chapters/chapter06/light_search.h"
#include "chapters/common/stepped_chapter.h"
#include "core/game_manage.h"

namespace sixkeys {

class Chapter6Manager : public SteppedChapter {
  void NotifyOpenStep(int step) override {
    const List<Ref<Node>> strips = {Strip_1_Chapter6_UI, Strip_2_Chapter6_UI, Strip_3_Chapter6_UI};
    // Steps count from 1, so step 3 picks strips[2]. The index is not checked, and a step outside
    // 1 to 3 would read beyond the list.
    const Ref<Node> strip = strips[step - 1];
    ShowOnly(strip, strips);
    if (!StartsOver(step)) return;
    // Step 2 leaves before RewindStrip because its own StateReset puts the scrolled content back
    // at its origin, through EnterRoom. Step 3 gets the rewind alone.
    if (step == 2) return strip->Get<Strip_2_Chapter6>()->StateReset();
    RewindStrip(strip);
    if (step == 1) strip->Get<Strip_1_Chapter6>()->StateReset();
  }

  void But_Strip_3_Next() {
    // The strip is hidden in the callback handed to ending_, not at the tap itself.
    ending_.Run(node(), Own([this] {
                  Strip_3_Chapter6_UI->SetActive(false);
                  Game().EnterStrip_1_Chapter7();
                }));
  }

  ChapterEnding ending_;

  Ref<Node> Strip_1_Chapter6_UI, Strip_2_Chapter6_UI, Strip_3_Chapter6_UI;
  FIELDS(Strip_1_Chapter6_UI, Strip_2_Chapter6_UI, Strip_3_Chapter6_UI);
  METHODS(But_Strip_3_Next);
};
COMPONENT(Chapter6Manager, SteppedChapter);

}  // namespace sixkeys
