// The pet mode's home screen: food, maps, the daily task, and fetching a dog that has left.
#include "core/config_data.h"
#include "core/first_row.h"
#include "core/game_manage.h"
#include "core/roles.h"
#include "core/screens/canvas_setup.h"
#include "core/tables.h"
#include "engine/device/device.h"
#include "pets/hall/hall_animations.h"
#include "pets/pet_data_helper.h"
#include "pets/pet_windows.h"
#include "story/tools/tween_presets.h"

namespace sixkeys {
namespace {

int Petals() { return Game().EncryptedData().PetalNum; }
bool IsUnlocked(const PetGameMapInfo& map) { return Pet().unlockMapList.Contains(map.ID); }
// A locked map with another condition, such as a chapter, is not for sale: it shows no price and a
// tap only selects it.
bool IsForSale(const PetGameMapInfo& map) {
  return !IsUnlocked(map) && map.condition().Type == PetGameMapInfo::kPetals;
}
// Stays true through all guide steps, until StartPetGame sets the flag; while the dog is away the
// guide rests.
bool IsGuiding() { return Pet().dogNormalState && !Pet().isCompletePetHallGuide; }

class PetHall : public Component {
  static constexpr int MAXGAMEMAPID = 9999;  // A map still to come.
  static constexpr float kTaskClosedX = 582;
  enum GuideStep { kBuyFood, kPickMap, kStartWalk };

  void OnCreated() override {
    PlayBackground(EffectSoundType::PetBgMuisc);
    // Must run before the buttons are made, since AddMapButton reads the unlocked list to decide
    // which of them carry a price.
    PetDataHelper::UnlockEarnedMaps();
    for (const PetGameMapInfo& map : ThePetTables().maps) AddMapButton(map);
    for (const Ref<Text>& price : {buyFoodNeedPetal, guideNeedPetal})
      price->SetText(std::to_string(ThePetTables().global.food_price()));
    dogInfoName->SetText(Pet().dogNickName);
    ShowOnlyEntry(playerGroup, static_cast<int>(Pet().Partner()) - 1);
    PetDataHelper::SetPetHeadIcon(petHallHeadIcon->Find<Image>("ImageHeadIcon"));
    PetDataHelper::SetPetLeftHallHeadIcon(petLeftHallHeadIcon);
    RefreshData();
    // -1 stands for no map, so every button starts unselected. selectPetGameMapId outlives this
    // screen and may still hold an earlier pick, so the start button stays off until a map is
    // tapped here.
    SetMapSelectEffect(-1);
    SetButtonStarGameStart(false);
    Pet().dogNormalState ? ShowDogAtHome() : ShowDogAway();
    if (IsGuiding()) ShowGuide(kBuyFood);
    // The dog's state is tested at each call, not once here, because it may be fetched in the
    // meantime. Until then ShowDogAtHome is what brings up the task.
    Start(ConfigData::WatchTheDate(Own([this] {
      if (Pet().dogNormalState) ShowDailyTask();
    })));
  }

  void RefreshData() {
    // A purse below zero is shown as 0; the stored number is left alone.
    for (const Ref<Text>& purse : {petOwnPetalCount, petHavePetalCount})
      purse->SetText(std::to_string(std::max(0, Petals())));
    for (const Ref<Text>& food : {dogFoodCount, guideOwnDogFood})
      food->SetText(std::to_string(Pet().dogFood));
  }

  void ShowDogAtHome() {
    petNormalUI->SetActive(true);
    petHallHeadIcon->SetActive(true);
    ShowDailyTask();
  }

  void ShowDogAway() {
    // Hidden only for the absence: it is the still picture that DogFindBackAnim switches on as its
    // last step.
    petLeftHallHeadIcon->SetActive(false);
    // The upper bound is exclusive, as in PickOne, so the note is about attribute 1, 2 or 3.
    petMsgInfo->SetText(PetDataHelper::GetPetLeaveHomeMsg(Random().Integer(1, 4)).HallMsgDesc);
    petMsgInscription->SetText(Pet().dogNickName + "    留");
    petPetalFindCount->SetText(std::to_string(ThePetTables().global.fetch_price()));
    petBeLostUI->SetActive(true);
  }

  // --- Maps

