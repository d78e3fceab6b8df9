// Strips of equally wide items that follow the finger, and on release glide to the nearest item. The
// component sits on what takes the touches and moves `BGList`.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

class SnappingSlide : public Component, public PointerHandler {
 public:
  Ref<Node> BGList;
  float Item_Spacing = 0, Item_Width = kDesignScreen.x;
  // The strip's local x that centres item 0. It snaps to the nearest item when this is minus half the pitch.
  float Item_Offset_X = -621;
  bool IsSlide = true;  // Whether touches move it.
  FIELDS(BGList, Item_Spacing, Item_Width, Item_Offset_X, IsSlide);
  int TargetIndex = 0;

  virtual void Init(int index, int len);
  void UpdateLen(int len);
  // Jumps; glides.
  void SetTargetIndex(int index);
  void SetTargetIndex_Move(int index);
  int GetTargetX(int index) const {
    return static_cast<int>(Item_Offset_X - GetItemWidthAndSpacing() * index);
  }
  float GetItemWidthAndSpacing() const { return Item_Width + Item_Spacing; }
  int GetItemIndex(float x) const;

  unsigned HandledEvents() const override { return kPressEvents | kDragEvents; }
  void OnPointerDown(const PointerEvent&) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnUpdate() override;

 protected:
  float strip_x() const { return BGList->local_position().x; }
  // The strip has followed the finger, or glided a step.
  virtual void OnSlid() {}
  // The finger has let go nearest to `TargetIndex`.
  virtual void OnChosen() = 0;

 private:
  void SetStripX(float x) { BGList->SetLocalPosition({x, BGList->local_position().y}); }

  int ItemsLen = 0;
  float LastPosX = 0;
  std::optional<float> TargetPosX;  // While it glides.
};

// A carousel, which may enlarge the item in the middle.
class Item_Slide : public SnappingSlide {
 public:
  static inline Ref<Item_Slide> Instance;

  bool IsOpenDefChoose = false;  // Calls Init by itself, with these two.
  int DefChooseIndex = 0, DefChooseLen = 5;
  bool TurnOnScaling = false;
  float MinScalingRatio = 1, MaxScalingRatio = 1;
  List<Ref<Node>> BGSizeList;
  FIELDS(IsOpenDefChoose, DefChooseIndex, DefChooseLen, TurnOnScaling, MinScalingRatio, MaxScalingRatio,
         BGSizeList);
  Callback<int> UpdateChooseIndexComeback;

  void Init(int index, int len) override;
  void UpdateShowSize(int index);

  void OnCreated() override { Instance = this; }
  void OnStarted() override;

 private:
  void OnSlid() override;
  void OnChosen() override;
};

// What a Photo_Slide reports to: a component at or above its node.
class PhotoPagerOwner {
 public:
  virtual int GetDef_PhotosLen() const = 0;
  virtual void UpdateButtonShow(int index, bool isTargetID) = 0;

 protected:
  ~PhotoPagerOwner() = default;
};

// An album's pager of full-width photos.
class Photo_Slide : public SnappingSlide {
 public:
  static inline Ref<Photo_Slide> Instance;

  void SetTargetID(int index);
  // Counts from 1.
  int GetPhotoID(float x) const { return GetItemIndex(x) + 1; }

  void OnCreated() override { Instance = this; }

 private:
  void OnChosen() override;
};

}  // namespace sixkeys
