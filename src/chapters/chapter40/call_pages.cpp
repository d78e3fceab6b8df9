// Her call to each of the three.
#include "story/pages/story_page.h"

namespace sixkeys {

// The two ends of the line, side by side, and the pictures that each goes through.
class SplitScreenCall : public StoryPage {
 protected:
  // `_bgs` serves BgOne and `_bgs2` BgTwo, except that Yao's page sets the child BgOne/yao. The
  // scripts use fixed indices: Bai's needs three pictures in each list, Zhuo's three and two,
  // Yao's two and two.
  List<Picture> _bgs, _bgs2;
  FIELDS(_bgs, _bgs2);
};
COMPONENT(SplitScreenCall, StoryPage);

class TiaoMan_Chapter40_Part2_Bai_dialogue1 : public SplitScreenCall {
  void Script() override {
    Step([this]() -> Routine {
      // Both halves change together, but only the second is awaited before the dialogue opens.
      Start(SwapPicture("BgOne", _bgs[0]));
      co_await SwapPicture("BgTwo", _bgs2[0]);
      OpenDialogue(_situationalDialogue);
    });
    Step([this] { return SwapPicture("BgOne", _bgs[1]); });
    Step([this] { return SwapPicture("BgTwo", _bgs2[1]); });
    Step([this] { return SwapPicture("BgOne", _bgs[2]); });
    Step([this] { return SwapPicture("BgTwo", _bgs2[2]); });
  }
  void ResetLogic() override {
    // At index 0 nothing is run again, since the first step is the one that opens the dialogue.
    // Zhuo's page opens its own in Initial and has no such test.
    if (_clickIndex > 0) RunStep(_clickIndex);
  }
};
COMPONENT(TiaoMan_Chapter40_Part2_Bai_dialogue1, SplitScreenCall);

class TiaoMan_Chapter40_Part2_Zhuo_dialogue1 : public SplitScreenCall {
  void Script() override {
    HoldAt(0, "我知道啦。");
    Step([this] { _situationalDialogue->_dialogRoles[0].CoerceShutUp(); });
    Step([this] { SetPicture("BgOne", _bgs[1]); });
    Step([this] { return SwapPicture("BgTwo", _bgs2[0]); });
    // BgOne goes back to picture 0 before the talk resumes, then on to 1 and 2 in later steps, so
    // its whole order is 1, 0, 1, 2.
    Step([this] {
      SetPicture("BgOne", _bgs[0]);
      Resume();
    });
    Step([this] { SetPicture("BgOne", _bgs[1]); });
    Step([this] { SetPicture("BgOne", _bgs[2]); });
    Step([this] { return SwapPicture("BgTwo", _bgs2[1]); });
  }
  void Initial() override { OpenDialogue(_situationalDialogue); }
  void ResetLogic() override { RunStep(_clickIndex); }
};
COMPONENT(TiaoMan_Chapter40_Part2_Zhuo_dialogue1, SplitScreenCall);

class TiaoMan_Chapter40_Part2_Yao_dialogue1 : public SplitScreenCall {
  void Script() override {
    Step([this] {
      SetPicture("BgOne/yao", _bgs[0]);
      OpenDialogue(_situationalDialogue);
    });
    // BgTwo shows picture 1 only from this line until the next one named here, which puts picture
    // 0 back.
    OnLine(1, "大遥，家里来了好多人，好像是记者！", [this] { SetPicture("BgTwo", _bgs2[1]); });
    OnLine(1, "可是...", [this] { SetPicture("BgTwo", _bgs2[0]); });
    OnLine(0, "听我的，我一会就到，就这样。", [this] { SetPicture("BgOne/yao", _bgs[1]); });
  }
};
COMPONENT(TiaoMan_Chapter40_Part2_Yao_dialogue1, SplitScreenCall);

}  // namespace sixkeys
