#include "home/booth/take_a_photo.h"

#include "core/audio.h"
#include "core/game_manage.h"
#include "engine/assets/bitmap.h"
#include "engine/device/device.h"
#include "home/album/album_ui.h"

namespace sixkeys {
namespace {

constexpr int kMostStickers = 6;
// Twice as fine as the fridge door in the comic shows it.
constexpr int kPrintSide = 480;

// The photo: the layout's band above the bar, on a wide screen too, where the page spreads past its frame.
Rect PhotoBand() { return Game().GetCaptureScreenData().rect(); }

// Follows the finger, and stays whole on the photo: with only its middle kept there, it could slip behind the
// frame's border and the bar below, out of sight.
class BoothSticker : public Component, public PointerHandler {
 public:
  unsigned HandledEvents() const override { return kDragEvents; }
  void OnDrag(const PointerEvent& event) override {
    const Rect photo = PhotoBand();
    const Rect sticker = ScreenRectOf(node());
    const Vec2 at = ScreenPositionOf(node()), to = at + event.delta;
    const Vec2 low = photo.min + (at - sticker.min), high = photo.max - (sticker.max - at);
    const Vec2 inside{std::clamp(to.x, low.x, std::max(low.x, high.x)),
                      std::clamp(to.y, low.y, std::max(low.y, high.y))};
    node()->SetWorldPosition(ScreenToWorld(node(), inside));
  }
};
COMPONENT(BoothSticker, Component);

}  // namespace

COMPONENT(TakeAPhoto, Component);

void TakeAPhoto::OnEnabled() {
  if (std::exchange(isNeedPlayEnterAnim, true)) Get<Animator>()->Play("TakeAPhoto_Start");
}

void TakeAPhoto::OnUpdate() {
  std::optional<Bitmap> frame;
  if (stage_ == Stage::kCamera) frame = TheDevice().CameraFrame();
  RawImage_Camera_android->SetActive(frame.has_value());
  RawImage_Camera_android->picture = frame ? Picture::FromBitmap(std::move(*frame)) : Picture();
}

void TakeAPhoto::StateReset() {
  usedNumList.clear();
  ShowChoice();
  Find("Panel_guide")->SetActive(true);
  EnterStage(Stage::kChoosing);
}

void TakeAPhoto::EnterStage(Stage stage) {
  stage_ = stage;
  chooseStickerUI->SetActive(stage == Stage::kChoosing);
  TakeAPhotoUI->SetActive(stage == Stage::kCamera);
  PhotoAdjustmentUI->SetActive(stage == Stage::kAdjusting);
  PhotoAdjustmentUI_obg->SetActive(stage == Stage::kAdjusting);
  PhotoAdjustmentUI_bp->SetActive(stage == Stage::kAdjusting);
  useTogetherUI->Get<AlphaGroup>()->takes_hits = stage != Stage::kCamera;
}

void TakeAPhoto::GotoNext() {
  EnterStage(Stage::kCamera);
  // The shutter comes where the stickers were chosen, and a quick double tap would take the photo unaimed.
  TakeAPhotoUI->Find<Button>("Image_bg/Shutter")->HoldTaps();
}

void TakeAPhoto::ChooseAVillain(int sticker) {
  if (usedNumList.Contains(sticker)) {
    usedNumList.Remove(sticker);
  } else if (usedNumList.count() < kMostStickers) {
    usedNumList.push_back(sticker);
    PlaceOf(sticker)->Find("Sticker")->SetLocalPosition({});
  }
  ShowChoice();
}

// Drawn back to front, so not in the order of the stickers.
Ref<Node> TakeAPhoto::PlaceOf(int sticker) const {
  return useTogetherUI->Find("Place" + std::to_string(sticker));
}

void TakeAPhoto::ShowChoice() {
  for (int sticker = 0; sticker < Content->child_count(); ++sticker) {
    const int number = usedNumList.IndexOf(sticker) + 1;
    const Ref<Node> toggle = Content->Child(sticker);
    toggle->Get<Toggle>()->SetOnSilently(number > 0);
    toggle->Find<Text>("Image_chooseNum/Badge/Text")->SetText(std::to_string(number));
    // Side by side in the order they were picked, so that each shows before they are moved about.
    const Ref<Node> place = PlaceOf(sticker);
    place->SetActive(number > 0);
    if (number > 0) place->SetLocalPosition(StickerSpots->Child(number - 1)->local_position());
  }
  // The higher a spot, the farther back its row stands: the back row goes under the front row, whatever the
  // order of picking, so that no shoes stand on the hair of the sticker in front.
  List<int> spots;
  for (int spot = 0; spot < usedNumList.count(); ++spot) spots.push_back(spot);
  const auto height = [&](int spot) { return StickerSpots->Child(spot)->local_position().y; };
  std::sort(spots.begin(), spots.end(),
            [&](int a, int b) { return height(a) != height(b) ? height(a) > height(b) : a < b; });
  for (const int spot : spots) PlaceOf(usedNumList[spot])->BringToFront();
  Button_CompleteSelection->interactable = !usedNumList.empty();
  Image_CompleteSelection_->SetActive(usedNumList.empty());
}

// The shot is taken without the stickers, which can then be moved over it.
void TakeAPhoto::UseCamera() {
  PlayEffect(EffectSoundType::PAIZHAO);
  Get<PhotoTaker>()->hide.push_back(useTogetherUI);
  auto taken = Own([this](const Picture& shot) {
    Get<PhotoTaker>()->hide.Remove(useTogetherUI);
    PhotoAdjustmentUI_bp->picture = shot;
    EnterStage(Stage::kAdjusting);
    Find<Animator>("Flash")->Play("Shutter");
  });
  Get<PhotoTaker>()->Take(PhotoBand(), std::move(taken));
}

void TakeAPhoto::PAUINext() {
  auto taken = Own([this](const Picture& shot) {
    print_ = shot ? Picture::FromBitmap(Reduced(*shot.Read(), kPrintSide)) : Picture();
    node()->Park();
    Game().UpdateAlbumTipsType(1);
    Instantiate<AlbumUI>(album, node()->parent())->NewIconNeedJoinAlbum(shot);
  });
  Get<PhotoTaker>()->Take(PhotoBand(), std::move(taken));
}

void TakeAPhoto::PAUIShare() {
  isNeedPlayEnterAnim = false;
  Get<PhotoTaker>()->Take(PhotoBand());
  Get<PhotoTaker>()->Share();
}

void TakeAPhoto::BackHone() { Game().GoHomeFrom(node()); }

}  // namespace sixkeys
