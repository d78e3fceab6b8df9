/*
 * Tells a story as a walk through table rows. StartStory takes the rows and lets the derived
 * screen show the first through Begin; each answer then goes to Follow, which moves nowConfig to
 * the row it names or shows the ending. Changes to the pet gather in now_, which goes back to the
 * walk when the player continues. The talk screens below share this flow and differ in whose
 * picture they show and whether answers change anything.
 */
#include "pets/cards/story_screen.h"

#include "core/first_row.h"
#include "core/game_manage.h"
#include "pets/pet_data_helper.h"
#include "pets/walk/pet_game_controller.h"

namespace sixkeys {

using PetStory::OwnerType;

COMPONENT(PetStoryScreen, Component);

PetWindow& PetStoryScreen::WindowOf(OwnerType owner) {
  return owner == OwnerType::Pet     ? UIPetComponent::uiPetStoryDog
         : owner == OwnerType::Owner ? UIPetComponent::uiPetStoryOwner
                                     : UIPetComponent::uiPetStoryNpc;
}

// The list needs at least one card, as the first is taken at once. Begin comes last because the
// derived screens read nowConfig and the sliders.
void PetStoryScreen::StartStory(StoryCards cards) {
  if (!listConfig.empty()) return;  // It is being told already.
  listConfig = std::move(cards);
  nowConfig = listConfig.front();
  now_ = TheWalk().uiController->attributes;
  // Screens without this parent get no sliders here, while CalcAttribute relies on them.
  if (parentAttribute) {
    petAttributeSliders = PetAttributeSliders::CreateUnder(parentAttribute);
    petAttributeSliders->RefreshAttributesSliders(now_, false);
  }
  Begin();
}

void PetStoryScreen::CalcAttribute(const List<int>& changes) {
  const int petals = Game().EncryptedData().PetalNum;
  int left = petals;
  // The entry just past the attributes is the change in petals. They are kept in the game's own
  // data, not in now_, and updated only if the number differs.
  AddToCount(left, changes[PetAttributes::kCount]);
  if (left != petals) Game().UpdatePetalNum(left);
  now_.Add(changes);
  petAttributeSliders->AttributeAnim(changes);
  petAttributeSliders->RefreshAttributesSliders(now_, false);
}

// Moves to the row that the answer names and tells whether there is one. From card 3 with
// LeftResultId 5, a left answer drops 3 from the list and makes 5 current; an id of 0 ends the
// story.
bool PetStoryScreen::Follow(bool left) {
  const int id = left ? nowConfig.LeftResultId : nowConfig.RightResultId;
  // A card that has been answered can't come up again, even if a later row names it.
  std::erase_if(listConfig, [this](const auto& card) { return card.ID == nowConfig.ID; });
  if (const auto& next = RowWithId(listConfig, id); next.ID != 0) {
    nowConfig = next;
    return true;
  }
  // Zero is the normal end. Another id without a row is an error in the table, yet the story still
  // closes with its ending.
  if (id != 0) LogError("配置表错误");
  objGaming->SetActive(false);
  objEnding->SetActive(true);
  return false;
}

void PetStoryScreen::Fill(const Ref<Text>& label, const std::string& table_text) {
  label->SetText(PetDataHelper::StringFormatProvider(table_text));
}

void PetStoryScreen::OnClickButtonContinue() {
  PlayButtonSound();
  // Follow leaves nowConfig on the last card at the end, so its owner still tells which window to
  // close.
  WindowOf(nowConfig.OwnerType).Close();
  TheWalk().ClosePetGameEvent(now_);
}

namespace {

// One speaker, and two buttons to answer with.
class PetStoryTalk : public PetStoryScreen {
 protected:
  virtual Picture Speaker() const { return ownerIcons.front(); }
  // Does nothing unless a derived screen overrides it, so a plain talk leaves the pet as it was.
  virtual void TryModifyAttribute(const List<int>&) {}

  List<Picture> ownerIcons;

 private:
  void Begin() override { ShowNext(true); }

  // What comes, a card or the end, is read before a tap takes it away, as the second tap of a quick double
  // tap would.
  void ShowNext(bool card) {
    // At the end there is no new card to fill in, but the taps are held all the same.
    if (card) RefreshNewCard();
    HoldTapsIn(node());
  }

  void RefreshNewCard() {
    Fill(contextText, nowConfig.Content);
    Fill(leftText, nowConfig.LeftSlide);
    Fill(rightText, nowConfig.RightSlide);
    ownerIcon->picture = Speaker();
    ownerIcon->SetNativeSize();
  }

  // The lists are the other way round than on the dog's cards.
  void OnClickButtonLeft() { Answer(true, nowConfig.AttributeChange2); }
  void OnClickButtonRight() { Answer(false, nowConfig.AttributeChange1); }

  void Answer(bool left, const List<int>& changes) {
    PlayButtonSound();
    // The changes are a reference into nowConfig, so they must be applied before Follow replaces
    // it.
    TryModifyAttribute(changes);
    ShowNext(Follow(left));
  }

  Ref<Image> ownerIcon;
  Ref<Text> contextText, leftText, rightText;
  FIELDS(ownerIcons, ownerIcon, contextText, leftText, rightText);
  METHODS(OnClickButtonLeft, OnClickButtonRight);
};
COMPONENT(PetStoryTalk, PetStoryScreen);

class PetStoryOwner : public PetStoryTalk {
  // Partners count from 1 and pictures from 0, so partner 1 has the first picture.
  Picture Speaker() const override { return ownerIcons[static_cast<int>(Pet().Partner()) - 1]; }
  void TryModifyAttribute(const List<int>& changes) override { CalcAttribute(changes); }
};
COMPONENT(PetStoryOwner, PetStoryTalk);

// A passer-by only chats: no answer changes anything.
class PetStoryNpc : public PetStoryTalk {
  Picture Speaker() const override {
    // The picture is matched by the path built from the row's NpcIcon. If none fits, the first in
    // the list stands in.
    const Picture& named = FirstRow(
        ownerIcons, [this](const Picture& icon) { return icon.path() == "PetStory/" + nowConfig.NpcIcon; });
    return named ? named : PetStoryTalk::Speaker();
  }
};
COMPONENT(PetStoryNpc, PetStoryTalk);

// Opens the walk's windows for trying them out. Letter keys arrive only with --debug-keys.
class PetStoryEntry : public Component {
  void OnUpdate() override {
    if (KeyWentDown("p")) TheWalk().TriggerPetGameEvent(OwnerType::Pet, PetStory::EventType::Hospital);
    if (KeyWentDown("o")) TheWalk().TriggerPetGameEvent(OwnerType::Owner, PetStory::EventType::Hospital);
    if (KeyWentDown("t")) UIPetComponent::PetFoodPurchaseOpen({});
  }
};
COMPONENT(PetStoryEntry, Component);

}  // namespace
}  // namespace sixkeys
