// Chapter 7: truth or dare with a wine bottle. Each turn is a spin, a choice, its page and a comment.
#include <array>

#include "chapters/chapter07/party_pages.h"
#include "chapters/common/stepped_chapter.h"
#include "core/game_manage.h"

namespace sixkeys {
namespace {

struct Seat {
  const char *node, *name, *first_choice, *second_choice;
};

// Clockwise from the far side of the table. TypeSelectIconDatas is in the same order.
constexpr std::array<Seat, 6> kSeats = {{
    {"Image_lala", "拉拉", "你更倾向“爱你的人”还是“你爱的人”？",
     "一个比较有好感的（男）人吻了你一下，你会是什么反应？"},
    {"Image_zhuozong", "卓总", "壁咚在场的任意一位异性", "打开窗户对着窗外大喊“我好寂寞啊～”"},
    {"Image_zuozuo", "左左", "亲在场某位的额头", "做一个鬼脸直到大家满意"},
    {"Image_muzi", "木子", "你心中的理想男朋友都具备什么特质呢？", "在最不开心的时候会有什么表现？"},
    {"Image_dabai", "大白", "cos一个古装剧角色", "女装大佬，水手服"},
    {"Image_dayou", "大遥", "最近一次送礼物是什么时候呢？送的什么礼物？", "对提问的人有什么感觉？"},
}};

// The seat counts from 1 and picks the icon shown beside the reply, so it differs from the turn's
// own place in kTurns, which stands for the asker.
struct Turn {
  const char* spin;
  bool truth;
  int seat;
  const char* reply;
};

// By TargetType, which is also the seat of whoever asks.
constexpr std::array<Turn, 6> kTurns = {{
    {"RotateWineBottle_to_zuozuo", false, 3,
     "大家也太保守了，\n下次再玩我可要玩大点，\n这么晚了，明天要上班\n大家还是早点休息，晚安啦"},
    {"RotateWineBottle_to_muzi", true, 4, "希望这次能转到他"},
    {"RotateWineBottle_to_zuozong", false, 2, "也太简单了吧，继续继续下一个"},
    {"RotateWineBottle_to_dayao", true, 6, "总感觉哪里不对劲"},
    {"RotateWineBottle_to_lala", true, 1, "额…这样说大白会不会讨厌我？"},
    {"RotateWineBottle_to_dabai", false, 5, "大遥实力坑队友哈哈"},
}};

// Both are values of TargetType, not seats the bottle points at: 6 is the turn whose spin ends at
// Image_dabai, though that seat is number 5 in kSeats.
constexpr int kLastTarget = 1, kDabai = 6;

}  // namespace

// Runs each turn as a chain: Click_WineBottle spins, RotateWineBottle_AnimEnd fills in the choice,
// WaitNext shows it, But_SelectType opens a page, and closing that page calls SubpageReturn, which
// offers the bottle again. The flags isClickWineBottle and choosing_ let a tap through only at its
// own point in the chain.
class Strip_1_Chapter7_Controller : public Component {
  int TargetType() const { return TargetList[EnterStep]; }
  const Turn& turn() const { return kTurns[TargetType() - 1]; }
  Ref<Node> Marker(const Seat& seat) const { return Find("Zoom_H_Def")->Find(seat.node)->Find("Image_tips"); }

  void Click_WineBottle() {
    if (!isClickWineBottle) return;
    OfferBottle(false);
    But_BackHone->SetActive(false);
    Get<Animator>()->Play(turn().spin);
  }

  void OfferBottle(bool offer) {
    isClickWineBottle = offer;
    bottle_hint->SetActive(offer);
  }

  // TargetNum is the seat the bottle stopped at, counted from 1, while TargetType gives the asker.
  // With TargetType 1 and TargetNum 3, the icon and the first name in the title come from
  // kSeats[0], and the two choices and the second name from kSeats[2]. A TargetNum outside 1 to 6
  // makes at() throw.
  void RotateWineBottle_AnimEnd(int TargetNum) {
    const Seat& seat = kSeats.at(TargetNum - 1);
    const int asker = TargetType() - 1;
    Marker(seat)->SetActive(true);
    _TypeSelect->Find<Text>("Button_1/Text")->SetText(seat.first_choice);
    _TypeSelect->Find<Text>("Button_2/Text")->SetText(seat.second_choice);
    _TypeSelect->Find<Image>("Image_icon")->picture = TypeSelectIconDatas[asker];
    _TypeSelect->Find<Text>("Title")->SetText(fmt::format("{}：{}，{}！选一个吧", kSeats[asker].name,
                                                          seat.name, turn().truth ? "真心话" : "大冒险"));
    Delay(0.5f, &Strip_1_Chapter7_Controller::WaitNext);
  }

