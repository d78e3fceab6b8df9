// The game's constants, and the settings that a build may change.
#pragma once

#include <string>
#include <string_view>

#include "core/items.h"
#include "engine/base/geometry.h"

namespace sixkeys {

struct LevelUnlockConditions {
  int LevelID = 0;
  int NeedCardiacValue = 0;  // The affection that one lead must have.
};

struct SysDefine {
  static constexpr int _gameVersion = 41;
  static constexpr int _localVersionMaxChapter = 54;
  static constexpr int _updateFurnitureDraw = 1;
  static constexpr int UnfinishedChapter = 99;  // The to-be-continued page.
  static constexpr int GateChapter = 51;
  static constexpr EPublishingPlatformType PublishingPlatform = EPublishingPlatformType::Zuzeza;

  static constexpr char GameArchiveName[] = "GameArchive.json";
  static constexpr char EncryptedDataName[] = "EnctyptedData.Json";
  static constexpr char IndependentSaveDataConfigName[] = "IndependentSaveConfig.Json";
  static constexpr char LoginInfoSaveDataConfigName[] = "LoginInfo.Json";
  static constexpr char ChatConfigName[] = "CharacterCharConfig.json";
  static constexpr char PetSaveDataConfigName[] = "PetData.Json";
  static constexpr char RoomChooseDataName[] = "RoomChooseData.json";
  static constexpr char RoomOtherDataName[] = "OtherData.json";

  static inline int MaxChapter = 55;
  static void UpdateMaxChapter(int serverMaxChapter) { MaxChapter = serverMaxChapter; }

  static void InitAllLevelUnlock();
  // Zeros for a number that is no chapter, and for all until the table has been filled.
  static LevelUnlockConditions GetAllLevelUnlock(int id);
};

// The scene of the start screen and the home page.
inline constexpr char kMainScene[] = "MainScence";
// What a new window shows while the start screen is made: the pink of the start screen's foot.
inline constexpr Color kStartGround = Color::Hex(0xffdae4);
// What a window of another shape than the screen shows beside it: a calm dark plum, which suits light pages
// and night ones.
inline constexpr Color kWindowMargin = Color::Hex(0x5a3f47);

// One entry of content/settings.yaml; empty if it has none.
std::string BuildSetting(std::string_view name);
// The store that this build was made for.
std::string GetChannelName();

}  // namespace sixkeys
