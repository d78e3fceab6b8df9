/*
 * Opens and closes the pet mode's windows and hands them their data. The openers go through
 * PetWindow::Open, which reuses a node that still exists, then fetch the component from it and
 * pass on a text or an action. The helpers at the end lead to the shortage pop-up and back to the
 * hall.
 */
#include "pets/pet_windows.h"

#include "core/game_manage.h"
#include "core/screens/interface_controller.h"
#include "pets/hall/pet_level_entry.h"
#include "pets/pet_food_purchase.h"

namespace sixkeys {
namespace {

class PetClaimSuccess : public Component {
 public:
  void SetContext(std::string context) { text->SetText(std::move(context)); }

 private:
  void OnClickButtonClose() { UIPetComponent::uiPetClaimSuccess.Close(); }

  Ref<Text> text;
  FIELDS(text);
  METHODS(OnClickButtonClose);
};
COMPONENT(PetClaimSuccess, Component);

}  // namespace

Ref<Node> PetWindow::Open() {
  if (!node_) node_ = UIBaseComponent::Open(template_);
  return node_;
}

void PetWindow::Close() { UIBaseComponent::Close(node_); }

void UIPetComponent::PetLevelOpen(Action action) {
  // Tested before Open, which would return the existing window and so have ShowUI called on it
  // again.
  if (!uiPetLevel.IsOpen()) uiPetLevel.Open()->Get<PetLevelEntry>()->ShowUI(action);
}

void UIPetComponent::RefreshPetLevel() {
  if (uiPetLevel.IsOpen()) uiPetLevel.Open()->Get<PetLevelEntry>()->RefreshView();
}

void UIPetComponent::PetClaimSuccessOpen(std::string context) {
  uiPetClaimSuccess.Open()->Get<PetClaimSuccess>()->SetContext(std::move(context));
}

void UIPetComponent::PetFoodPurchaseOpen(Action on_close) {
  // If the window is open already, the new action replaces the one it had.
  uiPetFoodPurchase.Open()->Get<PetFoodPurchase>()->SetCallbackOnClose(on_close);
}

void ShowOnlyEntry(const List<Ref<Node>>& nodes, int index) {
  for (int i = 0; i < nodes.count(); ++i) nodes[i]->SetActive(i == index);
}

void ShowShortage(Shortage what, Action go_on) {
  Game().ShowPetPopupUI(PetPopupType::PetalNoEnough, static_cast<int>(what), go_on);
}

void LeaveWalkForHall() {
  UIPetComponent::uiPetGame1.Close();
  Game().OpenPetHall(true);
}

}  // namespace sixkeys
