// One walk: when the course scrolls, what that costs the dog, and how the walk ends. The screen, the two
// actors and the triggers all reach it by TheWalk(). However it closes, it leaves nothing behind.
#pragma once

#include "pets/pet_tables.h"
#include "pets/walk/actors.h"
#include "pets/walk/ui_pet_game.h"

namespace sixkeys {

class WalkCourse;

class PetGameController : public Component {
 public:
  static inline Ref<PetGameController> instance;

  Ref<UIPetGame> uiController;
  Ref<DogAnimController> animDogCtl;
  Ref<ManAnimController> animManCtl;

  bool isBgRun = false;  // The course scrolls.
  bool isRunPress = false, isSwimPress = false;
  bool isPalsy = false, isPurchuseFood = false, isEnd = false;

  // --- The buttons
  void PressRun();
  void ReleaseRun();
  void DogJump();
  void DogSwim();
  void DogStopSwim();
  void StopWalk();

  // --- Hazards. A stone or a pit holds the dog until it has jumped; a lake until it has swum out.
  void DogMeets(EnumObstacle kind, const Ref<Node>& hazard);
  void AfterSplash();
  void DogLeavesLake();
  void DogJumpCompleteSelfInvoke();
  bool Touches(EnumObstacle kind) const { return hazard_ && whatDogObstacle == kind; }

  // --- Story events. The walk waits from the first until the last.
  void DogReachesEvent(const Ref<Node>& marker);
  void TriggerPetGameEvent(PetStory::OwnerType ownerType, PetStory::EventType petType);
  void ClosePetGameEvent(PetAttributes now);

  bool isDogHappy() const;
  void ProgressFeedValue();
  // The stop when an attribute has run out.
  void Detain(int attribute);

 private:
  void OnCreated() override;
  void OnUpdate() override;
  void OnDestroyed() override;
  void CreateActors();
  void ContinueGame();
  void PlayDogAnimToIdleNotSwim();
  void KeepDogInPlace();
  void DrainByWalking(float moved);
  void UpdateSwim4Property();
  void UpdateBody();
  void RefreshButtons();
  void Spend(const List<int>& costs);
  void Finish();

  Ref<WalkCourse> course;
  Ref<Node> goRootMan, goRootDog;
  List<Template> walkers, puppies, grown_dogs;  // By lead, and by breed.
  float camera_size = 5;  // Drags and the dog's own steps are measured in the camera's units.
  FIELDS(uiController, course, goRootMan, goRootDog, walkers, puppies, grown_dogs, camera_size);

  Ref<Camera> camera_;
  int TotalFinishMiConfig = 0;
  bool isBeginGame = false;  // The dog has walked up to its place.
  bool isEventTrigger = false;
  Ref<Node> hazard_, event_marker_;
  EnumObstacle whatDogObstacle = EnumObstacle::Stone;
  float timeSwim = 0;
  std::array<float, PetAttributes::kCount> walked_{};  // Towards each attribute's next lost point.
};

inline PetGameController& TheWalk() { return *PetGameController::instance; }

}  // namespace sixkeys
