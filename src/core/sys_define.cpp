/*
 * Works out what a chapter needs to be unlocked, and reads the build's settings and store channel.
 */
#include "core/sys_define.h"

#include "engine/assets/content.h"
#include "engine/device/device.h"

namespace sixkeys {
namespace {

constexpr int kGateAffection = 180;
bool gates_known = false;

}  // namespace

void SysDefine::InitAllLevelUnlock() { gates_known = true; }

LevelUnlockConditions SysDefine::GetAllLevelUnlock(int id) {
  // With the gates known, 51 gives {51, 180}, 50 gives {50, 0}, and 0 or 55 gives zeros.
  if (!gates_known || id < 1 || id > _localVersionMaxChapter) return {};
  return {id, id == GateChapter ? kGateAffection : 0};
}

std::string BuildSetting(std::string_view name) {
  // Read once, on first use. Without the file each setting is empty.
  static const Value settings = ContentExists("settings.yaml") ? LoadData("settings") : Value();
  return FromValue<std::string>(settings[name]);
}

std::string GetChannelName() {
  if (std::string channel = BuildSetting("Channel"); !channel.empty()) return channel;
  return TheDevice().platform() == Platform::kIPhone ? "appstore" : "googlePlay";
}

}  // namespace sixkeys
