/*
 * Fills an image from a file in a folder or, failing that, from the network. SetData decodes the
 * file on another thread; a good result goes straight to Show, otherwise Fetch downloads the
 * picture, shows it and writes it to that file for next time. The progress ring is lit by Fetch
 * and put out by Show.
 */
#include "hub/tarot/tarot_load_image.h"

#include "core/game_data_controller.h"
#include "engine/device/files.h"
#include "engine/device/http.h"

namespace sixkeys {

COMPONENT(TarotLoadImage, Component);

void TarotLoadImage::SetData(const std::string& imageName, const std::string& url,
                             const std::string& localPath) {
  if (url.empty() || localPath.empty() || !IsPlainName(imageName)) return;
  // The copy kept is read and decoded on another thread, so that a slow disk holds no frame.
  const std::string file = localPath + "/" + imageName;
  // A missing file and a damaged one both decode to nothing, so either is downloaded again and
  // replaced.
  ReadInBackground([file] { return DecodePng(ReadFile(file).value_or("")); },
                   Own([this, file, url](std::optional<Bitmap>& kept) {
                     if (!kept) return Fetch(url, file);
                     Show(std::move(*kept));
                   }));
}

void TarotLoadImage::Fetch(const std::string& url, const std::string& file) {
  CircleProcessBarComp->SetActive(true);
  CircleProcessBarComp->SetProgressValue(0);
  Download(url, Own([this, file](const Downloaded& answer) {
             // The body is decoded only if the download reported no error, and stored only if it
             // decoded, so an error page never becomes the kept copy.
             if (std::optional<Bitmap> bitmap; answer.error.empty() && (bitmap = DecodePng(answer.body))) {
               Show(std::move(*bitmap));
               WriteFileLater(file, answer.body);
             } else {
               LogError("TarotLoadImage/Download()/WWW 下载出现问题，请检查！ Error info: {}",
                        answer.error.empty() ? "not a picture" : answer.error);
             }
           }));
}

void TarotLoadImage::Show(Bitmap bitmap) {
  Get<Image>()->picture = Picture::FromBitmap(std::move(bitmap));
  CircleProcessBarComp->SetActive(false);
}

}  // namespace sixkeys
