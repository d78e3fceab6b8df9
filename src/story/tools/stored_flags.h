// One-time flags. Preferences belong to the device, so they outlast a new game.
#pragma once

#include <string_view>

namespace sixkeys::GameTools {

// 0 when there is none.
int GetPreference(std::string_view name);
void SetPreference(std::string_view name, int value);

bool GetChapter36IsHaveSeen();
void SetChapter36IsHaveSeen();

// Whether the news of the furniture on the wheel is unseen. Marking it seen is saved with the next write.
bool IsUpdateFurnitureDraw();
void SynchronizationUpdateFurnitureDraw();

}  // namespace sixkeys::GameTools
