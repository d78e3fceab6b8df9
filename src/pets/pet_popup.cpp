/*
 * Fills a single pop-up with the panel for one occasion and handles its buttons. ShowUI stores the
 * kind and the follow-up action, then shows and fills one panel; the button handlers later read
 * those stored values to decide what happens. Several handlers call Destroy first and still use
 * members afterwards, so the component has to outlast that call. Closing a kind that ends the walk
 * leads back to the hall.
 */
#include "pets/pet_popup.h"

#include "core/game_manage.h"
#include "core/tables.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "hub/sharing/share.h"
#include "pets/pet_data_helper.h"
#include "pets/pet_windows.h"
#include "story/photos/photo_taker.h"

namespace sixkeys {

using enum PetPopupType;

COMPONENT(PetPopup, Component);

namespace {

// The pop-ups that end the walk, which leaves the hall when they are closed.
bool EndsWalk(PetPopupType type) { return type == Detainment || type == CompleteShare; }

}  // namespace

void PetPopup::ShowUI(PetPopupType type, int commonParams, Action commonCallBack) {
  action = commonCallBack;
  popupType = type;
  // Whether to leave the walk is no longer a question once it has ended.
  if (EndsWalk(type)) Destroy(return_prompt);
  // The enum's values are positions in this list, so the two orders must match. A level reward
  // borrows the panel of ReceiveAward, while popupType keeps the real kind, by which
  // ButtonComplete tells them apart.
  ShowOnlyEntry({DetainmentUI, ShareUI, ReceiveAwardUI, PetalNoEnoughUI, ReturnPromptUI},
                static_cast<int>(type == LevelReward ? ReceiveAward : type));
  switch (type) {
    case Detainment:
      return ShowDetainment(commonParams);
    case CompleteShare:
      return ShowResultCard();
    case ReceiveAward:
      return ShowTaskReward();
    case PetalNoEnough:
      return ShowShortageOf(commonParams);
    case LevelReward:
      return ShowLevelReward(commonParams);
    case ReturnPrompt:
      // Kept in a static, so that another pop-up that ends the walk can remove this one.
      return_prompt = node();
  }
}

void PetPopup::ShowDetainment(int attribute) {
  detainmentTitle->SetText(PetDataHelper::GetPetLeaveHomeMsg(attribute).MsgDesc);
  PetDataHelper::SetPetLeftHallHeadIcon(detainmentIcon);
}

void PetPopup::ShowResultCard() {
  const PetGameMapInfo& map = PetDataHelper::GetPetGameMap();
  const List<std::string>& routes = ThePetTables().global.PetMapRoute;
  const std::string metres = std::to_string(PetDataHelper::CurrentPetLevelConfig().GameDistance);
  PetDataHelper::SetPetHeadIcon(petHead);
  // PickOne needs something to choose from; with no sentences in the table the label keeps the
  // text it had.
  if (!map.MapShareDesc.empty())
    textDesc->SetText(PetDataHelper::StringFormatProvider(PickOne(map.MapShareDesc), metres));
  textZan->SetText(fmt::format("{}个点赞", Random().Integer(20, 10000)));
  textNickName->SetText(Pet().dogNickName);
  PetDataHelper::LoadImageIcon(imageShareMapBg, map.ShareMapIcon);
  if (!routes.empty()) PetDataHelper::LoadImageIcon(imageShareRoute, PickOne(routes));
}

// Paid at once, so that it does not matter how the pop-up is closed.
void PetPopup::ShowTaskReward() {
  const PetMissionInfo& task = PetDataHelper::PetTodayTaskInfo();
  ShowRewards(task.RewardTitle, task.Reward);
  PetDataHelper::PayDailyTask();
}

void PetPopup::ShowLevelReward(int level) {
  // Remembered for ClaimLevel, which runs only when the button is pressed.
  level_ = level;
  const bool reached = Pet().level >= level;
  const Ref<Button> claim = ReceiveAwardUI->Find<Button>("BtnReceive");
  // A level not yet reached still shows its rewards, but with the button locked: a dog at level 3
  // can look at level 5 and not claim it.
  claim->interactable = reached;
  claim->Find<Text>("Text")->SetText(reached ? "领取" : "待解锁");
  ShowRewards("等级奖励", ThePetTables().GetPetLevelConfigByLevel(level).Reward);
}

void PetPopup::ShowRewards(const std::string& title, const List<NewItemSilhouette>& rewards) {
  completeTitle->SetText(title);
  for (const NewItemSilhouette& item : rewards) {
    // Each call adds entries and clears none, so this is to run once for a pop-up.
    const Ref<Node> entry = Instantiate(completeIcon, iconParent);
    const Ref<Image> icon = entry->Find<Image>("AwardIcon");
    icon->picture = GameCommonHelper::IconByIdType(item);
    // The size follows the picture, so the picture has to be set first.
    icon->SetNativeSize();
    icon->node()->SetScale(item.Type == NewItemType::DogFood ? 1.6f : 1);
    entry->Find<Text>("TextItemDetail")->SetText(fmt::format("x{}", item.Num));
    entry->SetActive(true);
  }
}

void PetPopup::ShowShortageOf(int what) {
  // Any value other than kFood counts as a shortage of petals, which can only be acknowledged; a
  // shortage of food offers two choices.
  const bool food = what == static_cast<int>(Shortage::kFood);
  btnSure->SetActive(!food);
  btnContinue->SetActive(food);
  btnReturnBuy->SetActive(food);
  noEnoughTitle->SetText(food ? "狗粮不足哦~ " : "花瓣数量不足啦~");
  noEnoughContent->SetText(food ? "（没有足够的狗粮，狗狗是会有小情绪的呢~）"
                                : "（可在首页—抽奖或者章节末尾领取哦~）");
}

// --- The buttons

void PetPopup::Dismiss() {
  PlayButtonSound();
  Destroy(node());
}

void PetPopup::ButtonClose() {
  Destroy(node());
  if (popupType == Detainment) {
    Game().BuriedPointFunc(615);
    // Changed and saved before LeaveWalkForHall, so that the flag is in place when the hall opens.
    Pet().dogNormalState = false;
    PetDataHelper::SaveToLocal();
  }
  if (EndsWalk(popupType)) LeaveWalkForHall();
}

void PetPopup::ButtonOnce() {
  Dismiss();
  // Open hands back the window that exists, so it must be closed first for the walk to start
  // afresh.
  UIPetComponent::uiPetGame1.Close();
  UIPetComponent::uiPetGame1.Open();
  Game().BuriedPointFunc(620);
}

void PetPopup::ButtonShare() {
  constexpr int kForSharing = 2;
  PlayButtonSound();
  // Two callbacks in a row: the permission leads to the photo, and the finished photo arrives in
  // ShareCard. The event below is reported whatever comes of the request.
  Game().GetPermission_STORAGE(kForSharing, node(),
                               Own([this] { Get<PhotoTaker>()->Take(Own(&PetPopup::ShareCard)); }));
  Game().BuriedPointFunc(619);
}

// It counts once the sheet has been asked for: the phone does not tell what came of it. A second tap while
// the first card is still on its way asks for nothing, and so counts nothing.
void PetPopup::ShareCard(Picture card) {
  if (!card || !Share::Instance()->OnShareNative_FuncTwo(card)) return;
  // A failed write is only logged; the notification and the count below do not wait for it.
  WritePngInBackground(TheDevice().DataFolder() + "/PetShareIcon.png", card.Read(), Unowned([](bool written) {
                         if (!written) LogError("the walk's card could not be written");
                       }));
  Share::Notify_SharingCaptureCompleted();
  PetDataHelper::CountShare();
}

void PetPopup::ButtonComplete() {
  Dismiss();
  // A task's reward was paid when it was shown, so only a level's reward is still to be claimed.
  if (popupType == LevelReward) return ClaimLevel();
  Game().BuriedPointFunc(618);
  PlayEffect(EffectSoundType::ChouZhong);
}

void PetPopup::ClaimLevel() {
  // If the claim is refused, the pop-up is already dismissed and neither the action nor the report
  // follows.
  if (!PetDataHelper::ClaimLevelReward(level_)) return;
  UIPetComponent::PetClaimSuccessOpen("领取成功！");
  UIPetComponent::RefreshPetLevel();
  CallBack();
  // Level 3 reports 605 and level 5 reports 607; anything higher reports 0.
  Game().BuriedPointFunc(level_ <= 5 ? 602 + level_ : 0);
}

void PetPopup::ButtonPetalNoEnoughContinue() {
  Dismiss();
  CallBack();
}

void PetPopup::ReturnSure() {
  Dismiss();
  CallBack();
  Game().BuriedPointFunc(621);
}

}  // namespace sixkeys
