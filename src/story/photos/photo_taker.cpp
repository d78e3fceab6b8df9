#include "story/photos/photo_taker.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "core/game_data_controller.h"
#include "core/game_manage.h"
#include "engine/device/files.h"
#include "engine/render/capture.h"
#include "services/save_image_to_album.h"

namespace sixkeys {
namespace {

constexpr int kPermissionToDownload = 1, kPermissionToShare = 2;

float ScaleFactor() { return GameManage::Instance ? Game().Cur_scaleFactor : 1; }
Vec2 InWholePixels(Vec2 size) {
  return {std::trunc(size.x * ScaleFactor()), std::trunc(size.y * ScaleFactor())};
}

// The page's width above the bottom bar. On a screen wider than the layout the page spreads past the layout's
// band, and what stands at its sides, as the wardrobe's rail, belongs in the photo too.
Rect PageAboveTheBar(const Ref<Node>& page) {
  Rect photo = Game().GetCaptureScreenData().rect();
  const Rect spread = ScreenRectOf(page);
  photo.min.x = std::min(photo.min.x, std::round(spread.min.x));
  photo.max.x = std::max(photo.max.x, std::round(spread.max.x));
  return photo;
}

class BriefNotice : public Component {
 public:
  void Show(float seconds) {
    SetActive(true);
    CancelDelays();
    Delay(seconds, [this] { SetActive(false); });
  }

