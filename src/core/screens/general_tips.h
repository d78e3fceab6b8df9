// A question with two answers, which pops up and goes away by itself once one is picked.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace sixkeys {

class UIGeneralTipsController : public Component {
 public:
  static Ref<UIGeneralTipsController> Open(const Ref<Node>& parent);
  // An empty label keeps the template's. With `type` 1 the buttons trade places.
  void InitValue(std::string tips, std::string confirmDesc, std::string cancelDesc, Action ButConfirm,
                 Action ButCancel, int type);

 private:
  void OnEnabled() override;
  void OnClickConfirm() { Answer(ButConfirmCallback); }
  void OnClickCancel() { Answer(ButCancelCallback); }
  void Answer(Action action);

  Action ButConfirmCallback, ButCancelCallback;
  bool answered_ = false;
  METHODS(OnClickConfirm, OnClickCancel);
};

}  // namespace sixkeys
