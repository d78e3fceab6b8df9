// What a phone gives the game. The window has a desktop device; playtest and tests have a scripted one.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/picture.h"

namespace sixkeys {

enum class Platform { kAndroid, kIPhone };
ENUM(AdOutcome, Watched, Skipped, Failed, Unavailable);

inline constexpr char kGalleryName[] = "Six Keys";

// Whether it begins with http:// or https:// and holds no blank or control character.
bool IsWebAddress(std::string_view url);

class Device {
 public:
  virtual ~Device() = default;

  virtual Platform platform() const { return Platform::kAndroid; }
  virtual std::string DataFolder() const = 0;
  virtual std::string GalleryFolder() const = 0;
  // Offers a picture file to the share sheet; gives whether that worked. The game calls it on the thread of
  // ReadInBackground, since a copy may be written.
  virtual bool Share(const std::string& file) = 0;
  // False while something of the phone's own, such as the share sheet, is in front of the game.
  virtual bool HasFocus() const { return true; }
  // Only http and https are opened. Opened by a tap, it is opened once for a quick double tap.
  bool OpenWebPage(const std::string& url);
  virtual std::string Clipboard() const = 0;
  virtual void SetClipboard(const std::string& text) = 0;
  virtual bool HasCamera() const = 0;
  virtual std::optional<Bitmap> CameraFrame() = 0;
  virtual void Vibrate() = 0;
  virtual bool NetworkReachable() const = 0;
  // How the next advertisement ends, if a script decides that and not the player.
  virtual std::optional<AdOutcome> ScriptedAd() const { return {}; }
  virtual void Quit() = 0;

  // A small store in the data folder, written at every change.
  Value Preference(std::string_view key) const;
  void SetPreference(std::string_view key, Value value);
  void RemovePreference(std::string_view key);

 protected:
  // An address that is a web address.
  virtual bool ShowWebPage(const std::string& url) = 0;

 private:
  Value& Preferences() const;
  void SavePreferences() const;

  mutable std::optional<Value> preferences_;
};

// The current world's device: a scripted one on a fresh temporary folder, unless another was set.
Device& TheDevice();
void SetDevice(std::shared_ptr<Device> device);

}  // namespace sixkeys
