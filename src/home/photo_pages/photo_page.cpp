/*
 * Times a story page's capture to its shutter: when PlayShutter starts an animation the picture
 * waits for it, through the state's own end call in one class and a delay of the clip's length in
 * the other, and otherwise Screenshot runs at once.
 */
#include "home/photo_pages/photo_page.h"

#include "core/audio.h"

namespace sixkeys {

COMPONENT(PhotoPage, TiaoMan_Controller_Chapter);
COMPONENT(TakeAPhoto_Base, PhotoPage);
COMPONENT(TakeAPhoto_BaseNew, PhotoPage);

Callback<Picture> PhotoPage::WhenTaken() {
  return Own([this](const Picture& photo) {
    if (photo) OnPhotoTaken(photo);
  });
}

bool PhotoPage::PlayShutter(const Ref<Animator>& animator, const std::string& state) {
  PlayEffect(EffectSoundType::PAIZHAO);
  if (!animator || state.empty()) return false;
  animator->Play(state);
  // The capture is still to come, so the taker learns now that a picture is due.
  taker()->Expect();
  return true;
}

void TakeAPhoto_Base::TakeAPhoto() {
  if (!PlayShutter(Get<Animator>(), TakeAPhotoAnimName)) Screenshot();
}

void TakeAPhoto_Base::Screenshot() {
  taker()->Take(CentredBox({PhotoWifth, PhotoHeight}, {CenterPointOffsetX, CenterPointOffsetY}), WhenTaken());
}

void TakeAPhoto_BaseNew::TakeAPhoto() {
  const Ref<Animator> animator = _takeAPhotoAnimParent ? _takeAPhotoAnimParent->Get<Animator>() : nullptr;
  if (!PlayShutter(animator, _takeAPhotoAnimName)) return Screenshot();
  Delay(animator->LengthOf(_takeAPhotoAnimName), &TakeAPhoto_BaseNew::Screenshot);
}

void TakeAPhoto_BaseNew::Screenshot() {
  taker()->frame = _captureScreenPosObj;
  taker()->Take(WhenTaken());
}

}  // namespace sixkeys
