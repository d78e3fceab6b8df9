#include "services/save_image_to_album.h"

#include "core/game_data_controller.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "engine/time/clock.h"

namespace sixkeys {
namespace {

std::string GalleryPath(const std::string& name) {
  if (TheDevice().platform() == Platform::kIPhone) return GameDataController::GetSaveDataPath(name, true);
  return TheDevice().GalleryFolder() + "/" + name;
}

// Names repeat: within a second, and because 1:11 and 11:1 are written alike.
std::string UnusedGalleryPath() {
  const DateTime now = Now();
  const std::string stem = fmt::format("image{}{}{}{}", now.day, now.hour, now.minute, now.second);
  std::string path = GalleryPath(stem + ".png");
  for (int copy = 1; FileExists(path); ++copy) path = GalleryPath(fmt::format("{}_{}.png", stem, copy));
  return path;
}

}  // namespace

COMPONENT(SaveImageToAlbum, Component);

Ref<SaveImageToAlbum> SaveImageToAlbum::Instance() {
  if (!instance_) instance_ = Node::Create("SaveImageToAlbum")->Add<SaveImageToAlbum>();
  return instance_;
}

void SaveImageToAlbum::SaveIconToPlayAibum(Picture picture, Callback<bool> done) {
  Start(getTexture2d(std::move(picture), std::move(done)));
}

Routine SaveImageToAlbum::getTexture2d(Picture picture, Callback<bool> done) {
  co_await EndOfFrame();
  const std::string path = UnusedGalleryPath();
  // A photo from a file is decoded where it is written, so that saving many at once holds no frame.
  WritePngGotInBackground(path, picture.ReadElsewhere(), Unowned([path, done](bool written) {
                            if (written) {
                              Log("路径：{}", path);
                              DownloadCompleted();
                            }
                            done(written);
                          }));
}

std::string PathTools::GetTarotOutPath() { return TheDevice().DataFolder() + "/Tarot"; }

}  // namespace sixkeys
