// The device behind the window. It acts as an Android phone with no camera.
#pragma once

#include "engine/device/device.h"

namespace sixkeys {

class DesktopDevice : public Device {
 public:
  // With no folder given, the user's own. The folder is locked against a second running copy for as long as
  // this lives. Throws std::runtime_error when it is locked already or cannot be written.
  DesktopDevice(const std::string& data_folder, bool offline);
  DesktopDevice(const DesktopDevice&) = delete;
  ~DesktopDevice() override;

  std::string DataFolder() const override { return data_folder_; }
  std::string GalleryFolder() const override { return gallery_folder_; }
  // The desktop has no share sheet: the picture is put in the gallery.
  bool Share(const std::string& file) override;
  std::string Clipboard() const override;
  void SetClipboard(const std::string& text) override;
  bool HasCamera() const override { return false; }
  std::optional<Bitmap> CameraFrame() override { return {}; }
  void Vibrate() override { ++vibrations_; }
  bool NetworkReachable() const override { return !offline_; }
  void Quit() override { quitting_ = true; }

  int vibrations() const { return vibrations_; }
  bool quitting() const { return quitting_; }

 protected:
  bool ShowWebPage(const std::string& url) override;

 private:
  std::string data_folder_, gallery_folder_;
  int lock_ = -1, vibrations_ = 0;
  bool offline_, quitting_ = false;
};

}  // namespace sixkeys
