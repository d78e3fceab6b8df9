// The player's records. Each is one save file, whose keys are these fields in this order; a key that a file
// lacks, and a collection that it gives as null, keep the value written here.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "core/items.h"

namespace sixkeys {

struct DressUpInfo {
  int ItemNum_hairstyle = 0, ItemNum_coat = 0, ItemNum_Bottoms = 0, ItemNum_dress = 0, ItemNum_shoe = 0;
  FIELDS(ItemNum_hairstyle, ItemNum_coat, ItemNum_Bottoms, ItemNum_dress, ItemNum_shoe);
};

struct SavedMailboxReadInfo {
  int ID = 0;
  std::string LastUpdatedAt;  // In ticks of 100 ns since the year 1.
  FIELDS(ID, LastUpdatedAt);
};

// The routes that are open at one branch point.
struct BranchUnlockInfo {
  int ID = 0;
  CardiacValueCharacterType DefUnlock = CardiacValueCharacterType::CardiacValue_None;  // The free one.
  List<CardiacValueCharacterType> UnlockCharacters;                                    // Bought with keys.
  FIELDS(ID, DefUnlock, UnlockCharacters);

  bool IsOpen(CardiacValueCharacterType lead) const {
    return lead == DefUnlock || UnlockCharacters.Contains(lead);
  }
};

struct SaveLotteryDataInfo {
  NewItemSilhouette Item;
  std::string Time;
  FIELDS(Item, Time);
};

// The archive: settings, progress, album, affection and everything that is counted by the day.
struct GameSaveData {
  static GameSaveData FirstRun();

