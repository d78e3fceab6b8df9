// Where the save files lie, and the few records that live outside the game manager.
#pragma once

#include <string>

#include "core/records.h"
#include "core/sys_define.h"

namespace sixkeys {

// The switches for a store's review, and what the home page's advertisement activity pays.
struct AuditSettings {
  int UseGameVersion = 0;
  bool IsApproved_HUAWEI = false, IsApproved_VIVO = false;
  int TuiaADRewardPetalNum = 2, UseTuiaADNum = 2;
  FIELDS(UseGameVersion, IsApproved_HUAWEI, IsApproved_VIVO, TuiaADRewardPetalNum, UseTuiaADNum);
};

// Whether it names a file and cannot lead out of its folder. A refusal is logged.
bool IsPlainName(std::string_view name);

struct GameDataController {
  static inline sixkeys::LoginInfo LoginInfo;
  static inline PetServerData PetServerInfo;  // Loaded at the start button; the pet screens save it.
  static inline AuditSettings AuditSettingsInfo;
  static inline List<int> ShowFanWai;  // The side stories to list; empty is all.

  // In the player's own folder, if she has one; for reading, in the data folder when it is not there.
  // Empty when `fileName` is anything but a plain file name.
  static std::string GetSaveDataPath(std::string_view fileName, bool isSave);
  static void CreatPath();

  static void InitLoginInfo(sixkeys::LoginInfo info) { LoginInfo = std::move(info); }
  static void LoginInfoArchive();
  static void LoadLoginInfoArchive();

  static bool IsUnlockFanWai(int id);
  // The side stories on offer: those of ShowFanWai, or every one of the table.
  static List<int> ListedFanWai();
  // Whether one of them has not been listed to her yet, so that the home page points at them.
  static bool HasUnseenFanWai();
  static bool AlreadyOwnHome(int id);
  static bool IsApproved_All();
};

struct GameSaveDataController {
  static void UpdatePlayerRealThingIDs(int id);
};

}  // namespace sixkeys
