#include "chapters/chapter04/shopping_comic.h"

#include "core/game_manage.h"

namespace sixkeys {

COMPONENT(Shopping_TiaoManController, PageBase);

void Shopping_TiaoManController::StateReset() {
  isNeedTips = true;
  isEffectiveInput = pressed_ = false;
  Cur_Step = 1;
  Image_MessageTips->SetActive(false);
  But_Tips->picture = But_Tips_Def_Sprite;
  Play("Shopping_Tiao_begin");
}

void Shopping_TiaoManController::OnEnabled() {
  pressed_ = false;
  if (isNeedTips && Cur_Step == 2) Play("Shopping_Tiao_Tips_Loop");
}

void Shopping_TiaoManController::OnUpdate() {
  if (!isEffectiveInput) return;
  pressed_ = pressed_ || Pointer().went_down;
  if (pressed_ && Pointer().went_up) PlayerInput();
}

void Shopping_TiaoManController::PlayerInput() {
  Cur_Step = 2;
  isEffectiveInput = false;
  // The phone comes where the tap opened the fridge, and a quick double tap would take it out before the
  // fridge's line is read.
  But_Tips->Get<Button>()->HoldTaps();
  Play("Shopping_Tiao_GuoDu");
}

void Shopping_TiaoManController::Bt_Tips() {
  Game().EnterMessageUI();
  HideSelf();
  isNeedTips = false;
  Image_MessageTips->SetActive(false);
  But_Tips->picture = Image_Tips->picture;
}

void Shopping_TiaoManController::Click_But_Next() {
  if (isNeedTips) return Image_MessageTips->SetActive(true);
  HideSelf();
  ReportEnd();
}

}  // namespace sixkeys
