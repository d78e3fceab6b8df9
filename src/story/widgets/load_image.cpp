#include "story/widgets/load_image.h"

#include "engine/device/http.h"

namespace sixkeys {

COMPONENT(LoadImage, Component);

void LoadImage::SetURL(std::string url) {
  TargetURL = url;
  if (url.empty() || url == URL) return;
  Download(url, Own([this, url](const Downloaded& answer) {
             if (!answer.error.empty()) return LogError("{}", answer.error);
             // A slow answer must not cover the picture that was asked for after it.
             if (url == TargetURL) Show(url, answer.body);
           }));
}

void LoadImage::Show(const std::string& url, std::string_view png) {
  std::optional<Bitmap> bitmap = DecodePng(png);
  if (!bitmap) return LogError("{} is not a picture", url);
  Find<Image>("")->picture = Picture::FromBitmap(std::move(*bitmap));
  URL = url;
}

}  // namespace sixkeys
