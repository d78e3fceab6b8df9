// The level screen: the dog, how far it has walked, and a row with the reward of each level.
#pragma once

#include "engine/engine.h"
#include "pets/pet_tables.h"

namespace sixkeys {

class PetLevelEntry : public Component {
 public:
  // The action runs after each claim, and when the screen closes.
  void ShowUI(Action action) { actionCallBack = action; }
  void RefreshView();

 private:
  void OnCreated() override { RefreshView(); }
  Ref<Node> AddRow(const std::string& title);
  void AddReward(const PetLevel::PetLevelConfig& config);
  void FakeReward();
  void OnClickButtonClaim(int rewarded_level);
  void OnClickButtonClose();

  Ref<Text> nickname, level, totalDistance;
  Ref<Image> icon;
  Ref<Node> rewardTemplate, rewardParent;
  Action actionCallBack;
  FIELDS(nickname, level, totalDistance, icon, rewardTemplate, rewardParent);
  METHODS(OnClickButtonClose);
};

}  // namespace sixkeys
