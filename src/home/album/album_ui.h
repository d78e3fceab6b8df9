// The album: every photo that was kept, to look at, share, save to the phone or delete. It is also where the
// booth's photo is kept, and from where chapter 2 then goes on.
#pragma once

#include "story/photos/photo_taker.h"

namespace sixkeys {

// A tile. It has its picture only while it is near the screen, and never makes a frame wait for it.
class ItemPhoto : public Component {
 public:
  void ShowPhoto(int key, std::string path);
  void ShowDescription();
  // Entering or leaving multi-select unticks it.
  void SetSelectable(bool selectable);
  // At its full size; empty if the file is missing or damaged.
  Picture FullPicture() const { return Picture::FromFile(path_); }

 private:
  void OnUpdate() override;
  void ClickPhoto();
  void TogglePhoto(bool isOn);

  int ID = 0;
  std::string path_;
  std::optional<Picture> thumbnail_;
  bool placed_ = false, near_ = false, reading_ = false;

  Ref<Toggle> Toggle_Photo;
  Ref<Image> _photo;
  FIELDS(Toggle_Photo, _photo);
  METHODS(ClickPhoto, TogglePhoto);
};

class AlbumUI : public Component {
 public:
  // Asks the player to keep this picture; after that the only way on is the story's.
  void NewIconNeedJoinAlbum(Picture icon);
  void ClickPhoto(int key);
  void TogglePhoto(int key, bool isOn);

 private:
  void OnStarted() override;
  void OnDestroyed() override;
  void StateReset();
  Ref<Node> Content() const { return PhotoList->Find("Viewport/Content"); }
  void AddChild(int key, const std::string& IconName);
  void AfterTilesChanged();
  void DeletePhoto(int key);
  void DownloadPhotos(const List<int>& keys, const Ref<Node>& notice);

  void VLI_Close();
  void VLI_Delete();
  void VLI_Share();
  void VLI_Download();
  void Toggle_Choose_MultipleSelection(bool isOn);
  void MS_Download();
  void MS_Delete();
  void JoinAlbum();
  void ContinueTheGame();
  void But_Back();
  void Close();

  Map<int, Ref<ItemPhoto>> SpawnPhotoList;
  Ref<ItemPhoto> description_;
  List<int> SelectedPhotoList;
  int curClickPhotoKey = 0;

  Ref<Node> PhotoList, MultipleSelection, ViewLargerImage, Panel_IntoAlbumTips;
  Ref<Node> DownloadCompletedTips, MS_DownloadCompletedTips, FailedTips;
  Ref<Toggle> Toggle_Choose;
  Ref<Image> VLI_photo;
  Template PhotoPrefab;
  FIELDS(PhotoList, MultipleSelection, ViewLargerImage, Panel_IntoAlbumTips, DownloadCompletedTips,
         MS_DownloadCompletedTips, FailedTips, Toggle_Choose, VLI_photo, PhotoPrefab);
  METHODS(VLI_Close, VLI_Delete, VLI_Share, VLI_Download, Toggle_Choose_MultipleSelection, MS_Download,
          MS_Delete, JoinAlbum, ContinueTheGame, But_Back);
};

}  // namespace sixkeys
