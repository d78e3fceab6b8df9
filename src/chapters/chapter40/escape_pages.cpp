// How each of the three gets her past the reporters. The last dialogue of each leads to the route panel.
#include "story/pages/story_page.h"

namespace sixkeys {

// By the back lane, in the café's van.
class TiaoMan_Chapter40_Part3_Branch_Bai : public StoryPage {
  static constexpr int kHim = 1;

  void Script() override {
    Step([this]() -> Routine {
      Hide("One/Che");
      co_await FadeOut("One");
      OpenDialogue("SituationalDialogue");
    });
    // The swap is tied to the speaker number and this exact wording, so a change to the line in
    // the dialogue must be made here too.
    OnLine(kHim, "今天一个红灯都没遇上。来，围裙系上，帽子压低。", [this] { SetPicture("Two", _inApron); });
    Step([this]() -> Routine {
      co_await FadeOut("Two");
      OpenDialogue("SituationalDialogueTwo");
    });
    Step([this]() -> Routine {
      co_await FadeOut("Therr");
      // Talk is awaited, so the next dialogue opens only once this one is done.
      co_await Talk("SituationalDialogueTherr");
      OpenDialogue("SituationalDialogueSix");
    });
    Step([this] { return FadeOut("Four"); });
    Step([this] { return CrossFade("Six/Therr", "Six/Four"); });
    // Six/Two comes up here because the following steps fade onward from it, to Six/Six and then
    // to Six/Seven. Moving one of them breaks the chain.
    Step([this] {
      Hide("Six/One");
      Show("Six/Two");
    });
    Step([this] { return CrossFade("Six/Two", "Six/Six"); });
    Step([this]() -> Routine {
      // Started without waiting, so that it runs beside the cross fade; the dialogue waits only
      // for the latter.
      Start(FadeOut("Six/Four"));
      co_await CrossFade("Six/Six", "Six/Seven");
      OpenDialogue("SituationalDialogueFour");
    });
  }

  Picture _inApron;
  FIELDS(_inApron);
};
COMPONENT(TiaoMan_Chapter40_Part3_Branch_Bai, StoryPage);

// In a wig, at the back door.
class TiaoMan_Chapter40_Part3_Branch_Yao : public StoryPage {
  void Script() override {
    static constexpr int kHer = 0, kHim = 5;
    Step([this] {
      Hide("hand");
      Show("handTwo");
      OpenDialogue("SituationalDialogueTherr");
    });
    Step([this] { return FadeOut("One"); });
    Step([this] { Show("qaozhuang"); });
    Step([this] { return CrossFade("qaozhuang", "YaoTwo"); });
    Step([this]() -> Routine {
      Hide("Two/Muzi");
      co_await CrossFade("YaoTwo", "bao");
      OpenDialogue("SituationalDialogue");
    });
    Step([this] { return FadeOut("Two"); });
    Step([this] {
      Hide("GanTan");
      Blush(true);
      OpenDialogue("SituationalDialogueTwo");
    });
    BeforeLinesOf(kHer, [this] { SetPicture("MuZi/BiaoQing", _muziBiaoQings[2]); }, "SituationalDialogueTwo");
    OnLine(kHer, "切，你没有吧！老卓倒是有八块腹肌！", [this] {
      Blush(false);
      SetPicture("MuZi/BiaoQing", _muziBiaoQings[1]);
    });
    OnLine(kHim, "脑袋瓜里装了什么？再说了...", [this] { SetPicture("Yao/BiaoQing", _daYaoBiaoQings[0]); });
    OnLine(kHim, "先溜吧，不能让他们拍到你。", [this] {
      Show("YaoChuanYi");
      Hide("Therr/Yao");
    });
  }

  // One of the two nodes is active at a time: true shows MuZiHaiXiu, false shows MuZi. The picture
  // at MuZi/BiaoQing lies under MuZi, so a change to it is seen only while she is not blushing.
  void Blush(bool shy) {
    At("MuZi")->SetActive(!shy);
    At("MuZiHaiXiu")->SetActive(shy);
  }

  // Script reads indexes 1 and 2 of the first list and 0 of the second, so they need at least
  // three pictures and one.
  List<Picture> _muziBiaoQings, _daYaoBiaoQings;
  FIELDS(_muziBiaoQings, _daYaoBiaoQings);
};
COMPONENT(TiaoMan_Chapter40_Part3_Branch_Yao, StoryPage);

// Through the front door.
class TiaoMan_Chapter40_Part3_Branch_Zhuo : public StoryPage {
  void Script() override {
    // Reporter 0 moves JiZhe to x = -23, reporters 1 and 2 both to -293. The number is captured by
    // value because the handlers outlive the loop.
    for (const int reporter : {0, 1, 2})
      BeforeLinesOf(reporter, [=, this] { return PanTo(reporter == 0 ? -23 : -293); }, "SituationalDialogue");
    Step([this] {
      Start(FadeOut("Zoom_H_TiaoMan/Mu"));
      return CrossFade("Two", "Therr");
    });
    Step([this] { SetPicture("Therr/Zhuo", _zhuoBiaoQing[0]); });
    Step([this] { SetPicture("Therr/Zhuo", _zhuoBiaoQing[1]); });
    Step([this] {
      Start(FadeOut("Therr/Mu"));
      return CrossFade("Therr/Zhuo", "Therr/Mo");
    });
    Step([this]() -> Routine {
      co_await CrossFade("Therr/Mo", "Therr/Bao");
      co_await Talk("SituationalDialogueTwo");
      co_await CrossFade("Therr", "Four");
      OpenDialogue("SituationalDialogueTherr");
    });
  }
  // The change from One to Two goes with the opening dialogue and is no step of its own. The first
  // step in Script fades away from Two and so relies on it.
  void Initial() override {
    OpenDialogue("SituationalDialogue", [this] { return CrossFade("One", "Two"); });
  }

  Routine PanTo(float x) { return MoveTo("JiZhe", {x, At("JiZhe")->local_position().y}, 300); }

  List<Picture> _zhuoBiaoQing;
  FIELDS(_zhuoBiaoQing);
};
COMPONENT(TiaoMan_Chapter40_Part3_Branch_Zhuo, StoryPage);

}  // namespace sixkeys