  void AddMapButton(const PetGameMapInfo& map) {
    const Ref<Node> button = Instantiate(petGameMapPre, petHorizontalGroup);
    // The name is the button's key. SetMapSelectEffect compares it with the chosen ID, and
    // ButtonUnlockMapSure finds the price by path: for map 3 that is "3/needPetal".
    button->name = std::to_string(map.ID);
    button->Get<Button>()->on_click.Set(Own([this, id = map.ID] { ButtonSelectMap(id); }));
    button->Find<Text>("TextMapName")->SetText(map.Nickname);
    PetDataHelper::LoadImageIcon(button->Find<Image>("mapIcon"), map.Icon);
    button->Find("needPetal")->SetActive(IsForSale(map));
    // Written for every map, though the number is a price only where IsForSale holds; elsewhere
    // its parent is hidden.
    button->Find<Text>("needPetal/needPetalValue")->SetText(std::to_string(map.condition().Value));
    button->SetActive(true);
    // The map still to come is kept out of mapGroup, so SetMapSelectEffect never recolours it and
    // it keeps the colour set below.
    if (map.ID != MAXGAMEMAPID) return mapGroup.push_back(button);
    button->Find<Text>("TextMapName")->color = Color::Hex(0x2f5c4d);
  }

  void SetMapSelectEffect(int mapID) {
    for (const Ref<Node>& button : mapGroup) {
      const bool selected = button->name == std::to_string(mapID);
      button->Find("mapSel")->SetActive(selected);
      button->Find("mapKuang")->SetActive(selected);
      button->Find<Text>("TextMapName")->color = selected ? Color() : Color::Hex(0x4080ea);
    }
  }

  // The lock picture also shows while no map is chosen, not just for a locked one.
  void SetButtonStarGameStart(bool canClick) {
    petStartGame->interactable = canClick;
    petStartGame->Find("ImageMapUnlock")->SetActive(!canClick);
  }

  void ButtonSelectMap(int mapID) {
    // During the guide only the first map of the table answers, the one whose button ShowGuide
    // marks.
    if (mapID == MAXGAMEMAPID || (IsGuiding() && mapID != ThePetTables().maps.front().ID)) return;
    if (IsGuiding()) ShowGuide(kStartWalk);
    // `map` refers to the member, not to the table row. The copy stays after this call, so that
    // ButtonUnlockMapSure knows which map the question was about.
    const PetGameMapInfo& map = currSelectGameMapInfo = RowWithId(ThePetTables().maps, mapID);
    SetMapSelectEffect(mapID);
    SetButtonStarGameStart(IsUnlocked(map));
    // A locked map leaves the earlier pick standing, so the start button has to be off while a
    // locked one is selected.
    if (IsUnlocked(map)) PetDataHelper::selectPetGameMapId = mapID;
    if (IsForSale(map)) OfferMap(map);
    // Matched by the displayed name: a map renamed in the table is no longer counted.
    if (map.Nickname == "落樱花园") Game().BuriedPointFunc(610);
    if (map.Nickname == "落樱小镇") Game().BuriedPointFunc(612);
  }

  void OfferMap(const PetGameMapInfo& map) {
    // Spares her a question she could not say yes to. The purse is tested again when she confirms,
    // in PetUnlockMapByPetal.
    if (Petals() < map.condition().Value) return ShowShortage(Shortage::kPetals);
    petUnlockName->SetText("确认解锁 <color='#FD4082'>" + map.Nickname + "</color>吗？");
    petUnlockMapUI->SetActive(true);
  }

  void ButtonUnlockMapSure() {
    ButtonUnlockMapClose();
    const int id = currSelectGameMapInfo.ID;
    // A repeated tap must stop here: the purchase would add nothing to the list a second time, but
    // would still take the petals.
    if (IsUnlocked(currSelectGameMapInfo)) return;
    if (!PetDataHelper::PetUnlockMapByPetal(id, currSelectGameMapInfo.condition().Value))
      return ShowShortage(Shortage::kPetals);
    RefreshData();
    petHorizontalGroup->Find(fmt::format("{}/needPetal", id))->SetActive(false);
    // Selecting it again now takes the unlocked path: the map becomes the pick and the start
    // button comes on, with no new offer.
    ButtonSelectMap(id);
    Game().BuriedPointFunc(611);
  }

  void ButtonUnlockMapClose() {
    PlayButtonSound();
    petUnlockMapUI->SetActive(false);
  }

  // --- Food, the walk and the way home

  void ButtonPetalGet() {
    PlayButtonSound();
    // The guide moves on before the purchase is tried, so a short purse cannot hold her at this
    // step.
    if (IsGuiding()) ShowGuide(kPickMap);
    if (!PetDataHelper::PurchaseDogFood(1, ThePetTables().global.food_price()))
      return ShowShortage(Shortage::kPetals);
    Game().BuriedPointFunc(608);
    RefreshData();
    const DogFoodRotateAnim bowl{petFoodIcon, dogFoodCount->node()};
    // Stop comes before Scale so that the pop plays on an upright bowl. At later purchases the
    // wobble is already paused and stopping it again changes nothing.
    bowl.Stop();
    bowl.Scale();
    PlayEffect(EffectSoundType::PetGouliang);
  }

