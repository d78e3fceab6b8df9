// Adopting the dog: a few words, the choice of a breed and of its partner, and on to the hall.
#include "core/game_manage.h"
#include "core/screens/canvas_setup.h"
#include "engine/device/device.h"
#include "pets/pet_data_helper.h"
#include "pets/pet_windows.h"

namespace sixkeys {
namespace {

class PetAdopt : public Component {
  static constexpr size_t MaxLimit = 15;  // Bytes.

  void OnStarted() override {
    dialogue->SetText(dialogueList.front());
    inputNickName->validate = Own(&PetAdopt::OnValidateInput);
    // A visit that was broken off may have left a choice in the record, which this screen would not show.
    Pet().dogId = PetDogType::None;
    Pet().partnerId = CardiacValueCharacterType::CardiacValue_None;
  }

  void ClickImage() {
    if (++step < dialogueList.count()) {
      dialogue->SetText(dialogueList[step]);
      // Each line is read before a tap takes it away, as the second tap of a quick double tap would.
      return clickImage->Get<Button>()->HoldTaps();
    }
    for (const Ref<Node>& panel : {selectPetObj, selectPlayerObj, inputNickNameObj})
      TweenFade(panel, 1, 0.5f);
    clickImage->SetActive(false);
  }

  void SelectDog(int type) {
    ShowOnlyEntry(dogSelectIcon, type);
    Pet().dogId = static_cast<PetDogType>(type + 1);
  }

  void SelectPartner(int type) {
    ShowOnlyEntry(playerSelectedGroup, type);
    for (int lead = 0; lead < playerGroup.count(); ++lead) playerGroup[lead]->SetActive(lead != type);
    Pet().partnerId = static_cast<CardiacValueCharacterType>(type + 1);
  }

  void OnValidateInput(const std::string& text, char32_t& addedChar) {
    if (text.size() + FromCharacters({&addedChar, 1}).size() > MaxLimit) addedChar = 0;
  }

  void ButtonSure() {
    if (Pet().dogId == PetDogType::None) return Log("请选择宠物类型！");
    if (Pet().partnerId == CardiacValueCharacterType::CardiacValue_None) return Log("请选择男主！");
    Pet().dogNickName = "狗狗";  // Whatever was typed.
    Pet().dogNormalState = true;
    Pet().level = 1;
    TheDevice().SetPreference("watchAdFindPet", 0);
    ShowOnlyEntry(selectedDog, static_cast<int>(Pet().dogId) - 1);
    ShowOnlyEntry(selectedPartner, static_cast<int>(Pet().partnerId) - 1);
    GuideSelect->SetActive(false);
    GuideNext->SetActive(true);
    Game().BuriedPointFunc(616);
  }

  void ButtonNext() {
    if (!GuideNext->active_self()) return;
    TheDevice().SetPreference("IsFirstAdopt", 1);
    ScreenSwitchHorizontalVertical::Instance()->SwitchHorizontal_Start(GetInParents<CanvasScaler>());
    GetInParents<CanvasMainSetting>()->SetCanvasRenderModeToScreenSpaceCamera();
    SetActive(false);
    Destroy(node());
    Game().OpenPetHall(true);
  }

  List<Ref<Node>> dogSelectIcon, playerGroup, playerSelectedGroup, selectedDog, selectedPartner;
  Ref<Node> GuideSelect, GuideNext, selectPlayerObj, selectPetObj, inputNickNameObj, clickImage;
  Ref<TextInput> inputNickName;
  Ref<Text> dialogue;
  List<std::string> dialogueList;
  int step = 0;
  FIELDS(dogSelectIcon, playerGroup, playerSelectedGroup, selectedDog, selectedPartner, GuideSelect,
         GuideNext, selectPlayerObj, selectPetObj, inputNickNameObj, clickImage, inputNickName, dialogue,
         dialogueList);
  METHODS(ClickImage, SelectDog, SelectPartner, ButtonSure, ButtonNext);
};
COMPONENT(PetAdopt, Component);

}  // namespace
}  // namespace sixkeys
