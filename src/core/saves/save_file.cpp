/*
 * Reads, writes and deletes save files. A file whose read, parse or conversion fails is renamed,
 * which frees its path for the next write; a blank file or a JSON null is treated as no save and
 * stays in place.
 */
#include "core/saves/save_file.h"

#include "engine/base/strings.h"
#include "engine/device/files.h"

namespace sixkeys {
namespace {

void SetAside(const std::string& path, std::string_view why) {
  std::string kept = path + ".damaged";
  // Earlier copies are never overwritten: the names run .damaged, .damaged2, .damaged3 until one
  // is free.
  for (int copy = 2; FileExists(kept); ++copy) kept = fmt::format("{}.damaged{}", path, copy);
  if (RenameFile(path, kept)) LogError("{} cannot be read ({}); it is kept as {}", path, why, kept);
}

}  // namespace

std::optional<std::string> OpertionJson::LoadJson(const std::string& path) { return ReadFile(path); }

bool OpertionJson::SaveJson(const std::string& path, const std::string& json) {
  return WriteFile(path, json + "\n");
}

bool ReadSaveFile(const std::string& path, const std::function<void(const Value&)>& read) {
  if (!FileExists(path)) return false;
  try {
    const std::optional<std::string> text = OpertionJson::LoadJson(path);
    // The file exists, so no text means a failed read. Throwing sends it the same way as damaged
    // JSON.
    if (!text) throw DataError("the read failed");
    const Value json = Trim(*text).empty() ? Value() : ParseJson(*text);
    if (json.is_null()) return false;
    // Runs inside the try, so a DataError from the callback also sets the file aside.
    read(json);
    return true;
  } catch (const DataError& error) {
    SetAside(path, error.what());
    return false;
  }
}

void DeleteSaveFile(std::string_view file_name) {
  if (const std::string path = GameDataController::GetSaveDataPath(file_name, true); !path.empty())
    RemoveFile(path);
}

}  // namespace sixkeys
