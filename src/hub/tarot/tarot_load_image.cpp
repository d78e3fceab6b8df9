#include "hub/tarot/tarot_load_image.h"

#include "core/game_data_controller.h"
#include "engine/device/files.h"
#include "engine/device/http.h"

namespace sixkeys {

COMPONENT(TarotLoadImage, Component);

void TarotLoadImage::SetData(const std::string& imageName, const std::string& url,
                             const std::string& localPath) {
  if (url.empty() || localPath.empty() || !IsPlainName(imageName)) return;
  const std::string file = localPath + "/" + imageName;
  if (FileExists(file) && Show(ReadFile(file).value_or(""))) return;
  CircleProcessBarComp->SetActive(true);
  CircleProcessBarComp->SetProgressValue(0);
  Download(url, Own([this, file](const Downloaded& answer) {
             if (answer.error.empty() && Show(answer.body)) {
               WriteFile(file, answer.body);
             } else {
               LogError("TarotLoadImage/Download()/WWW 下载出现问题，请检查！ Error info: {}",
                        answer.error.empty() ? "not a picture" : answer.error);
             }
           }));
}

bool TarotLoadImage::Show(std::string_view png) {
  std::optional<Bitmap> bitmap = DecodePng(png);
  if (!bitmap) return false;
  Get<Image>()->picture = Picture::FromBitmap(std::move(*bitmap));
  CircleProcessBarComp->SetActive(false);
  return true;
}

}  // namespace sixkeys
