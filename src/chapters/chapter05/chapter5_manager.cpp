// Chapter 5: the walk home in four strips, with a chat between the last two.
#include "chapters/chapter05/strip_controllers.h"
#include "chapters/common/stepped_chapter.h"
#include "core/game_manage.h"

namespace sixkeys {

class Chapter5Manager : public SteppedChapter {
  void NotifyOpenStep(int step) override {
    // The order is the order of steps: step 1 is strips[0] and step 4 is strips[3]. A step outside
    // 1 to 4 has no strip.
    const List<Ref<Node>> strips = {Strip_1_Chapter5, Strip_2_Chapter5, Strip_3_Chapter5, Strip_4_Chapter5};
    const Ref<Node> strip = strips[step - 1];
    const bool starts_over = StartsOver(step);
    // Strips 2 and 3 have progress of their own to clear, and this happens before they are shown.
    // Strips 1 and 4 are only rewound, and a strip that is resumed keeps its place.
    if (starts_over && step == 2) strip->Get<Strip_2_Controller>()->StateReset();
    if (starts_over && step == 3) strip->Get<Strip_3_Controller>()->StateReset();
    ShowOnly(strip, strips);
    if (starts_over) RewindStrip(strip);
  }

  void Strip_1_Next() { Game().EnterStrip_2_Chapter5(); }

  // Strip 4 stays in view until the ending calls back, and is hidden just before chapter 6 opens.
  void Strip_4_Next() {
    ending_.Run(node()->parent(), Own([this] {
                  Strip_4_Chapter5->SetActive(false);
                  Game().EnterStrip_1_Chapter6();
                }));
  }

  ChapterEnding ending_;
  Ref<Node> Strip_1_Chapter5, Strip_2_Chapter5, Strip_3_Chapter5, Strip_4_Chapter5;
  FIELDS(Strip_1_Chapter5, Strip_2_Chapter5, Strip_3_Chapter5, Strip_4_Chapter5);
  METHODS(Strip_1_Next, Strip_4_Next);
};
COMPONENT(Chapter5Manager, SteppedChapter);

}  // namespace sixkeys
