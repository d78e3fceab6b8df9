// What scrolls by on a walk: two repeating layers, and the row of scenery, hazards and story events. The row
// is laid only a little way ahead and cleared behind, so a longer walk takes no more nodes.
#pragma once

#include "engine/engine.h"
#include "pets/pet_tables.h"

namespace sixkeys {

inline constexpr float oneMi = 780;  // Canvas units to the metre.

class WalkCourse : public Component {
 public:
  void Init();
  // Moves on for that long, and gives the units covered.
  float Scroll(float seconds);
  float metres() const { return distance_ / oneMi; }

 private:
  // Two copies side by side.
  struct Layer {
    Template item;
    Ref<Node> root;
    float width = 0;
    FIELDS(item, root, width);

    void Fill() const;
    void ScrollTo(float distance) const;
  };

  void SpawnScenery();
  void GenerateRealEvent();
  void DrawNextEvent(const List<int>& metres);
  void GenerateForgroudObj(const Template& piece);
  void GenerateForgroudObjEvent(const Template& event);
  void RemovePassed();
  // In the row: just beyond the right edge of the screen.
  float Horizon() const { return distance_ + node()->size().x; }

  Layer background, midground;
  Ref<Node> sky, goRootObstacle;
  Template goBeginTree, goEmpty;
  List<Template> ListObstacle, ListCommonForgroundPrefab;
  List<Template> ListBrindleForgroundPrefab, ListQimuForgroundPrefab;  // Of the garden, and of the town.
  List<Template> ListFgEvent;                                          // The walker's, then the dog's.
  List<Template> ListNpcs;
  FIELDS(background, midground, sky, goRootObstacle, goBeginTree, goEmpty, ListObstacle,
         ListCommonForgroundPrefab, ListBrindleForgroundPrefab, ListQimuForgroundPrefab, ListFgEvent,
         ListNpcs);

  RandomSource random;
  float distance_ = 0, row_end_ = 0, next_spawn_ = 300, next_event_ = 0;
  PetStory::OwnerType currEventType = PetStory::OwnerType::Pet;
};

}  // namespace sixkeys
