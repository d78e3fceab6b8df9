// The pet mode's secondary windows, of which there is at most one each, and what all its screens share.
#pragma once

#include "core/audio.h"
#include "engine/engine.h"

namespace sixkeys {

// Open for as long as its node exists, however that ends.
class PetWindow {
 public:
  explicit PetWindow(std::string path) : template_(std::move(path)) {}

  // The open one, if there is one.
  Ref<Node> Open();
  void Close();
  bool IsOpen() const { return static_cast<bool>(node_); }

 private:
  Template template_;
  Ref<Node> node_;
};

struct UIPetComponent {
  static inline PetWindow uiPetLevel{"Pet/PetLevelUI"}, uiPetClaimSuccess{"Pet/PetClaimSuccess"},
      uiPetFoodPurchase{"Pet/PetFoodPurchase"}, uiPetGame1{"PetGame/PetGameUI"},
      uiPetStoryDog{"PetStory/PetStoryDog"}, uiPetStoryOwner{"PetStory/PetStoryOwner"},
      uiPetStoryNpc{"PetStory/PetStoryNpc"};

  // The action runs when the screen closes. A screen that is open already keeps its own.
  static void PetLevelOpen(Action action);
  static void RefreshPetLevel();
  static void PetClaimSuccessOpen(std::string context);
  static void PetFoodPurchaseOpen(Action on_close);
};

inline void PlayButtonSound() { PlayEffect(EffectSoundType::PetAnniu); }
// Hides the others; an index that is not in the list hides all.
void ShowOnlyEntry(const List<Ref<Node>>& nodes, int index);

// The parameter of the shortage pop-up.
enum class Shortage { kPetals = 1, kFood };
void ShowShortage(Shortage what, Action go_on = {});
void LeaveWalkForHall();

}  // namespace sixkeys
