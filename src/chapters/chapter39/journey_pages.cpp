// The way to the hot-spring inn: by bus, then by car.
#include <array>

#include "story/pages/story_page.h"

namespace sixkeys {

// The bus is wider than the screen: it slides to whoever speaks next.
class TiaoMan_Chapter39_Part1_Bus_dialogue : public DialoguePage {
  void Script() override {
    static constexpr std::array kSeatX{-786.f, -102.f, 786.f, 102.f, 786.f, -786.f};
    for (int seat = 0; seat < std::ssize(kSeatX); ++seat)
      BeforeLinesOf(seat, [=, this] { return MoveTo(_situationalDialogue, {kSeatX[seat], 0}, 1000); });
  }
};
COMPONENT(TiaoMan_Chapter39_Part1_Bus_dialogue, DialoguePage);

// The car crosses a map, one stop for each line. Then everyone gets out, and it is parked.
class TiaoMan_Chapter39_Part1_TheTransitionPage : public StoryPage {
  void Script() override {
    BeforeLinesOf(
        kAnySpeaker, [this] { return DriveTo(_patrolPoints[_patrolPointindex++], 150); },
        "SituationalDialogue");
  }
  void Initial() override { Start(Journey()); }
  // The riders turn with the car, so that the driver sits in front whichever way it heads.
  void OnUpdate() override {
    At("RoleBox")->SetLocalPosition(At("Che")->local_position());
    At("RoleBox")->SetRotation(At("Che")->rotation());
  }

  Routine Journey() {
    co_await Talk("SituationalDialogue");
    Hide("RoleBox");
    co_await Talk("SituationalDialogueTwo");
    co_await DriveTo(_patrolPoints.back(), 350);
    Finish();
  }
  Routine DriveTo(Ref<Node> stop, float speed) {
    Silence();
    At("Che")->SetRotation(stop->rotation());
    return MoveTo("Che", stop->local_position(), speed);
  }

  List<Ref<Node>> _patrolPoints;
  FIELDS(_patrolPoints);
  int _patrolPointindex = 0;
};
COMPONENT(TiaoMan_Chapter39_Part1_TheTransitionPage, StoryPage);

}  // namespace sixkeys
