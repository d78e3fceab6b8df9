/*
 * Runs a pop-up question from opening to removal. Open puts the template on the dialog layer, and
 * enabling it pops its panel up. The caller then hands InitValue the texts and the two actions,
 * and a tap on either button goes through Answer, which shrinks the panel away and runs the chosen
 * action.
 */
#include "core/screens/general_tips.h"

#include "core/screens/opening.h"
#include "engine/animation/tween.h"
#include "engine/ui/text.h"

namespace sixkeys {
namespace {

constexpr Vec2 kOvershoot{1.15f, 1.15f};

Tween Bounce(const Ref<Node>& panel, float out_seconds, Vec2 end, float back_seconds) {
  // Stops a bounce still running, since an answer during the opening one would leave two tweens
  // setting the same scale.
  KillTweens(panel);
  return TweenSequence(panel)
      .Append(TweenScale(panel, kOvershoot, out_seconds))
      .Append(TweenScale(panel, end, back_seconds));
}

}  // namespace

Ref<UIGeneralTipsController> UIGeneralTipsController::Open(const Ref<Node>& parent) {
  return RoleOf<UIGeneralTipsController>(OpenOnLayer(Layer::kDialog, Template("Tips/UIGeneralTips"), parent));
}

void UIGeneralTipsController::OnEnabled() {
  // Growth starts from nothing: 0 to 1.15 in 0.15 seconds, then back to 1 in 0.1.
  Find("BG_Image")->SetScale(0);
  Bounce(Find("BG_Image"), 0.15f, {1, 1}, 0.1f);
}

void UIGeneralTipsController::InitValue(std::string tips, std::string confirmDesc, std::string cancelDesc,
                                        Action ButConfirm, Action ButCancel, int type) {
  const Ref<Node> confirm = Find("BG_Image/ButConfirm"), cancel = Find("BG_Image/ButCancel");
  Find<Text>("BG_Image/Tips")->SetText(std::move(tips));
  if (!confirmDesc.empty()) confirm->Find<Text>("Text")->SetText(std::move(confirmDesc));
  if (!cancelDesc.empty()) cancel->Find<Text>("Text")->SetText(std::move(cancelDesc));
  if (type == 1) {
    const Vec2 confirm_place = confirm->local_position();
    confirm->SetLocalPosition(cancel->local_position());
    cancel->SetLocalPosition(confirm_place);
  }
  ButConfirmCallback = ButConfirm;
  ButCancelCallback = ButCancel;
}

void UIGeneralTipsController::Answer(Action action) {
  // The buttons stay up during the 0.25 seconds of closing, so the flag lets just the first tap
  // count. The action runs at once, before the panel has gone.
  if (std::exchange(answered_, true)) return;
  Bounce(Find("BG_Image"), 0.1f, {0, 0}, 0.15f).OnComplete(Own([this] { Destroy(node()); }));
  action();
}
COMPONENT(UIGeneralTipsController, Component);

}  // namespace sixkeys
