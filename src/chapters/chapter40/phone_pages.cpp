// The morning of the headline, as her phone tells it.
#include <array>

#include "hub/phone/notification_phone.h"
#include "story/flow/chapter_manager.h"
#include "story/pages/story_page.h"
#include "story/tools/fades.h"

namespace sixkeys {

NAMED_COMPONENT(TiaoMan_Chapter40_Part1_Tiaoman, ComicPage);

// The news, then three missed calls. Whoever she rings back is the route; one that is locked does not answer.
class TiaoMan_Chapter40_Part1_NotificationPhone : public StoryPage {
  void Initial() override {
    _notificationPhone->Initial(Own([this] {
      Hide(_notificationPhone);
      Show(_notificationPhoneTwo);
      _notificationPhoneTwo->Initial({}, Own([this] { OfferHint(); }));
    }));
  }

  void OfferHint() {
    Log("未接电话展示完毕");
    Show("Zoom_H_TiaoMan/Dot");
    if (_isYinDao) hint_ = Delay(4, [this] { _notificationPhoneTwo->OpenItemDot(0, true); });
  }

  void SwitchBranch(int lead) {
    static constexpr std::array kNames{"卓总", "大遥", "大白"};
    _isYinDao = false;
    hint_.Stop();
    _notificationPhoneTwo->OpenItemDot(0, false);
    if (ChapterManager::_instance->BranchIsUnlock(lead)) {
      ChapterManager::_instance->ChangeBranchIndex(lead);
      return Click_But_Next();
    }
    if (lead >= 1 && lead <= 3) OpenBohao(kNames[lead - 1]);
  }

  void OpenBohao(const std::string& name) {
    Show("TongHua");
    At("TongHua")->Find<Text>("ShowText")->SetText(name);
    At("TheCall ")->Find<Text>("Item/TitleBox/TitleText")->SetText(name);
    PlayBackground(EffectSoundType::Dianhuadudusheng);
    ringing_ = Delay(4, [this] { TheCall(); });
  }

  // Going home hangs up, so that she does not come back to a calling screen without its ringing.
  void Click_But_BackHone() override {
    if (ringing_) TheCall();
    StoryPage::Click_But_BackHone();
  }

  // Also when she hangs up.
  void TheCall() {
    Log("无人接听");
    ringing_.Stop();
    PlayBackground(EffectSoundType::DIERSHIZHANG_BG);
    Hide("TongHua");
    Hide(_notificationPhoneTwo);
    Show("TheCall ");
  }

  void TheCallOutBtn() {
    Show(_notificationPhoneTwo);
    Hide("TheCall ");
  }

  Ref<NotificationPhone> _notificationPhone, _notificationPhoneTwo;
  FIELDS(_notificationPhone, _notificationPhoneTwo);
  METHODS(SwitchBranch, TheCall, TheCallOutBtn);
  Running hint_, ringing_;
  bool _isYinDao = true;
};
COMPONENT(TiaoMan_Chapter40_Part1_NotificationPhone, StoryPage);

// She hangs up, reads what has come in meanwhile, and paces until a tap or her animation moves things on.
class TiaoMan_Chapter40_Part3_NotificationPhone : public StoryPage {
 public:
  void ClickBtn() { RunStep(_clickIndex++); }

 private:
  void Script() override {
    // The hall only fades from sight, so that she paces on unseen and the end of her pacing still moves on.
    Step([this] { return GameTools::FadeOut(At("TiaoMan")); });
    Step([this] { Finish(); });
  }
  void Initial() override {
    EnableBox(false);
    hint_ = Delay(4, [this] { Show("TheCall /Dot"); });
  }

  void TheCallOutBtn() {
    hint_.Stop();
    Hide("TheCall /Dot");
    At("TheCall /Button")->Get<Button>()->SetEnabled(false);
    Start([this]() -> Routine {
      co_await FadeOut("TheCall ");
      GetInChildren<NotificationPhone>()->Initial(Own([this] { ShowComic(); }));
    });
  }

  void ShowComic() {
    Log("推送结束！");
    Hide("NotificationPhone");
    for (const char* part : {"Zoom_H_TiaoMan/Mask", "TiaoMan", "TiaoManTwo"}) Show(part);
    EnableBox();
  }

  METHODS(TheCallOutBtn);
  Running hint_;
};
COMPONENT(TiaoMan_Chapter40_Part3_NotificationPhone, StoryPage);

// On the pacing figure, whose animation ends with Over.
class TiaoMan_Chapter40_Part3_MuZiJianTing : public Component {
  void Over() {
    SetActive(false);
    tiaoMan_Chapter40_Part3_NotificationPhone->ClickBtn();
  }

  Ref<TiaoMan_Chapter40_Part3_NotificationPhone> tiaoMan_Chapter40_Part3_NotificationPhone;
  FIELDS(tiaoMan_Chapter40_Part3_NotificationPhone);
  METHODS(Over);
};
COMPONENT(TiaoMan_Chapter40_Part3_MuZiJianTing, Component);

}  // namespace sixkeys
