// Shows a PNG from a web address in the node's image.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

class LoadImage : public Component {
 public:
  std::string TargetURL;  // The address asked for last.
  std::string URL;        // That of the picture shown.

  // A failure is logged and leaves the image as it is.
  void SetURL(std::string url);

 private:
  void Show(const std::string& url, std::string_view png);
};

}  // namespace sixkeys
