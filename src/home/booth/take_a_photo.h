// Chapter 2's photo booth: pick up to six stickers, take a picture behind them, move them about, and keep or
// share the result. Without a camera the booth's own backdrop is photographed.
#pragma once

#include "story/photos/photo_taker.h"

namespace sixkeys {

class TakeAPhoto : public Component {
 public:
  static inline Ref<TakeAPhoto> Instance;
  // Cleared, the next showing skips the curtains.
  bool isNeedPlayEnterAnim = true;

  // Back to choosing, with nothing chosen.
  void StateReset();

  // The photo last kept, small, as chapter 2's comic shows it on the fridge door; empty until one is kept.
  const Picture& print() const { return print_; }

 private:
  enum class Stage { kChoosing, kCamera, kAdjusting };

  void OnCreated() override { Instance = this; }
  void OnEnabled() override;
  void OnStarted() override { StateReset(); }
  void OnUpdate() override;
  void EnterStage(Stage stage);
  void ShowChoice();
  Ref<Node> PlaceOf(int sticker) const;

  void ChooseAVillain(int sticker);
  void GotoNext();
  void UseCamera();
  void PAUIGotoBack() { EnterStage(Stage::kCamera); }
  void PAUINext();
  void PAUIShare();
  void BackHone();

  Stage stage_ = Stage::kChoosing;
  Picture print_;
  List<int> usedNumList;  // The chosen stickers, in the order of their badges.

  Ref<Button> Button_CompleteSelection;
  Ref<Node> Image_CompleteSelection_, chooseStickerUI, TakeAPhotoUI, PhotoAdjustmentUI, PhotoAdjustmentUI_obg;
  Ref<Node> Content, useTogetherUI;  // A toggle, and a place PlaceN with its Sticker, for each sticker N.
  Ref<Node> StickerSpots;            // Where the places stand, by the stickers' numbers.
  Ref<Image> RawImage_Camera_android, PhotoAdjustmentUI_bp;
  Template album;  // Where the photo goes.
  FIELDS(Button_CompleteSelection, Image_CompleteSelection_, chooseStickerUI, TakeAPhotoUI, PhotoAdjustmentUI,
         PhotoAdjustmentUI_obg, Content, useTogetherUI, StickerSpots, RawImage_Camera_android,
         PhotoAdjustmentUI_bp, album);
  METHODS(ChooseAVillain, GotoNext, UseCamera, PAUIGotoBack, PAUINext, PAUIShare, BackHone);
};

}  // namespace sixkeys
