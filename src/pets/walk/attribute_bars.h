// The dog's four attributes, and the bars that show them on the walk and on its story cards.
#pragma once

#include <array>

#include "engine/engine.h"

namespace sixkeys {

// Each from 0 to 100.
struct PetAttributes {
  static constexpr int kCount = 4, kFull = 100;
  enum Kind { kHeart, kBody, kIntellect, kMood };

  // The first four of `changes`, times `sign`.
  void Add(const List<int>& changes, int sign = 1);
  // The first that is 0, counted from 1; or 0.
  int FirstExhausted() const;

  std::array<int, kCount> values{kFull, kFull, kFull, kFull};
};

class PetAttributeSliders : public Component {
 public:
  static Ref<PetAttributeSliders> CreateUnder(const Ref<Node>& parent);

  // With `forceFlash`, a bar whose value dropped flashes.
  void RefreshAttributesSliders(const PetAttributes& now, bool forceFlash);
  // Marks the bars that these changes would touch; none for an empty list.
  void ShowCircles(const List<int>& changes);
  // Pulses the bars that change, and says by how much.
  void AttributeAnim(const List<int>& changes);

 private:
  struct Bar {
    Ref<Node> frame, high, low, circle;
    Ref<Image> high_fill, low_fill;
    Ref<Tweener> flash;
    Ref<Text> change;
    FIELDS(frame, high, low, circle, high_fill, low_fill, flash, change);
  };

  void OnCreated() override { frame_size_ = bars_.front().frame->size(); }
  void OnUpdate() override;
  void Anim(const Bar& bar, int change);

  List<Bar> bars_;
  FIELDS(bars_);
  PetAttributes shown_;
  Vec2 frame_size_;
};

}  // namespace sixkeys
