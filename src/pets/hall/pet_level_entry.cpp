/*
 * Builds the level screen from the pet record and the level table, closing the list with a row
 * that has no reward. RefreshView makes all rows anew instead of patching them. The action kept by
 * ShowUI is passed on to the reward pop-up and is run on closing.
 */
#include "pets/hall/pet_level_entry.h"

#include "core/game_manage.h"
#include "pets/pet_data_helper.h"
#include "pets/pet_windows.h"

namespace sixkeys {

COMPONENT(PetLevelEntry, Component);

void PetLevelEntry::RefreshView() {
  PetDataHelper::SetPetLeftHallHeadIcon(icon);
  nickname->SetText(Pet().dogNickName);
  level->SetText(PetDataHelper::CurrentPetLevelConfig().LevelNickname);
  totalDistance->SetText(fmt::format("{}米", Pet().totalDistance));
  // Without this a second call would list every level twice. The template must lie outside
  // rewardParent, or it would go with the rows.
  for (const Ref<Node>& row : rewardParent->Children()) DestroyNow(row);
  for (const PetLevel::PetLevelConfig& config : ThePetTables().levels) AddReward(config);
  FakeReward();
}

Ref<Node> PetLevelEntry::AddRow(const std::string& title) {
  const Ref<Node> row = Instantiate(rewardTemplate, rewardParent);
  row->Find<Text>("LevelNameBg/LevelName")->SetText(title);
  row->SetActive(true);
  return row;
}

void PetLevelEntry::AddReward(const PetLevel::PetLevelConfig& config) {
  const int number = config.Level;
  const bool claimed = PetDataHelper::HaveClaim(number);
  const Ref<Node> row = AddRow(config.LevelName);
  row->name = fmt::format("Level{}", number);
  PetDataHelper::LoadImageIcon(row->Find<Image>("RewardIcon"), config.RewardIcon);
  // Entry 0 is Claim, entry 1 Lock: with the dog at level 3, row 3 shows Claim and row 4 shows
  // Lock.
  ShowOnlyEntry({row->Find("Claim"), row->Find("Lock")}, Pet().level < number);
  row->Find<Text>("Claim/ClaimText")->SetText(claimed ? "已领取" : "领取");
  row->Find<Slider>("Slider")->SetValue(PetDataHelper::LevelProgress(number));
  // The picture of a level not yet reached previews its reward.
  for (const Ref<Button>& button : {row->Find<Button>("Claim"), row->Find<Button>("RewardIcon")}) {
    // A claimed level turns off both buttons, so its picture no longer opens the pop-up either.
    button->interactable = !claimed;
    button->on_click.Set(Own([this, number] { OnClickButtonClaim(number); }));
  }
}

void PetLevelEntry::FakeReward() {
  const Ref<Node> row = AddRow("请期待...");
  for (const char* part : {"RewardIcon", "Claim", "Lock", "Slider"}) row->Find(part)->SetActive(false);
}

void PetLevelEntry::OnClickButtonClaim(int rewarded_level) {
  PlayButtonSound();
  Game().ShowPetPopupUI(PetPopupType::LevelReward, rewarded_level, actionCallBack);
}

void PetLevelEntry::OnClickButtonClose() {
  PlayButtonSound();
  UIPetComponent::uiPetLevel.Close();
  actionCallBack();
}

}  // namespace sixkeys
