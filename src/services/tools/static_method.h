// The SDK layer's small helpers: waits, screenshots, distinct numbers, Unix time, and flat texts.
#pragma once

#include <optional>
#include <string>

#include "engine/assets/picture.h"
#include "engine/scene/component.h"
#include "engine/time/clock.h"

namespace sixkeys::StaticMethod {

void WaitOneFrameAction(const Ref<Component>& holder, Action action);
Running DelayDoAction(const Ref<Component>& holder, float seconds, Action action);
// With no time to wait, the action runs as the routine starts.
Routine DelayAction(float seconds, Action action);

// The whole screen, at the end of the frame.
Routine ScreenShot(Callback<Picture> callback);
// Into the data folder's IMG. Answers with the path, and only if the file was written.
void SaveScreenShot(const Ref<Component>& holder, Callback<std::string> callback);

// Distinct numbers from min to max, both included; nothing when there are too few.
std::optional<List<int>> RandomNumBy(int min, int max, int count);
long long GetUnixTime();
long long GetUnixTimeBy(DateTime time);

// The lines joined; with `bFormat` each one that is not empty keeps a line end. Empty when it cannot be read.
std::string ReadJsonFile(const std::string& path, bool bFormat);
// These three throw SceneError when they fail.
void WriterJsonFile(const std::string& path, const std::string& json, bool isAdd);
// Only for one-level objects with no comma or colon in a key or value.
Map<std::string, std::string> FromJsonToDictionary(std::string_view text);
std::string ToOriString(std::string_view text);

std::string FromDictionaryToJson(const Map<std::string, std::string>& dict);
std::string To64String(std::string_view text);
std::string logcolor(std::string msg, std::string_view fxcolor);

}  // namespace sixkeys::StaticMethod
