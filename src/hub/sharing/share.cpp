#include "hub/sharing/share.h"

#include <optional>

#include "core/game_data_controller.h"
#include "core/game_manage.h"
#include "core/roles.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "engine/render/capture.h"

namespace sixkeys {

COMPONENT(Share, Component);

Ref<Share> Share::Instance() { return Game().GetOrAdd<Share>(); }

bool Share::OnShareNative_FuncTwo(Picture icon) {
  if (running_ || !icon) return false;
  Log("分享的图片 OnShareNative_FuncTwo_share");
  running_ =
      Start(Offer(TheDevice().DataFolder() + "/ShareIcon.png", icon.Read(), [] { SharingCompleted(); }));
  return true;
}

void Share::OnShareNative(std::string iconName) {
  const std::string path = GameDataController::GetSaveDataPath(iconName, false);
  if (!running_ && !path.empty()) running_ = Start(ShareScreenshot(path));
}

void Share::OnQuitGame() { TheDevice().Quit(); }

Routine Share::ShareScreenshot(std::string path) {
  co_await EndOfFrame();
  std::shared_ptr<const Bitmap> screen;
  if (!FileExists(path)) {
    ScreenCapture capture = CaptureScreenLater({{}, ScreenSize()});
    co_await Until([&capture] { return capture.ready(); });
    screen = std::make_shared<const Bitmap>(capture.Take());
  }
  co_await Offer(path, std::move(screen), {});
}

Routine Share::Offer(std::string path, std::shared_ptr<const Bitmap> pixels, Action shared) {
  // The picture is encoded and written on another thread while the sheet is on its way.
  const auto written = std::make_shared<std::optional<bool>>(pixels ? std::nullopt : std::optional(true));
  if (pixels)
    WritePngInBackground(path, std::move(pixels), Unowned([written](bool done) { *written = done; }));
  co_await Seconds(0.3f);
  co_await Until([written] { return written->has_value(); });
  if (!**written) co_return;
  // Sharing copies the file and syncs the copy: that runs on another thread too.
  const auto offered = std::make_shared<std::optional<bool>>();
  ReadInBackground([path] { return TheDevice().Share(path); },
                   Unowned([offered](bool& done) { *offered = done; }));
  co_await Until([offered] { return offered->has_value(); });
  if (!**offered) {
    LogError("{} could not be shared", path);
    co_return;
  }
  // The sheet needs a moment to take the focus.
  co_await Seconds(1);
  co_await Until([] { return TheDevice().HasFocus(); });
  running_ = {};
  shared();
}

namespace {

// The game's card around a picture. It is shown only to be captured.
class ShareItUI : public Component, public ShareCard {
  void OnCreated() override { UpdateQRCode(); }

  // These stores allow no link that leads past them.
  void UpdateQRCode() {
    if (List<std::string>{"oppo", "vivo", "m4399"}.Contains(GetChannelName())) _qRCode->SetActive(false);
  }

  void SetIcon(Picture picture) override {
    Image_photo->picture = picture;
    // The mount takes the picture's shape, as large as its place allows.
    const Ref<Node> photo = Image_photo->node();
    const Vec2 room = photo->parent()->size(), size = picture ? picture.size() : room;
    photo->SetSize(size * std::min(room.x / size.x, room.y / size.y));
    Restart(capture_, CaptureCard());
  }

  Routine CaptureCard() {
    card_->SetActive(true);
    co_await EndOfFrame();
    ScreenCapture capture = CaptureScreenLater(ScreenRectOf(card_));
    // Drawn aside, the card is never seen.
    card_->SetActive(false);
    co_await Until([&capture] { return capture.ready(); });
    Bitmap card = capture.Take();
    card_->SetActive(true);
    if (!card.empty()) Share::Instance()->OnShareNative_FuncTwo(Picture::FromBitmap(std::move(card)));
    Image_photo->picture = {};
    Share::Notify_SharingCaptureCompleted();
    Log("分享的图片 OnShareNative_FuncTwo_shareItUI");
    SetActive(false);
  }

  Ref<Image> Image_photo;
  Ref<Node> _qRCode, card_;
  Running capture_;
  FIELDS(Image_photo, _qRCode, card_);
};
COMPONENT(ShareItUI, Component);

}  // namespace
}  // namespace sixkeys
