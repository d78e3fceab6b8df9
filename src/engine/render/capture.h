// Reading the screen back.
#pragma once

#include <future>

#include "engine/assets/picture.h"

namespace sixkeys {

// Draws the scene as it is now and reads a rectangle of the logical screen, clipped to it. Empty when
// nothing is left of the rectangle.
Bitmap CaptureScreen(Rect screen_rect);

// A capture read where the window's frames are drawn, while the game goes on; without a window it is ready at
// once. The scene is drawn as it is when the capture is asked for:
//   ScreenCapture shot = CaptureScreenLater(rect);
//   co_await Until([&shot] { return shot.ready(); });
//   Bitmap pixels = shot.Take();
class ScreenCapture {
 public:
  explicit ScreenCapture(std::future<Bitmap> bitmap) : bitmap_(std::move(bitmap)) {}
  bool ready() const;
  // Waits if it is not.
  Bitmap Take();

 private:
  std::future<Bitmap> bitmap_;
};
ScreenCapture CaptureScreenLater(Rect screen_rect);

}  // namespace sixkeys
