// What the three card screens of a walk share: a story that branches at each answer, a copy of the dog's
// attributes that the answers change, and an end panel that hands them back to the walk.
#pragma once

#include "pets/pet_tables.h"
#include "pets/pet_windows.h"
#include "pets/walk/attribute_bars.h"

namespace sixkeys {

class PetStoryScreen : public Component {
 public:
  static PetWindow& WindowOf(PetStory::OwnerType owner);
  void StartStory(StoryCards cards);

 protected:
  // With `nowConfig` on the first card.
  virtual void Begin() {}
  // Changes the four attributes and her petals.
  void CalcAttribute(const List<int>& changes);
  // Moves `nowConfig` on by that answer. False, with the end panel shown, if no card follows.
  bool Follow(bool left);
  static void Fill(const Ref<Text>& label, const std::string& table_text);

  StoryCards listConfig;  // Those not yet played.
  PetStory::PetStoryConfig nowConfig;
  Ref<PetAttributeSliders> petAttributeSliders;

 private:
  void OnClickButtonContinue();

  Ref<Node> parentAttribute;  // The passer-by's screen has no bars.
  Ref<Node> objGaming, objEnding;
  FIELDS(parentAttribute, objGaming, objEnding);
  METHODS(OnClickButtonContinue);

  PetAttributes now_;
};

}  // namespace sixkeys
