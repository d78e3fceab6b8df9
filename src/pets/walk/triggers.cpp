// What the dog (tagged Dog) and the walker (tagged Player) run into. Each trigger is a child of its hazard or
// event, with a contact box.
#include "engine/animation/contacts.h"
#include "pets/pet_data_helper.h"
#include "pets/pet_windows.h"
#include "pets/walk/pet_game_controller.h"

namespace sixkeys {
namespace {

bool IsDog(const Ref<Node>& node) { return node->tag == "Dog"; }
bool IsWalker(const Ref<Node>& node) { return node->tag == "Player"; }

class HazardTrigger : public Component, public ContactHandler {
 protected:
  EnumObstacle enumObstacle = EnumObstacle::Stone;
  FIELDS(enumObstacle);
};
COMPONENT(HazardTrigger, Component);

class DogTriggerController : public HazardTrigger {
  void OnContactEnter(const Ref<Node>& other) override {
    if (IsDog(other)) TheWalk().DogMeets(enumObstacle, node()->parent());
  }

  void OnContactExit(const Ref<Node>& other) override {
    if (!IsDog(other) || enumObstacle != EnumObstacle::Lake) return;
    Destroy(Get<ContactBox>());
    TheWalk().DogLeavesLake();
  }
};
COMPONENT(DogTriggerController, HazardTrigger);

class ManTriggerController : public HazardTrigger {
  void OnContactEnter(const Ref<Node>& other) override {
    if (IsWalker(other)) TheWalk().animManCtl->Enter(enumObstacle, node()->parent());
  }

  void OnContactExit(const Ref<Node>& other) override {
    if (IsWalker(other)) TheWalk().animManCtl->Leave();
  }
};
COMPONENT(ManTriggerController, HazardTrigger);

// Stops the walk before a stone or a pit, or in a lake, until she has been shown what to do there.
class DogGuideTrigger : public HazardTrigger {
  void OnContactEnter(const Ref<Node>& other) override {
    const auto step = UIPetGame::LessonAt(enumObstacle);
    if (!IsDog(other) || UIPetGame::IsGuideDone(step)) return;
    TheWalk().StopWalk();
    TheWalk().uiController->ShowPetGameGuild(step);
  }
};
COMPONENT(DogGuideTrigger, HazardTrigger);

class EventTriggerController : public Component, public ContactHandler {
  void OnContactEnter(const Ref<Node>& other) override {
    if (!IsDog(other)) return;
    Destroy(Get<ContactBox>());
    TheWalk().DogReachesEvent(ownerType == PetStory::OwnerType::Owner ? TheWalk().animManCtl->imageTip
                                                                      : ImageTip);
  }

  // The whole place, or passer-by, can be tapped while the tip shows.
  void OnButtonPetEventClick() {
    if (!ImageTip->active_self()) return;
    PlayButtonSound();
    TheWalk().TriggerPetGameEvent(ownerType, petType);
  }

  void Lint() const override {
    if (PetDataHelper::DrawStory(ownerType, petType).empty())
      Fail("the table PetStory has no story for this");
  }

  PetStory::OwnerType ownerType = PetStory::OwnerType::Pet;
  PetStory::EventType petType = PetStory::EventType::None;
  Ref<Node> ImageTip;
  FIELDS(ownerType, petType, ImageTip);
  METHODS(OnButtonPetEventClick);
};
COMPONENT(EventTriggerController, Component);

}  // namespace
}  // namespace sixkeys
