// Handing pictures to the phone's share sheet, one at a time: a request made during another is dropped.
// Screens that want their picture on the game's card use PhotoTaker::Share instead.
#pragma once

#include <memory>
#include <string>

#include "story/photos/photo_taker.h"

namespace sixkeys {

class Share : public Component, public ShareEvents {
 public:
  // It lives with the game manager, from its first use.
  static Ref<Share> Instance();

  // SharingCompleted follows once the player is back, and only if the sheet took the picture. False when the
  // picture was dropped: there was none, or another share is still under way.
  bool OnShareNative_FuncTwo(Picture icon);
  // A file of the data folder, which is first made of the whole screen if it is not there. No event follows.
  void OnShareNative(std::string iconName);
  static void Notify_SharingCaptureCompleted() { SharingCaptureCompleted(); }
  void OnQuitGame();
  METHODS(OnShareNative, OnQuitGame);

 private:
  Routine ShareScreenshot(std::string path);
  // Without pixels the file is there already.
  Routine Offer(std::string path, std::shared_ptr<const Bitmap> pixels, Action shared);

  Running running_;
};

}  // namespace sixkeys
