// The pet mode's one pop-up, in its six kinds. GameManage::ShowPetPopupUI opens it; it closes itself.
#pragma once

#include "core/roles.h"
#include "engine/engine.h"

namespace sixkeys {

class PetPopup : public Component, public PetDialog {
 public:
  // The question whether to give the walk up, which must not outlive the walk.
  static inline Ref<Node> return_prompt;

  // `commonParams` is the attribute that ran out, the Shortage, or the level, as the kind needs.
  void ShowUI(PetPopupType type, int commonParams, Action commonCallBack) override;

 private:
  void ShowDetainment(int attribute);
  void ShowResultCard();
  void ShowTaskReward();
  void ShowLevelReward(int level);
  void ShowRewards(const std::string& title, const List<NewItemSilhouette>& rewards);
  void ShowShortageOf(int what);

  void ButtonClose();
  void ButtonShare();
  void ButtonOnce();
  void ButtonComplete();
  void ButtonPetalNoEnoughClose() { Dismiss(); }
  void ButtonPetalNoEnoughContinue();
  void ReturnCancel() { Dismiss(); }
  void ReturnSure();
  void ShareCard(Picture card);
  void ClaimLevel();
  void Dismiss();
  void CallBack() { std::exchange(action, {})(); }

  Ref<Node> DetainmentUI, ShareUI, ReceiveAwardUI, PetalNoEnoughUI, ReturnPromptUI;
  Ref<Text> detainmentTitle, textZan, textDesc, textNickName, completeTitle, noEnoughTitle, noEnoughContent;
  Ref<Image> detainmentIcon, petHead, imageShareMapBg, imageShareRoute;
  Ref<Node> completeIcon, iconParent, btnReturnBuy, btnContinue, btnSure;
  PetPopupType popupType = PetPopupType::Detainment;
  int level_ = 0;
  Action action;
  FIELDS(DetainmentUI, ShareUI, ReceiveAwardUI, PetalNoEnoughUI, ReturnPromptUI, detainmentTitle, textZan,
         textDesc, textNickName, completeTitle, noEnoughTitle, noEnoughContent, detainmentIcon, petHead,
         imageShareMapBg, imageShareRoute, completeIcon, iconParent, btnReturnBuy, btnContinue, btnSure);
  METHODS(ButtonClose, ButtonShare, ButtonOnce, ButtonComplete, ButtonPetalNoEnoughClose,
          ButtonPetalNoEnoughContinue, ReturnCancel, ReturnSure);
};

}  // namespace sixkeys
