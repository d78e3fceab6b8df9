// The lantern festival, with each of the three.
#include "story/pages/route_panel.h"

namespace sixkeys {

// On every route the crowd falls away at one of his lines, and then the lanterns go up.
class LanternFestival : public StoryPage {
 protected:
  // Speaker numbers, as HoldAt and OnLine take them.
  static constexpr int kHer = 0, kHim = 1;

  Routine Change(int from, int to) { return CrossFade(_images[from], _images[to]); }
  // The dialogue opens only after the cross-fade has ended.
  Routine ChangeAndOpen(int from, int to) {
    co_await Change(from, to);
    OpenDialogue(_situationalDialogue);
  }
  Routine ChangeAndResume(int from, int to) {
    Silence();
    co_await Change(from, to);
    Resume();
  }
  Routine LeaveCrowd() {
    co_await ScaleTo("BgOne", 1, 1);
    // Hidden only once the scaling is over, or the crowd would vanish at once.
    Hide("BgOne");
  }
  // Leaves the dialogue silenced, so each route has to call Resume afterwards: Bai in a step of
  // its own, Yao through ChangeAndResume, Zhuo as soon as the lanterns have stopped.
  Routine RaiseLanterns() {
    Silence();
    Show("BgTherr");
    return MoveTo("BgTherr", {0, -200}, 100);
  }

  // Numbered by the routes' scripts, so the order matters: Bai's goes up to 3, Yao's to 6, Zhuo's
  // to 2.
  List<Ref<Node>> _images;
  FIELDS(_images);
};
COMPONENT(LanternFestival, StoryPage);

class TiaoMan_Chapter39_Part3_Branch_Bai : public LanternFestival {
  void Script() override {
    Step([this] { return ChangeAndOpen(0, 2); });
    HoldAt(kHim, "木木，我要离你近点，不然会把你弄丢了。", [this] { return LeaveCrowd(); });
    Step([this] { return RaiseLanterns(); });
    Step([this] { Resume(); });
    HoldAt(kHer, "那我们快一点，\n这里人这么多会跟丢的。");
    Step([this] { return ChangeAndResume(2, 3); });
  }
};
COMPONENT(TiaoMan_Chapter39_Part3_Branch_Bai, LanternFestival);

class TiaoMan_Chapter39_Part3_Branch_Yao : public LanternFestival {
  void Script() override {
    Step([this] {
      // Two pairs change side by side: 0 to 1 runs unwaited while 2 to 3 is awaited. Pictures 1
      // and 3 are then both up, which is why a later step fades 3 out while 1 gives way to 4.
      Start(Change(0, 1));
      return ChangeAndOpen(2, 3);
    });
    HoldAt(kHim, "你们快跟上。", [this] { return LeaveCrowd(); });
    Step([this] { return RaiseLanterns(); });
    Step([this] {
      Start(FadeOut(_images[3]));
      return ChangeAndResume(1, 4);
    });
    HoldAt(kHer, "什么是再啊？刚才是因为有个小孩\n跑过去，我怕撞伤他...");
    Step([this] { return ChangeAndResume(4, 5); });
    HoldAt(kHer, "女主角，为什么？");
    Step([this] { return ChangeAndResume(5, 6); });
  }
};
COMPONENT(TiaoMan_Chapter39_Part3_Branch_Yao, LanternFestival);

class TiaoMan_Chapter39_Part3_Branch_Zhuo : public LanternFestival {
  void Script() override {
    Step([this] { return ChangeAndOpen(0, 1); });
    HoldAt(kHim, "木，你这还会不好意思啊？", [this] { return LeaveCrowd(); });
    Step([this]() -> Routine {
      co_await RaiseLanterns();
      Resume();
    });
    // Started without being awaited, so the callback returns at once and the picture changes while
    // the line is up.
    OnLine(kHim, "怎么了？", [this] { Start(Change(1, 2)); });
  }
};
COMPONENT(TiaoMan_Chapter39_Part3_Branch_Zhuo, LanternFestival);

NAMED_COMPONENT(TiaoMan_Chapter39_Part3_Over, RouteEndPage);

}  // namespace sixkeys
