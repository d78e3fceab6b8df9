// The evening at the inn: the baths, the compass game, and the talk until everyone has gone to bed.
#include "minigames/truth_or_dare/truth_or_dare.h"
#include "story/pages/story_page.h"

namespace sixkeys {

NAMED_COMPONENT(TiaoMan_Chapter39_Part1_Wenquan_dialogue, DialoguePage);
NAMED_COMPONENT(TiaoMan_Chapter39_Part1_Wenquan_dialogue2, DialoguePage);

class TiaoMan_Chapter39_Part1_TruthOrDare : public StoryPage {
  void Initial() override { GetInChildren<TruthOrDare>()->Initial(Own(&StoryPage::Finish)); }
};
COMPONENT(TiaoMan_Chapter39_Part1_TruthOrDare, StoryPage);

class TiaoMan_Chapter39_Part1_night_dialogue : public StoryPage {
  void Script() override {
    Step([this] { Show("children"); });
  }
  void Initial() override {
    OpenDialogue(_situationalDialogue, [this]() -> Routine {
      Hide("touying");
      for (const char* sleeper : {"character/lazuo", "character/zhuo", "character/bai", "character/yao"})
        co_await FadeOut(sleeper);
      SetPicture("SituationalDialogue/muzi", _muzi2);
    });
  }

  Picture _muzi2;
  FIELDS(_muzi2);
};
COMPONENT(TiaoMan_Chapter39_Part1_night_dialogue, StoryPage);

}  // namespace sixkeys
