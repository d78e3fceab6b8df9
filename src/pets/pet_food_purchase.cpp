/*
 * Keeps a number of portions within bounds and buys them for petals. Typing and the step buttons
 * both end in LimitNum, which stores the number and redraws what depends on it, so the field, the
 * price and the buttons agree.
 */
#include "pets/pet_food_purchase.h"

#include "pets/pet_data_helper.h"
#include "pets/pet_windows.h"

namespace sixkeys {

COMPONENT(PetFoodPurchase, Component);

void PetFoodPurchase::OnEndEditInput(std::string typed) { LimitNum(ParseInteger(typed).value_or(0)); }

void PetFoodPurchase::Step(int portions) {
  PlayButtonSound();
  LimitNum(purchaseNum + portions);
}

void PetFoodPurchase::LimitNum(long long wanted) {
  // Text that does not parse arrives as 0 and becomes 1, and 150 becomes 99.
  purchaseNum = std::clamp<long long>(wanted, purchaseNumMin, purchaseNumMax);
  // The condition serves as the index: at 99 it is 1, and maxAdd takes the place of buttonAdd.
  ShowOnlyEntry({buttonAdd, maxAdd}, purchaseNum == purchaseNumMax);
  ShowOnlyEntry({buttonReduce, minReduce}, purchaseNum == purchaseNumMin);
  inputNum->SetText(std::to_string(purchaseNum));
  textCostCount->SetText(std::to_string(Cost()));
}

int PetFoodPurchase::Cost() const { return purchaseNum * ThePetTables().global.food_price(); }

void PetFoodPurchase::OnClickButtonPurchase() {
  PlayButtonSound();
  if (PetDataHelper::PurchaseDogFood(purchaseNum, Cost())) {
    UIPetComponent::PetClaimSuccessOpen("购买成功！");
  } else {
    ShowShortage(Shortage::kPetals);
  }
  CloseThis();
}

void PetFoodPurchase::CloseThis() {
  // Taken out before the window closes, so that the call does not depend on this component still
  // being there.
  const Action closed = std::exchange(callback, {});
  UIPetComponent::uiPetFoodPurchase.Close();
  closed();
}

}  // namespace sixkeys