  void ButtonStartPetGame() {
    PlayButtonSound();
    // StartPetGame is also handed to the shortage dialog, so it tests the map and the dog itself
    // and does not ask for food.
    Pet().dogFood > 0 ? StartPetGame() : ShowShortage(Shortage::kFood, Own(&PetHall::StartPetGame));
  }

  void StartPetGame() {
    // Below 0, no map has been picked since the game was started.
    if (PetDataHelper::selectPetGameMapId < 0 || !Pet().dogNormalState) return;
    // Setting out on a first walk is what ends the guide. It is saved before the hall goes, so the
    // guide does not come back.
    Pet().isCompletePetHallGuide = true;
    PetDataHelper::SaveToLocal();
    UIPetComponent::uiPetGame1.Open();
    Destroy(node());
  }

  void ButtonPetInfo() {
    Game().BuriedPointFunc(602);
    PlayButtonSound();
    // A claimed level reward can change the petals and food shown here, hence RefreshData as the
    // action.
    UIPetComponent::PetLevelOpen(Own(&PetHall::RefreshData));
  }

  void ButtonReturn() {
    PlayButtonSound();
    AudioManager::Instance->ClearEffct();
    ScreenSwitchHorizontalVertical::Instance()->SwitchVertial_Start(GetInParents<CanvasScaler>());
    GetInParents<CanvasMainSetting>()->SetCanvasRenderModeToScreenSpaceOverlay();
    if (const Ref<HomeScreen> home = HomeScreen::Current) {
      home->OpenPetGuide();
      home->SetSummerFlaming();
      home->ShowPetalAndCardiacValue();
      // The home page comes back under the finger, and the second tap of a quick double tap would open
      // whatever of it lies there.
      if (const Ref<Component> page = home.As<Component>()) HoldTapsIn(page->node());
    }
    // Also writes the maps that UnlockEarnedMaps opened, which that call leaves to a later save.
    PetDataHelper::SaveToLocal();
    Destroy(node());
  }

  // --- Fetching the dog

  void ButtonPetalFind() {
    if (Pet().dogNormalState) return;  // It is on its way in.
    PlayButtonSound();
    Game().BuriedPointFunc(617);
    // The dog counts as home from here, before the show begins: a second tap stops at the test
    // above, and a game closed during the show finds the dog at home next time.
    if (!PetDataHelper::FindPetByPetal(ThePetTables().global.fetch_price()))
      return ShowShortage(Shortage::kPetals);
    TheDevice().SetPreference("watchAdFindPet", 0);
    RefreshData();
    Start(WelcomeBack());
  }

  Routine WelcomeBack() {
    // Breeds count from 1 and the lists from 0, so breed 2 uses entry 1. Both lists need an entry
    // for each breed.
    const List<Ref<Node>>& figures = PetDataHelper::IsGrown() ? grown_figures : puppy_figures;
    const DogFindBackAnim show{petBeLostUI, petNormalUI, figures[static_cast<int>(Pet().Breed()) - 1],
                               petLeftHallHeadIcon->node()};
    co_await show.StartAnim();
    // The show has already switched petNormalUI on; this adds the head icon and the task, which
    // wait until the dog has arrived.
    ShowDogAtHome();
  }

  // --- The daily task

  void ShowDailyTask() {
    // The roll goes first because it may replace the ID by which the next line finds the task.
    PetDataHelper::RollDailyTask();
    const PetMissionInfo& task = PetDataHelper::PetTodayTaskInfo();
    const bool complete = Pet().dailyTaskIsComplete;
    // The task's number fills the item in its text: with a Value of 500, "Walk {0} m" reads "Walk
    // 500 m".
    dailyTaskContent->SetText(PetDataHelper::StringFormatProvider(task.Describe, std::to_string(task.Value)));
    dailyGetAward->SetActive(complete);
    dailyTaskPetalCount->SetActive(!complete);
    dailyTaskAwardIcon->SetActive(!complete);
    // Just the first reward is pictured, while PayDailyTask grants the whole list. With no reward,
    // the count and icon keep what they had.
    if (!task.Reward.empty()) ShowTaskReward(task.Reward.front());
    petDailyTaskUI->SetActive(true);
  }