  void WaitNext() {
    _Bottom->SetActive(false);
    _Reply->SetActive(false);
    _TypeSelect->SetActive(true);
    But_BackHone->SetActive(true);
    choosing_ = true;
  }

  void But_SelectType(int Type) {
    // The first tap on either choice uses up choosing_, so a second one cannot open another page.
    // WaitNext sets it again on the next turn.
    if (!std::exchange(choosing_, false)) return;
    for (const Seat& seat : kSeats) Marker(seat)->SetActive(false);
    if (turn().truth) return Open<Strip_1_Truth>(Truth_Prefabs)->SetTargetAndType(TargetType(), Type);
    Start(OpenDare(Type));
  }

  // Target 6 takes the still page for both dares, target 1 only for dare 1. Target 1 with dare 2,
  // and target 3 with either, take the page with poses. The split has to agree with the scenes
  // that the ShowScene methods choose from.
  Routine OpenDare(int dare) {
    const bool holds_still = TargetType() == kDabai || (TargetType() == kLastTarget && dare == 1);
    const Ref<DarePage> page = Open<DarePage>(holds_still ? BigA_1_Prefabs : BigA_2_Prefabs);
    co_await Seconds(0.2f);
    page->SetTargetType(TargetType(), dare);
  }

  template <class Page>
  Ref<Page> Open(const Template& original) {
    const Ref<Page> page = Instantiate<Page>(original, node()->parent());
    // Set before the page is handed back, so that its close button has a callback even while
    // OpenDare is still waiting to set the scene.
    page->on_closed = Own(&Strip_1_Chapter7_Controller::SubpageReturn);
    return page;
  }

  // The reply and its icon are read before EnterStep moves on, since turn() depends on it. After
  // the last turn the step stays and the bottle is not offered, so TargetList is never read past
  // its end. The value 1 marks the last turn, not the place in the list: an earlier 1 would end
  // the party there.
  void SubpageReturn() {
    const bool last = TargetType() == kLastTarget;
    const Ref<Node> comment = last ? _End : _Reply;
    _TypeSelect->SetActive(false);
    comment->Find<Image>("Image_icon")->picture = TypeSelectIconDatas[turn().seat - 1];
    comment->Find<Text>("Image/Text")->SetText(turn().reply);
    comment->SetActive(true);
    But_Next->SetActive(last);
    OfferBottle(!last);
    if (!last) ++EnterStep;
  }

  void Button_Next() {
    // EnterStep is left alone here, so the party keeps its last turn when it is hidden.
    ending_.Run(node()->parent(), Own([this] {
                  Game().NotifyOpenTiaoman_Chapter8();
                  SetActive(false);
                }));
  }

  // TargetType() - 1 indexes kTurns and kSeats unchecked, which is why the values must lie in 1 to
  // 6. The closing 1 is what stops SubpageReturn from counting on. The test for an empty list must
  // come before back().
  void Lint() const override {
    const bool known = std::ranges::all_of(TargetList, [](int target) { return target >= 1 && target <= 6; });
    if (!known || TargetList.empty() || TargetList.back() != kLastTarget)
      Fail("TargetList takes 1 to 6, and ends in 1");
  }

  Template BigA_1_Prefabs, BigA_2_Prefabs, Truth_Prefabs;
  Ref<Node> _Bottom, _Reply, _TypeSelect, _End, But_BackHone, But_Next, bottle_hint;
  List<int> TargetList;
  List<Picture> TypeSelectIconDatas;
  FIELDS(BigA_1_Prefabs, BigA_2_Prefabs, Truth_Prefabs, _Bottom, _Reply, _TypeSelect, _End, But_BackHone,
         But_Next, bottle_hint, TargetList, TypeSelectIconDatas);
  METHODS(Click_WineBottle, RotateWineBottle_AnimEnd, But_SelectType, Button_Next);

  int EnterStep = 0;
  bool isClickWineBottle = true, choosing_ = false;
  ChapterEnding ending_;
};
COMPONENT(Strip_1_Chapter7_Controller, Component);

// The party is shown as it was left, even when it is picked from the chapter list.
class Chapter7Manager : public SteppedChapter {
  void NotifyOpenStep(int /*step*/) override { Strip_1_Chapter7_UI->SetActive(true); }

  Ref<Node> Strip_1_Chapter7_UI;
  FIELDS(Strip_1_Chapter7_UI);
};
COMPONENT(Chapter7Manager, SteppedChapter);

}  // namespace sixkeys
