// A test on the game's main scene, which fails on any scene error that it leaves unread.
#pragma once

#include <gmock/gmock.h>

#include "core/game_manage.h"
#include "engine/time_passes.h"

namespace sixkeys {

class GameSceneTest : public testing::Test {
 protected:
  GameSceneTest() {
    LoadSceneNow(kMainScene);
    Pass(1);
    TakeErrors();
  }
  void TearDown() override { EXPECT_THAT(TakeErrors(), testing::IsEmpty()); }

  void Pass(float seconds) { StepSeconds(world_, seconds); }
  // Opens the photo booth, and takes its shot with this one sticker chosen.
  Ref<Node> TakeAtTheBooth(int sticker) {
    const Ref<Node> booth = Instantiate(Template("Homepage/TakeAPhoto"), Game().MainCanvas());
    Pass(0.1f);
    booth->Find("Panel_guide")->SetActive(false);
    booth->Send("ChooseAVillain", sticker);
    booth->Send("GotoNext");
    booth->Send("UseCamera");
    Pass(1);
    return booth;
  }

  World world_;
};

}  // namespace sixkeys
