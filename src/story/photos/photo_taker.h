// Taking a picture of the screen, and keeping, sharing or downloading it: the one way for every screen.
//
//   PhotoTaker: {frame: Photo, hide: [Buttons], saved_tip: SavedTip}     # on the page's root
//
//   const Ref<PhotoTaker> camera = GetOrAdd<PhotoTaker>();
//   camera->Take();
//   camera->Save(Own([this](bool saved) { ShowNext(); }));
//
// A capture is clipped to the screen. Save, Share and Download wait for one that is on its way, never act on
// the photo before it, and show their notice only when they worked.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

// What the hub's `Share` tells everyone; it derives from this.
struct ShareEvents {
  // The share card has been captured; and later, the player is back from the share sheet.
  static inline Signal<> SharingCaptureCompleted, SharingCompleted;
};

// A rectangle of the screen from design units, moved from the middle of the screen.
Rect CentredBox(Vec2 size, Vec2 offset = {});

// Writes the picture's file in the background and then enters it in the album, one photo at a time. `done` is
// told false, with no entry, if it cannot be written.
void AddToAlbum(const Picture& photo, Callback<bool> done);

// Shows the photo in that image with the photo's own proportions, as large as the image's parent allows, and
// hides the image when there is none.
void MountPhoto(const Ref<Image>& view, const Picture& photo);

// Shows a notice, if there is one, and hides it that long after the latest call.
void ShowBriefly(const Ref<Node>& notice, float seconds);

class PhotoTaker : public Component {
 public:
  Ref<Node> frame;       // With none, the page's width above the bottom bar (GetCaptureScreenData).
  List<Ref<Node>> hide;  // Kept out of the picture, as are the notices.
  Ref<Node> saved_tip, shared_tip, downloaded_tip;
  float tip_seconds = 1.2f;
  FIELDS(frame, hide, saved_tip, shared_tip, downloaded_tip, tip_seconds);

  // The last capture; empty if there is none.
  const Picture& photo() const { return photo_; }

  // Captures at the end of the frame, and answers with the picture: empty if none of it was on screen.
  void Take(Callback<Picture> done = {});
  void Take(Rect screen_rect, Callback<Picture> done = {});
  // A shutter has begun that will end in Take.
  void Expect() { expecting_ = true; }
  // Holds this picture as if it had been captured.
  void Hold(Picture photo);

  // To the game's album.
  void Save(Callback<bool> done = {});
  // This node steps aside while the share card is captured; `back` runs when it has returned.
  void Share(Action back = {});
  // To the phone's gallery.
  void Download(Callback<bool> done = {});

  void TakeAndSave();
  void TakeAndShare();
  void TakeAndDownload();
  METHODS(TakeAndSave, TakeAndShare, TakeAndDownload);

 private:
  void OnDisabled() override;
  void OnDestroyed() override;
  Routine Capture(std::optional<Rect> screen_rect, Callback<Picture> done);
  void WhenCaptured(Action action);
  void OpenShareCard();
  void ShareCardCaptured();
  void ShareCompleted();
  void StopListening();

  Picture photo_;
  bool expecting_ = false;
  List<Action> waiting_;
  Action back_from_share_;
};

}  // namespace sixkeys
