#include "home/album/album_ui.h"

#include "core/game_data_controller.h"
#include "core/game_manage.h"
#include "engine/assets/picture_cache.h"
#include "engine/device/files.h"
#include "services/save_image_to_album.h"

namespace sixkeys {
namespace {

constexpr int kThumbnailSide = 560;
constexpr float kNoticeSeconds = 3;

std::string PathOfPhoto(const std::string& name) { return GameDataController::GetSaveDataPath(name, false); }

}  // namespace

COMPONENT(ItemPhoto, Component);

void ItemPhoto::ShowPhoto(int key, std::string path) {
  ID = key;
  node()->name = fmt::format("Photo{}", key);
  path_ = std::move(path);
}

void ItemPhoto::ShowDescription() {
  Find("Image_desc")->SetActive(true);
  Find("Image_mask")->SetActive(false);
  SetEnabled(false);
}

void ItemPhoto::SetSelectable(bool selectable) {
  Toggle_Photo->SetOnSilently(false);
  Toggle_Photo->SetActive(selectable);
}

void ItemPhoto::OnUpdate() {
  // Until the grid has been laid out, all tiles lie on the same spot.
  if (!std::exchange(placed_, true)) return;
  const float height = ScreenSize().y;
  const bool near = near_ = std::abs(ScreenPositionOf(node()).y - height / 2) < height;
  // The album opens with many tiles at once: their files are looked at on another thread.
  if (near && !thumbnail_ && !std::exchange(reading_, true)) {
    Picture::FromFileLater(path_, kThumbnailSide, Own([this](const Picture& thumbnail) {
                             reading_ = false;
                             if (near_) thumbnail_ = thumbnail;
                           }));
  }
  if (!near) thumbnail_.reset();
  const bool ready = thumbnail_ && *thumbnail_ && PictureCache::Get().Prepare(*thumbnail_->source());
  _photo->picture = ready ? *thumbnail_ : Picture();
  _photo->SetEnabled(ready);
}

void ItemPhoto::ClickPhoto() { GetInParents<AlbumUI>()->ClickPhoto(ID); }
void ItemPhoto::TogglePhoto(bool isOn) { GetInParents<AlbumUI>()->TogglePhoto(ID, isOn); }

COMPONENT(AlbumUI, Component);

void AlbumUI::OnStarted() {
  Game().on_new_game.Add(Own(&AlbumUI::StateReset));
  StateReset();
}

void AlbumUI::OnDestroyed() {
  if (GameManage::Instance) Game().on_new_game.Remove(Own(&AlbumUI::StateReset));
}

void AlbumUI::StateReset() {
  Toggle_Choose->SetOn(false);
  Content()->DestroyChildren();
  SpawnPhotoList.clear();
  for (const auto& [key, name] : Game().ArchiveData.Album) AddChild(key, name);
  description_ = Instantiate<ItemPhoto>(PhotoPrefab, Content());
  description_->ShowDescription();
  AfterTilesChanged();
}

void AlbumUI::AddChild(int key, const std::string& IconName) {
  SpawnPhotoList[key] = Instantiate<ItemPhoto>(PhotoPrefab, Content());
  SpawnPhotoList[key]->ShowPhoto(key, PathOfPhoto(IconName));
}

void AlbumUI::AfterTilesChanged() {
  description_->node()->BringToFront();
  Toggle_Choose->interactable = !SpawnPhotoList.empty();
}

void AlbumUI::DeletePhoto(int key) {
  if (!SpawnPhotoList.Contains(key)) return;
  Destroy(SpawnPhotoList[key]->node());
  SpawnPhotoList.Remove(key);
  const std::string path = PathOfPhoto(Game().RemoveAlbum(key));
  if (!path.empty()) RemoveFile(path);
  AfterTilesChanged();
}

void AlbumUI::DownloadPhotos(const List<int>& keys, const Ref<Node>& notice) {
  // Each is written on a thread of its own, and they may answer in any order: the notice waits for all.
  const Action download = Own([this, keys, notice] {
    List<Picture> photos;
    for (const int key : keys)
      if (const Ref<ItemPhoto>* tile = SpawnPhotoList.Find(key)) photos.push_back((*tile)->FullPicture());
    auto all_written = std::make_shared<bool>(true);
    auto unanswered = std::make_shared<int>(photos.count());
    const Callback<bool> done = Own([=, this](bool written) {
      *all_written &= written;
      if (--*unanswered == 0) ShowBriefly(*all_written ? notice : FailedTips, kNoticeSeconds);
    });
    for (const Picture& photo : photos) SaveImageToAlbum::Instance()->SaveIconToPlayAibum(photo, done);
  });
  Game().GetPermission_STORAGE(1, node(), download);
}

void AlbumUI::ClickPhoto(int key) {
  if (!SpawnPhotoList.Contains(key)) return;
  curClickPhotoKey = key;
  ViewLargerImage->SetActive(true);
  MountPhoto(VLI_photo, SpawnPhotoList[key]->FullPicture());
  // A photo whose file is lost or unreadable can only be deleted: there is nothing to share or save.
  for (const char* action : {"Share", "Download"})
    ViewLargerImage->Find(action)->SetActive(static_cast<bool>(VLI_photo->picture));
}

// The album's back button lies under the finger, and a quick double tap would leave the album too.
void AlbumUI::VLI_Close() {
  ViewLargerImage->SetActive(false);
  VLI_photo->picture = {};
  Find<Button>("Button_Back")->HoldTaps();
}

void AlbumUI::VLI_Delete() {
  DeletePhoto(curClickPhotoKey);
  VLI_Close();
}

void AlbumUI::VLI_Share() {
  Get<PhotoTaker>()->Hold(VLI_photo->picture);
  Get<PhotoTaker>()->Share();
}

// Every save is a new picture in the phone's gallery, so a quick double tap would make two.
void AlbumUI::VLI_Download() {
  ViewLargerImage->Find<Button>("Download")->HoldTaps();
  DownloadPhotos({curClickPhotoKey}, DownloadCompletedTips);
}

void AlbumUI::Toggle_Choose_MultipleSelection(bool isOn) {
  for (const auto& [key, tile] : SpawnPhotoList) tile->SetSelectable(isOn);
  MultipleSelection->SetActive(isOn);
  SelectedPhotoList.clear();
}

void AlbumUI::TogglePhoto(int key, bool isOn) {
  SelectedPhotoList.Remove(key);
  if (isOn) SelectedPhotoList.push_back(key);
}

void AlbumUI::MS_Download() {
  if (!SelectedPhotoList.empty()) DownloadPhotos(SelectedPhotoList, MS_DownloadCompletedTips);
  Toggle_Choose->SetOn(false);
}

void AlbumUI::MS_Delete() {
  for (const int key : SelectedPhotoList) DeletePhoto(key);
  Toggle_Choose->SetOn(false);
}

void AlbumUI::NewIconNeedJoinAlbum(Picture icon) {
  Panel_IntoAlbumTips->SetActive(true);
  MountPhoto(Panel_IntoAlbumTips->Find<Image>("Reach/Room/Image_Photo"), icon);
  Toggle_Choose->SetActive(false);
  Find("Button_Back")->SetActive(false);
}

void AlbumUI::JoinAlbum() {
  AddToAlbum(Panel_IntoAlbumTips->Find<Image>("Reach/Room/Image_Photo")->picture, Own([this](bool saved) {
               if (!saved) return ShowBriefly(FailedTips, kNoticeSeconds);
               const int key = Game().ArchiveData.PhotoNum - 1;
               AddChild(key, Game().ArchiveData.Album.At(key));
               AfterTilesChanged();
             }));
  Panel_IntoAlbumTips->SetActive(false);
  Find("Button_ContinueTheGame")->SetActive(true);
  // It comes where the photo was put in, and a quick double tap would leave the album unseen.
  Find<Button>("Button_ContinueTheGame")->HoldTaps();
}

void AlbumUI::ContinueTheGame() {
  Close();
  Game().EnterDressUpComicUI();
}

void AlbumUI::But_Back() {
  Close();
  Game().EnterHouseUI();
}

void AlbumUI::Close() {
  SetActive(false);
  Destroy(node());
}

}  // namespace sixkeys
