// Chapter 4's opening: two animated pictures, which let the player go on only once the phone was opened.
#pragma once

#include "story/flow/page.h"

namespace sixkeys {

class Shopping_TiaoManController : public PageBase {
 public:
  // For a page that is shown.
  void StateReset();
  void Click_But_Next() override;

 private:
  void OnCreated() override { But_Tips_Def_Sprite = But_Tips->picture; }
  void OnStarted() override { StateReset(); }
  void OnEnabled() override;
  void OnUpdate() override;
  void Play(std::string_view state) { Get<Animator>()->Play(state); }

  void Notify_AnimEnd_Begin() { isEffectiveInput = true; }
  void PlayerInput();
  void Notify_AnimEnd_GuoDu() { Play("Shopping_Tiao_Tips_Loop"); }
  void Bt_Tips();
  void InformationReviewCompleted() { Play("Shopping_Tiao_TipsDef"); }
  void Bt_Next() { Click_But_Next(); }
  void Bt_BackHone() { Click_But_BackHone(); }

  bool isNeedTips = true, isEffectiveInput = false;
  bool pressed_ = false;  // On this page, and not on the one that led here.
  int Cur_Step = 1;
  Picture But_Tips_Def_Sprite;

  Ref<Image> But_Tips, Image_Tips;
  Ref<Node> Image_MessageTips;
  FIELDS(But_Tips, Image_Tips, Image_MessageTips);
  METHODS(Notify_AnimEnd_Begin, Notify_AnimEnd_GuoDu, Bt_Tips, InformationReviewCompleted, Bt_Next,
          Bt_BackHone);
};

}  // namespace sixkeys
