// The player dresses 大遥 in a wig, sunglasses and a coat; then his manager walks in.
#include <array>

#include "story/pages/story_page.h"
#include "story/widgets/gesture_goals.h"

namespace sixkeys {

// Runs a dressing game first and the dialogue after it. Initial shuts the box and arms the first
// piece; each piece that reaches its target calls PutOn, which changes the picture and arms the
// next. After the third, PutOn restores the canvas and the box for the steps in Script.
class TiaoMan_Chapter40_Part2_Yao_dialogue2 : public StoryPage {
  struct Piece {
    const char *item, *target, *hint;
  };
  // In the order of dressing. A piece's index also picks the picture that shows him wearing it, so
  // `_characters` 0 to 2 must follow the same order.
  static constexpr std::array<Piece, 3> kPieces{{{"hairpiece", "endpoint", "YinDao1"},
                                                 {"sunglasses", "endpoint", "YinDao2"},
                                                 {"cloth", "endpoint2", "YinDao3"}}};
  static constexpr float kReach = 200;

  void Script() override {
    Step([this] {
      Hide("character/Yao");
      Show("Yao2");
      Show("character/assistant");
      OpenDialogue(_situationalDialogue, [] {});
    });
    OnLine(0, "这是什么道理！我都不在她身边，还怎么保护她！", [this] {
      SetPicture("Yao2", _characters[3]);
      SetPicture("character/assistant", _characters[5]);
    });
    OnLine(3, "你这样不顾一切，是要放弃走这条路了吗？", [this] {
      Show("character2");
      Hide("character");
    });
  }

  void Initial() override {
    EnableBox(false);
    SetCanvasMode(RenderMode::Overlay);
    Arm(0);
  }

  void Arm(int index) {
    const Piece piece = kPieces[index];
    const Ref<Node> item = At(piece.item);
    const Vec2 start = item->local_position(), goal = At(piece.target)->local_position();
    item->Get<Image>()->takes_hits = true;
    item->Get<Image>()->color.a = 1;
    // One hint for each piece, after four seconds. A press before that cancels it, a press after
    // that hides it, and letting go doesn't start it again.
    hint_ = Delay(4, [=, this] { Show(piece.hint); });
    const Action pressed = Own([=, this] {
      hint_.Stop();
      Hide(piece.hint);
    });
    const Ref<UIDrag> drag = item->Add<UIDrag>();
    // One let go once it is within reach glides on from there.
    const Action released = Own([=] {
      // Let go 250 away, the piece returns to where it started; at 150, or already gliding, it is
      // left to go on.
      if (!drag->gliding() && Distance(item->local_position(), goal) > kReach) item->SetLocalPosition(start);
    });
    drag->Initial(goal, Own([=, this] { PutOn(index); }), pressed, kReach, released);
  }

  void PutOn(int index) {
    Hide(kPieces[index].item);
    SetPicture("character/Yao", _characters[index]);
    // Index 0 arms 1, and 1 arms 2; at 2 the test fails and the dressing ends.
    if (index + 1 < std::ssize(kPieces)) return Arm(index + 1);
    Hide("drag");
    SetCanvasMode(RenderMode::Camera);
    EnableBox();
  }

  List<Picture> _characters;
  FIELDS(_characters);
  Running hint_;
};
COMPONENT(TiaoMan_Chapter40_Part2_Yao_dialogue2, StoryPage);

}  // namespace sixkeys
