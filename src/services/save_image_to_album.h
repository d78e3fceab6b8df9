// Saving pictures to the phone's own gallery. No picture replaces another, and only a written file is
// announced.
#pragma once

#include <string>

#include "engine/assets/picture.h"
#include "engine/scene/component.h"

namespace sixkeys {

class SaveImageToAlbum : public Component {
 public:
  // Made on first use.
  static Ref<SaveImageToAlbum> Instance();
  static inline Signal<> DownloadCompleted;

  // Writes at the end of the frame, and then answers whether it could.
  void SaveIconToPlayAibum(Picture picture, Callback<bool> done = {});

 private:
  Routine getTexture2d(Picture picture, Callback<bool> done);

  static inline Ref<SaveImageToAlbum> instance_;
};

struct PathTools {
  // Where the tarot's downloaded pictures are kept.
  static std::string GetTarotOutPath();
};

}  // namespace sixkeys