 private:
  // Old news must not come back with its screen.
  void OnDisabled() override { SetActive(false); }
};
COMPONENT(BriefNotice, Component);

}  // namespace

Rect CentredBox(Vec2 size, Vec2 offset) {
  return Rect::Around(ScreenSize() / 2 + offset * ScaleFactor(), InWholePixels(size));
}

// A photo is named by the album's count, so the next waits until the last has been entered.
struct AlbumWrites {
  bool writing = false;
  std::deque<std::pair<Picture, Callback<bool>>> waiting;
};

namespace {

// The next that waits, unless one is being written.
void AddNextToAlbum() {
  AlbumWrites& writes = World::Service<AlbumWrites>();
  if (writes.writing || writes.waiting.empty()) return;
  auto [next, then] = std::move(writes.waiting.front());
  writes.waiting.pop_front();
  AddToAlbum(next, then);
}

}  // namespace

void AddToAlbum(const Picture& photo, Callback<bool> done) {
  AlbumWrites& writes = World::Service<AlbumWrites>();
  if (writes.writing) return void(writes.waiting.emplace_back(photo, std::move(done)));
  if (!photo || !GameManage::Instance) {
    done(false);
    return AddNextToAlbum();
  }
  writes.writing = true;
  const std::string name = Game().GetScreenshotIconName();
  const std::string path = GameDataController::GetSaveDataPath(name, true);
  Log("路径：{}", path);
  WritePngInBackground(path, photo.Read(), Unowned([name, done](bool written) {
                         const bool entered = written && GameManage::Instance;
                         if (entered) Game().JoinAlbum(Game().ArchiveData.PhotoNum, name);
                         World::Service<AlbumWrites>().writing = false;
                         done(entered);
                         AddNextToAlbum();
                       }));
}

void MountPhoto(const Ref<Image>& view, const Picture& photo) {
  view->picture = photo;
  view->SetActive(static_cast<bool>(photo));
  if (!photo) return;
  const Vec2 room = view->node()->parent()->size(), size = photo.size();
  view->node()->SetSize(size * std::min(room.x / size.x, room.y / size.y));
}

void ShowBriefly(const Ref<Node>& notice, float seconds) {
  if (notice) notice->GetOrAdd<BriefNotice>()->Show(seconds);
}

COMPONENT(PhotoTaker, Component);

void PhotoTaker::Take(Callback<Picture> done) { Start(Capture({}, std::move(done))); }

void PhotoTaker::Take(Rect screen_rect, Callback<Picture> done) {
  Start(Capture(screen_rect, std::move(done)));
}

Routine PhotoTaker::Capture(std::optional<Rect> screen_rect, Callback<Picture> done) {
  Expect();
  co_await EndOfFrame();
  // They are back before the frame is drawn, so nothing flickers.
  List<Ref<Node>> hidden = hide;
  hidden.insert(hidden.end(), {saved_tip, shared_tip, downloaded_tip});
  std::erase_if(hidden, [](const Ref<Node>& part) { return !part || !part->active_self(); });
  for (const Ref<Node>& part : hidden) part->Park();
  if (!screen_rect) screen_rect = frame ? ScreenRectOf(frame) : PageAboveTheBar(node());
  ScreenCapture capture = CaptureScreenLater(*screen_rect);
  for (const Ref<Node>& part : hidden) part->SetActive(true);
  co_await Until([&capture] { return capture.ready(); });
  Bitmap pixels = capture.Take();

  const Picture photo = pixels.empty() ? Picture() : Picture::FromBitmap(std::move(pixels));
  Hold(photo);
  done(photo);
}

void PhotoTaker::Hold(Picture photo) {
  photo_ = std::move(photo);
  expecting_ = false;
  for (const Action& action : std::exchange(waiting_, {})) action();
}

void PhotoTaker::WhenCaptured(Action action) {
  if (expecting_) {
    waiting_.push_back(std::move(action));
  } else {
    action();
  }
}

// Hiding ends the capture's routine, so those who wait for it are told that there is no photo.
void PhotoTaker::OnDisabled() {
  if (expecting_ && !node()->parked()) Hold({});
}

void PhotoTaker::Save(Callback<bool> done) {
  WhenCaptured(Own([this, done] {
    AddToAlbum(photo_, Own([this, done](bool saved) {
                 if (saved) ShowBriefly(saved_tip, tip_seconds);
                 done(saved);
               }));
  }));
}

void PhotoTaker::Download(Callback<bool> done) {
  const Callback<bool> finished = Own([this, done](bool written) {
    if (written) ShowBriefly(downloaded_tip, tip_seconds);
    done(written);
  });
  const Action write =
      Own([this, finished] { SaveImageToAlbum::Instance()->SaveIconToPlayAibum(photo_, finished); });
  WhenCaptured(Own([this, write] { Game().GetPermission_STORAGE(kPermissionToDownload, node(), write); }));
}

void PhotoTaker::Share(Action back) {
  back_from_share_ = std::move(back);
  WhenCaptured(Own([this] {
    if (photo_) Game().GetPermission_STORAGE(kPermissionToShare, node(), Own(&PhotoTaker::OpenShareCard));
  }));
}

void PhotoTaker::OpenShareCard() {
  StopListening();
  Game().PlayerShare(photo_);
  if (!Game().ShareUI || !Game().ShareUI->active()) return;
  ShareEvents::SharingCaptureCompleted.Add(Own(&PhotoTaker::ShareCardCaptured));
  ShareEvents::SharingCompleted.Add(Own(&PhotoTaker::ShareCompleted));
  node()->Park();
}

void PhotoTaker::ShareCardCaptured() {
  ShareEvents::SharingCaptureCompleted.Remove(Own(&PhotoTaker::ShareCardCaptured));
  SetActive(true);
  std::exchange(back_from_share_, {})();
}

// A share comes back from the sheet a while after its card was captured, perhaps as the next card is on its
// way: that card still brings the page back.
void PhotoTaker::ShareCompleted() {
  ShareEvents::SharingCompleted.Remove(Own(&PhotoTaker::ShareCompleted));
  ShowBriefly(shared_tip, tip_seconds);
}

void PhotoTaker::StopListening() {
  ShareEvents::SharingCaptureCompleted.Remove(Own(&PhotoTaker::ShareCardCaptured));
  ShareEvents::SharingCompleted.Remove(Own(&PhotoTaker::ShareCompleted));
}

void PhotoTaker::OnDestroyed() { StopListening(); }

void PhotoTaker::TakeAndSave() {
  Take();
  Save();
}

void PhotoTaker::TakeAndShare() {
  Take();
  Share();
}

void PhotoTaker::TakeAndDownload() {
  Take();
  Download();
}

}  // namespace sixkeys
