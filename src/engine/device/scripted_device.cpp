/*
 * Answers device calls from settings that a test can change, and keeps what was asked for it to
 * read.
 */
#include "engine/device/scripted_device.h"

namespace sixkeys {

// `temporary_` must stay declared before `folder_`, since it is filled while `folder_` is being
// initialised.
ScriptedDevice::ScriptedDevice(std::string data_folder)
    : folder_(data_folder.empty() ? temporary_.emplace().path() : std::move(data_folder)) {}

ScriptedDevice& ScriptedDevice::Current() {
  auto* scripted = dynamic_cast<ScriptedDevice*>(&TheDevice());
  if (!scripted) Fail("the device is not a scripted one");
  return *scripted;
}

bool ScriptedDevice::Share(const std::string& file) {
  if (!can_share || !FileExists(file)) return false;
  shared_files.push_back(file);
  return true;
}

bool ScriptedDevice::ShowWebPage(const std::string& url) {
  opened_pages.push_back(url);
  return true;
}

}  // namespace sixkeys
