/*
 * Keeps a device's preferences as one map in memory, read from a JSON file at first use and queued
 * to be written whole after every change. It also screens web addresses before a device shows
 * them, and finds the current world's device.
 */
#include "engine/device/device.h"

#include "engine/device/scripted_device.h"
#include "engine/input/pointer.h"
#include "engine/scene/world.h"

namespace sixkeys {
namespace {

struct CurrentDevice {
  std::shared_ptr<Device> device;
};

std::string PreferencesFile(const Device& device) { return device.DataFolder() + "/preferences.json"; }

// A missing file, damaged JSON or JSON that is no map all give an empty map, and the next change
// then replaces the file.
Value ReadPreferences(const std::string& file) {
  try {
    Value stored = ParseJson(ReadFile(file).value_or("{}"));
    if (stored.is_map()) return stored;
  } catch (const DataError& error) {
    LogWarning("{} is damaged: {}", file, error.what());
  }
  return Value::EmptyMap();
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  // The bytes are taken as unsigned, or those of UTF-8 above 127 could count as negative and be
  // refused as blanks.
  return (url.starts_with("http://") || url.starts_with("https://")) &&
         std::ranges::none_of(url, [](unsigned char c) { return c <= ' ' || c == 127; });
}

bool Device::OpenWebPage(const std::string& url) {
  if (!IsWebAddress(url)) return false;
  TapOpened();
  return ShowWebPage(url);
}

Value Device::Preference(std::string_view key) const { return Preferences()[key]; }

void Device::SetPreference(std::string_view key, Value value) {
  Preferences().Set(key, std::move(value));
  SavePreferences();
}

void Device::RemovePreference(std::string_view key) {
  Preferences().Take(key);
  // Written even when there was no such key.
  SavePreferences();
}

Value& Device::Preferences() const {
  if (!preferences_) preferences_ = ReadPreferences(PreferencesFile(*this));
  return *preferences_;
}

// In the background, since a slow disk's sync could hold the frame of the tap that changed one.
void Device::SavePreferences() const { WriteFileLater(PreferencesFile(*this), WriteJson(Preferences())); }

Device& TheDevice() {
  std::shared_ptr<Device>& device = World::Service<CurrentDevice>().device;
  // Made when first asked for, so a device set before that is used instead.
  if (!device) device = std::make_shared<ScriptedDevice>();
  return *device;
}

void SetDevice(std::shared_ptr<Device> device) { World::Service<CurrentDevice>().device = std::move(device); }

}  // namespace sixkeys
