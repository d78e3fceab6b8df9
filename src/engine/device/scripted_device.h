// The device of playtest and the tests: it answers as it is told to, and records what it is asked.
#pragma once

#include "engine/device/device.h"
#include "engine/device/files.h"

namespace sixkeys {

class ScriptedDevice : public Device {
 public:
  // With no folder it uses a temporary one of its own.
  explicit ScriptedDevice(std::string data_folder = {});
  // The current world's device; a scene error if that is not a scripted one.
  static ScriptedDevice& Current();

  Platform acts_as = Platform::kAndroid;
  bool network = true;
  bool can_share = true;
  bool focused = true;
  std::optional<AdOutcome> ad = AdOutcome::Watched;  // With none, the player decides.
  std::optional<Bitmap> camera;                      // With no frame there is no camera.

  List<std::string> shared_files, opened_pages;
  std::string clipboard;
  int vibrations = 0;
  bool quit = false;

  Platform platform() const override { return acts_as; }
  std::string DataFolder() const override { return folder_; }
  std::string GalleryFolder() const override { return folder_ + "/" + kGalleryName; }
  bool Share(const std::string& file) override;
  bool HasFocus() const override { return focused; }
  std::string Clipboard() const override { return clipboard; }
  void SetClipboard(const std::string& text) override { clipboard = text; }
  bool HasCamera() const override { return camera.has_value(); }
  std::optional<Bitmap> CameraFrame() override { return camera; }
  void Vibrate() override { ++vibrations; }
  bool NetworkReachable() const override { return network; }
  std::optional<AdOutcome> ScriptedAd() const override { return ad; }
  void Quit() override { quit = true; }

 protected:
  bool ShowWebPage(const std::string& url) override;

 private:
  std::optional<TemporaryFolder> temporary_;
  std::string folder_;
};

}  // namespace sixkeys