  bool isScore = false, Music = false, Sound = false, isOpenSummerFlaming = false;
  bool isClosePlayerChatTips = false;
  std::optional<std::string> SwitchSummerFlamingTime;
  int curChapter = 0, comChapter = 0;  // The one to go on with, and the highest completed.
  int PhotoNum = 0;
  Map<int, std::string> Album;
  int CanUseCardiacValue = 0;  // A copy of the currency record's.
  Map<int, int> CardiacData{{1, 0}, {2, 0}, {3, 0}};
  int TarotCardID = 0;
  bool isPositive = false;
  std::optional<std::string> lastOpenCardTime;
  DressUpInfo DressUpData;
  List<int> ObtainedPackages;  // Only in older files.
  Map<int, std::string> ReadChatContentIDs, GetChatContentIDs;
  std::optional<std::string> UserName, Password;  // Never set.
  std::optional<List<SavedMailboxReadInfo>> SavedMailboxReadInfoList;
  int EnterGameNum = 0;
  bool isNeedCircleOfFriends = false;
  int AlbumTipsType = 0;
  bool LotteryTips = false;
  int PetalNum = 0, KeyNum = 0;  // Only in older files; the live counts are the currency record's.
  List<int> ReceivedLevels, AlreadyReceivedDialogue, ReceivedEasterEgg;
  std::optional<std::string> LastLotteryTime;
  int UsedPetalExtractionTimes = 0, UsedAdExtractionTimes = 0;
  List<std::string> LastFreeDrawTimes;
  std::optional<std::string> LastCheckInTime;
  Map<CharacterType, int> FriendCircleUnlockData;
  List<BranchUnlockInfo> BranchUnlockData;
  List<SaveLotteryDataInfo> SaveLotteryDataList;
  List<int> PlayerRealThingList;
  List<int> UnlockFanWai;  // Only in older files.
  bool IsFanWaiGuide = false;
  List<int> OpenFanWai;
  List<TurntableItemSilhouette> LotteryItems;
  std::optional<std::string> LastRefreshLotteryItems;
  std::string OpenTuiATime = "20200305";
  int UseTuiANum = 0, UpdateFurnitureDraw = 0;
  List<NewItemSilhouette> UnclaimedLotteryPrizes;  // Drawn and paid for, and not yet collected.
  FIELDS(isScore, Music, Sound, isOpenSummerFlaming, isClosePlayerChatTips, SwitchSummerFlamingTime,
         curChapter, comChapter, PhotoNum, Album, CanUseCardiacValue, CardiacData, TarotCardID, isPositive,
         lastOpenCardTime, DressUpData, ObtainedPackages, ReadChatContentIDs, GetChatContentIDs, UserName,
         Password, SavedMailboxReadInfoList, EnterGameNum, isNeedCircleOfFriends, AlbumTipsType, LotteryTips,
         PetalNum, KeyNum, ReceivedLevels, AlreadyReceivedDialogue, ReceivedEasterEgg, LastLotteryTime,
         UsedPetalExtractionTimes, UsedAdExtractionTimes, LastFreeDrawTimes, LastCheckInTime,
         FriendCircleUnlockData, BranchUnlockData, SaveLotteryDataList, PlayerRealThingList, UnlockFanWai,
         IsFanWaiGuide, OpenFanWai, LotteryItems, LastRefreshLotteryItems, OpenTuiATime, UseTuiANum,
         UpdateFurnitureDraw, UnclaimedLotteryPrizes);
};

// The currency record: what the player can spend and what she owns. Despite its name it is plain JSON.
struct EncryptedData {
  int CanUseCardiacValue = 0, PetalNum = 0, KeyNum = 0;
  List<int> UnlockFanWai, NewObtainedPackages, HomeList, ApparelList, CardiacBoySkinList;
  FIELDS(CanUseCardiacValue, PetalNum, KeyNum, UnlockFanWai, NewObtainedPackages, HomeList, ApparelList,
         CardiacBoySkinList);
};

// An older record of ownership: kept and migrated, but never asked what is owned.
struct IndependentSaveData {
  List<int> NewObtainedPackages, HomeList, ApparelList, CardiacBoySkinList;
  FIELDS(NewObtainedPackages, HomeList, ApparelList, CardiacBoySkinList);
};

// -1 is none.
struct NewRoomData {
  int value_room = 0, value_Curtain = 0;
  FIELDS(value_room, value_Curtain);
};

// One piece placed in the room. `type` is a DecorationType's number.
struct NewItemBaseData {
  int type = 0, value = 0, itemlayer = -1;
  Vec3 itempos;
  int Dir = 0;
  FIELDS(type, value, itemlayer, itempos, Dir);
};

struct NewOtherData {
  std::optional<List<NewItemBaseData>> NewOtherDatas;
  FIELDS(NewOtherDatas);
};

struct LoginInfo {
  std::string ObjectID;  // Names the player's own save folder, when set.
  bool IsSignInWith = false, IsLoginApple = false, IsOpenAutoLogin = false, IsAgreePrivacy = false;
  FIELDS(ObjectID, IsSignInWith, IsLoginApple, IsOpenAutoLogin, IsAgreePrivacy);
};

struct PetServerData {
  PetDogType dogId = PetDogType::None;
  CardiacValueCharacterType partnerId = CardiacValueCharacterType::CardiacValue_None;
  int dogFood = 0;
  std::string dogNickName;
  bool dogNormalState = false;  // False once the dog has left home.
  List<int> unlockMapList;
  int level = 1, exp = 0;
  List<int> listClaimedId;
  int totalDistance = 0;
  std::string dailyTaskTime;
  int dailyTaskID = 0;
  bool dailyTaskIsComplete = false;
  int dailyShareCount = 0, dailyAttrReduceCount = 0;
  bool isCompleteHousePetGuide = false, isCompletePetHallGuide = false;
  List<int> PetGameGuideList;
  bool isCompletePetGuideSlideCard = false;
  FIELDS(dogId, partnerId, dogFood, dogNickName, dogNormalState, unlockMapList, level, exp, listClaimedId,
         totalDistance, dailyTaskTime, dailyTaskID, dailyTaskIsComplete, dailyShareCount,
         dailyAttrReduceCount, isCompleteHousePetGuide, isCompletePetHallGuide, PetGameGuideList,
         isCompletePetGuideSlideCard);

  // The breed and the partner to show. One that this version lacks, as a later or an edited record may name,
  // shows as the husky, or as 大白, as on the walk. The record keeps what it names.
  PetDogType Breed() const;
  CardiacValueCharacterType Partner() const;
};

// No play comes near this. A count is held between 0 and it, so that one edited up to the limit of an int, or
// a gift of that size, overflows nothing.
inline constexpr int kMostOfACount = 999'999'999;
inline void KeepCountable(int& count) { count = std::clamp(count, 0, kMostOfACount); }
inline void AddToCount(int& count, long long amount) {
  count = static_cast<int>(std::clamp(count + amount, 0LL, static_cast<long long>(kMostOfACount)));
}

// Appends the id unless the list has it, and says whether it did.
inline bool AddOnce(List<int>& ids, int id) {
  if (ids.Contains(id)) return false;
  ids.push_back(id);
  return true;
}

}  // namespace sixkeys
