// A tarot card's picture: downloaded once, and from then on read from a folder.
#pragma once

#include <string>

#include "story/widgets/displays.h"

namespace sixkeys {

class TarotLoadImage : public Component {
 public:
  // `imageName` comes from outside, and is refused unless it is a plain file name. After a failure the ring
  // stays, and nothing is kept.
  void SetData(const std::string& imageName, const std::string& url, const std::string& localPath);

 private:
  void Fetch(const std::string& url, const std::string& file);
  void Show(Bitmap bitmap);

  Ref<CircleProcessBar> CircleProcessBarComp;
  FIELDS(CircleProcessBarComp);
};

}  // namespace sixkeys