  void ShowTaskReward(const NewItemSilhouette& reward) {
    dailyTaskPetalCount->SetText(fmt::format("x{}", reward.Num));
    dailyTaskAwardIcon->picture = GameCommonHelper::IconByIdType(reward);
    dailyTaskAwardIcon->SetNativeSize();
    // Relative to the native size set above: dog food is drawn in full, other rewards at 0.6.
    dailyTaskAwardIcon->node()->SetScale(reward.Type == NewItemType::DogFood ? 1 : 0.6f);
  }

  void OpenDailyTaskUI() {
    Game().BuriedPointFunc(613);
    SlideTask(true);
  }
  void CloseDailyTaskUI() { SlideTask(false); }

  void SlideTask(bool open) {
    PlayButtonSound();
    const AnimationStep slide{.AnimMode = AnimMode::UniaxialMobileX,
                              .EaseType = EaseType::Linear,
                              .Duration = 0.5f,
                              .MoveTo = {open ? 0 : kTaskClosedX, 0}};
    // The rest of a quick double tap neither turns the drawer back nor works what it uncovers as it goes.
    HoldTapsIn(node(), slide.Duration);
    // `open` serves as the index: false shows dailyTaskOpen, entry 0, and true shows
    // dailyTaskClose, entry 1.
    GameTools::SetAnim(dailyTaskAnimObj, slide,
                       Own([this, open] { ShowOnlyEntry({dailyTaskOpen, dailyTaskClose}, open); }));
  }

  // --- The first visit

  void ShowGuide(GuideStep step) {
    // The last step takes the overlay away but still moves the effect, onto the start button.
    guideHallUI->SetActive(step != kStartWalk);
    ShowOnlyEntry(guideStepGroup, step);
    // The map list is lent to the guide's parent for the picking step alone; each other step puts
    // it back.
    MapSvObj->SetParent(step == kPickMap ? guideSVParent : petNormalUI);
    // In the order of GuideStep. The whole list is built at every step, so mapGroup must hold a
    // button even for kBuyFood; OnCreated therefore adds the buttons first.
    const List<Ref<Node>> targets{guideDogFoodPetal, mapGroup.front()->Find("BtnEffectParent"),
                                  petStartGame->node()};
    guideBtnEffectObj->SetParent(targets[static_cast<int>(step)]);
  }

  Ref<Node> petNormalUI, petBeLostUI, petUnlockMapUI, petDailyTaskUI, petHallHeadIcon;
  Ref<Node> petGameMapPre, petHorizontalGroup, petFoodIcon;
  Ref<Button> petStartGame;
  Ref<Image> petLeftHallHeadIcon, dailyTaskAwardIcon;
  Ref<Text> petOwnPetalCount, petHavePetalCount, dogInfoName, dogFoodCount, buyFoodNeedPetal, petUnlockName;
  Ref<Text> petMsgInfo, petMsgInscription, petPetalFindCount, dailyTaskContent, dailyTaskPetalCount;
  List<Ref<Node>> playerGroup, puppy_figures, grown_figures;  // By lead, and by breed.
  Ref<Node> dailyTaskAnimObj, dailyTaskOpen, dailyTaskClose, dailyGetAward;
  Ref<Node> guideHallUI, guideBtnEffectObj, guideSVParent, MapSvObj, guideDogFoodPetal;
  List<Ref<Node>> guideStepGroup;
  Ref<Text> guideOwnDogFood, guideNeedPetal;
  FIELDS(petNormalUI, petBeLostUI, petUnlockMapUI, petDailyTaskUI, petHallHeadIcon, petGameMapPre,
         petHorizontalGroup, petFoodIcon, petStartGame, petLeftHallHeadIcon, dailyTaskAwardIcon,
         petOwnPetalCount, petHavePetalCount, dogInfoName, dogFoodCount, buyFoodNeedPetal, petUnlockName,
         petMsgInfo, petMsgInscription, petPetalFindCount, dailyTaskContent, dailyTaskPetalCount, playerGroup,
         puppy_figures, grown_figures, dailyTaskAnimObj, dailyTaskOpen, dailyTaskClose, dailyGetAward,
         guideHallUI, guideBtnEffectObj, guideSVParent, MapSvObj, guideDogFoodPetal, guideStepGroup,
         guideOwnDogFood, guideNeedPetal);
  METHODS(ButtonPetalGet, ButtonUnlockMapSure, ButtonUnlockMapClose, ButtonStartPetGame, ButtonPetalFind,
          OpenDailyTaskUI, CloseDailyTaskUI, ButtonPetInfo, ButtonReturn);

  // In table order, without the MAXGAMEMAPID button.
  List<Ref<Node>> mapGroup;
  PetGameMapInfo currSelectGameMapInfo;
};
COMPONENT(PetHall, Component);

}  // namespace
}  // namespace sixkeys
