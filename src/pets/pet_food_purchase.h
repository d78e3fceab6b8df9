// Buying several portions of dog food in the middle of a walk.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

// A purchase window whose number starts from what its input field holds and then changes by typing
// or by single steps, from 1 to 99. The opener's action is kept until CloseThis runs it, which
// also follows a purchase that failed.
class PetFoodPurchase : public Component {
 public:
  void SetCallbackOnClose(Action action) { callback = action; }

 private:
  static constexpr int purchaseNumMin = 1, purchaseNumMax = 99;

  // The initial text takes the same path as typing, so the price and the buttons are right from
  // the start.
  void OnStarted() override { OnEndEditInput(inputNum->text()); }
  void OnEndEditInput(std::string typed);
  void OnClickButtonAdd() { Step(1); }
  void OnClickButtonReduce() { Step(-1); }
  void OnClickButtonPurchase();
  void CloseThis();
  void Step(int portions);
  void LimitNum(long long wanted);
  int Cost() const;

  Ref<Node> buttonReduce, minReduce, buttonAdd, maxAdd;
  Ref<TextInput> inputNum;
  Ref<Text> textCostCount;
  int purchaseNum = 1;
  Action callback;
  FIELDS(buttonReduce, minReduce, buttonAdd, maxAdd, inputNum, textCostCount);
  METHODS(OnEndEditInput, OnClickButtonAdd, OnClickButtonReduce, OnClickButtonPurchase, CloseThis);
};

}  // namespace sixkeys
