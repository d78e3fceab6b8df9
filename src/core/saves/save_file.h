// Reading and writing save files. A write leaves the old content or the new, never neither, and a file that
// cannot be read is kept under another name, so that no later write destroys it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/game_data_controller.h"
#include "engine/device/files.h"

namespace sixkeys {

struct OpertionJson {
  // None when there is no such file.
  static std::optional<std::string> LoadJson(const std::string& path);
  // Adds a line end. A failure is logged.
  static bool SaveJson(const std::string& path, const std::string& json);
};

// Hands the file's JSON to `read`. False when it is missing, blank or damaged, or `read` throws DataError.
bool ReadSaveFile(const std::string& path, const std::function<void(const Value&)>& read);
void DeleteSaveFile(std::string_view file_name);

template <class Record>
std::optional<Record> LoadRecord(const std::string& path) {
  std::optional<Record> record;
  ReadSaveFile(path, [&](const Value& json) { record = FromValue<Record>(json); });
  return record;
}

// Written in the background, with a line end: a save holds no frame. A failure is logged.
template <class Record>
void SaveRecord(std::string_view file_name, const Record& record) {
  WriteFileLater(GameDataController::GetSaveDataPath(file_name, true), ToJson(record) + "\n");
}

}  // namespace sixkeys
