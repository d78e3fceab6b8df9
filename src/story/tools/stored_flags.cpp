/*
 * Keeps one-time flags in two places: a device preference that holds 1 once set, and an archive
 * value compared with a constant of the program.
 */
#include "story/tools/stored_flags.h"

#include "core/game_manage.h"
#include "engine/device/device.h"

namespace sixkeys::GameTools {

constexpr char kChapter36Seen[] = "Chapter36IsHaveSeen";

int GetPreference(std::string_view name) {
  const Value stored = TheDevice().Preference(name);
  return stored.is_null() ? 0 : FromValue<int>(stored);
}

void SetPreference(std::string_view name, int value) { TheDevice().SetPreference(name, ToValue(value)); }

bool GetChapter36IsHaveSeen() { return GetPreference(kChapter36Seen) == 1; }
void SetChapter36IsHaveSeen() { SetPreference(kChapter36Seen, 1); }

bool IsUpdateFurnitureDraw() {
  // Any difference counts as unseen, so changing the constant shows the news again.
  return Game().ArchiveData.UpdateFurnitureDraw != SysDefine::_updateFurnitureDraw;
}

void SynchronizationUpdateFurnitureDraw() {
  Game().ArchiveData.UpdateFurnitureDraw = SysDefine::_updateFurnitureDraw;
}

}  // namespace sixkeys::GameTools
