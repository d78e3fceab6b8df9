// The bases of story pages with a shutter. A subclass calls TakeAPhoto or Screenshot, and at any time after
// that Save_Photo or Share_Photo, which wait for the picture.
#pragma once

#include "story/flow/page.h"
#include "story/photos/photo_taker.h"

namespace sixkeys {

class PhotoPage : public TiaoMan_Controller_Chapter {
 protected:
  // Captures at the end of the frame, without sound or animation.
  virtual void Screenshot() = 0;
  void Save_Photo() { taker()->Save(); }
  void Share_Photo() { taker()->Share(); }
  // After each capture that gave a picture.
  virtual void OnPhotoTaken(const Picture& /*photo*/) {}

  // The template may give the page's own, with notices and things to hide.
  Ref<PhotoTaker> taker() { return GetOrAdd<PhotoTaker>(); }
  Picture photo() { return taker()->photo(); }
  Callback<Picture> WhenTaken();
  // Sounds the shutter, and says whether an animation has begun.
  bool PlayShutter(const Ref<Animator>& animator, const std::string& state);

  METHODS(Screenshot, Save_Photo, Share_Photo);
};

// Captures a box around the middle of the screen. Its shutter state must end with TakeAPhotoAnimEnd.
class TakeAPhoto_Base : public PhotoPage {
 protected:
  void TakeAPhoto();
  void TakeAPhotoAnimEnd() { Screenshot(); }
  void Screenshot() override;

  float PhotoWifth = 0, PhotoHeight = 0, CenterPointOffsetY = 0, CenterPointOffsetX = 0;
  std::string TakeAPhotoAnimName;
  FIELDS(PhotoWifth, PhotoHeight, CenterPointOffsetY, CenterPointOffsetX, TakeAPhotoAnimName);
  METHODS(TakeAPhoto, TakeAPhotoAnimEnd);
};

// Captures what a frame node covers, once the shutter's clip has played.
class TakeAPhoto_BaseNew : public PhotoPage {
 protected:
  void TakeAPhoto();
  void Screenshot() override;

  std::string _takeAPhotoAnimName;
  Ref<Node> _takeAPhotoAnimParent, _captureScreenPosObj;
  FIELDS(_takeAPhotoAnimName, _takeAPhotoAnimParent, _captureScreenPosObj);
  METHODS(TakeAPhoto);
};

}  // namespace sixkeys
