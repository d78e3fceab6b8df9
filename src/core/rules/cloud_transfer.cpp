/*
 * Copies a cloud user object into the local archive, ownership lists and pet record. Reads go
 * through Field, which turns a bad or absent value into a fallback, so one spoilt field does not
 * stop the rest. For the archive and the ownership lists that fallback is mostly an empty default,
 * which replaces what was held locally; for the pet's plain fields it is the present local value.
 */
#include "core/rules/cloud_transfer.h"

namespace sixkeys {
namespace {

using Lead = CardiacValueCharacterType;

// A null counts as missing. The conversion is inside the try too, so a value of the wrong type
// ends in `otherwise` and not in an exception for the caller.
template <class T>
T Field(const Value& user, std::string_view name, T otherwise = {}) {
  try {
    return user[name].is_null() ? otherwise : FromValue<T>(user[name]);
  } catch (const DataError&) {
    return otherwise;
  }
}

// The field's own value is the fallback, so without a usable cloud value it stays as it was.
template <class T>
void Update(T& field, const Value& user, std::string_view name) {
  field = Field(user, name, field);
}

// Numbered from 1.
template <class Key>
Map<Key, int> Numbered(const List<int>& values) {
  // The key is the position plus one: {5, 0, 7} becomes 1 to 5, 2 to 0 and 3 to 7.
  Map<Key, int> numbered;
  for (const int value : values) numbered.emplace_back(static_cast<Key>(numbered.count() + 1), value);
  return numbered;
}

// Draws count only if the cloud's last lottery day is today or later. Otherwise the four fields
// are read from a null value and fall back to their defaults together, so old counters are never
// paired with a new date. The days compare as text, and a missing one is empty and sorts before
// any date.
void TransferLottery(const Value& user, const std::string& today, GameSaveData& archive) {
  const Value nothing;
  const Value& draws = Field<std::string>(user, "LastLotteryTime") >= today ? user : nothing;
  archive.LastLotteryTime = Field<std::string>(draws, "LastLotteryTime");
  archive.UsedPetalExtractionTimes = Field<int>(draws, "UsedPetalExtractionTimes");
  archive.UsedAdExtractionTimes = Field<int>(draws, "UsedAdExtractionTimes");
  archive.LastFreeDrawTimes = Field<List<std::string>>(draws, "LastFreeDrawTimes");
}

// The three cloud lists run in parallel, one position per slot. With free {A, B}, second {B, None}
// and third {C, A}, slot 1 has A free and B and C bought, while slot 2 has only B free: the None
// ends its bought leads before the third list is looked at.
List<BranchUnlockInfo> RouteSlots(const Value& user) {
  constexpr int kSlotsOfNewUser = 10;
  const auto free = Field<List<Lead>>(user, "DefBranchUnlockPlot");
  const List<Lead> bought[] = {Field<List<Lead>>(user, "SecondBranchUnlockPlot"),
                               Field<List<Lead>>(user, "ThirdBranchUnlockPlot")};
  // Without any free routes the user gets ten blank slots, still numbered from 1 below.
  List<BranchUnlockInfo> slots(free.empty() ? kSlotsOfNewUser : free.size());
  for (int index = 0; index < slots.count(); ++index) slots[index].ID = index + 1;
  for (int index = 0; index < free.count(); ++index) {
    slots[index].DefUnlock = free[index];
    for (const List<Lead>& leads : bought) {
      if (!leads.HasIndex(index) || leads[index] == Lead::CardiacValue_None) break;
      slots[index].UnlockCharacters.push_back(leads[index]);
    }
  }
  return slots;
}

}  // namespace

void TransferArchive(const Value& user, const std::string& today, int last_chapter, GameSaveData& archive) {
  const auto affection = Field<List<int>>(user, "CardiacData");
  const auto feeds = Field<List<int>>(user, "FriendCircleUnlockData");
  archive.CanUseCardiacValue = Field<int>(user, "UseCardiacValue");
  // A list of any other length than three is dropped whole, and each lead starts at 0.
  archive.CardiacData = Numbered<int>(affection.count() == 3 ? affection : List<int>(3, 0));
  archive.FriendCircleUnlockData = Numbered<CharacterType>(feeds.empty() ? List<int>(6, 0) : feeds);
  archive.comChapter = Field<int>(user, "comChapter");
  // Relies on comChapter having been set just above. The current chapter may be at most one past
  // the completed one: with 4 completed and 9 current it becomes 5, or 4 if chapter 4 is the last.
  // A lower current chapter is left alone.
  if (const int next = archive.comChapter + 1; archive.curChapter > next)
    archive.curChapter = next > last_chapter ? archive.comChapter : next;
  archive.PetalNum = Field<int>(user, "PetalNum");
  archive.KeyNum = Field<int>(user, "KeyNum");
  archive.ReceivedLevels = Field<List<int>>(user, "ReceivedLevels");
  archive.AlreadyReceivedDialogue = Field<List<int>>(user, "AlreadyReceivedDialogue");
  archive.ReceivedEasterEgg = Field<List<int>>(user, "ReceivedEasterEgg");
  archive.UnlockFanWai = Field<List<int>>(user, "UnlockFanWai");
  archive.LastCheckInTime = Field<std::string>(user, "LastCheckInTime");
  archive.BranchUnlockData = RouteSlots(user);
  TransferLottery(user, today, archive);
}

void TransferOwnership(const Value& user, IndependentSaveData& owned) {
  // Reflection supplies each member's name and pointer, so the cloud names must equal the member
  // names. A list that the cloud lacks becomes empty.
  Reflect::Fields<IndependentSaveData>(
      [&](const char* name, auto list) { owned.*list = Field<List<int>>(user, name); });
}

void TransferPet(const Value& user, PetServerData& pet) {
  Update(pet.dogId, user, "dogId");
  Update(pet.partnerId, user, "dogpartnerId");
  Update(pet.dogFood, user, "dogFood");
  Update(pet.dogNickName, user, "dogNickName");
  Update(pet.dogNormalState, user, "dogNormalState");
  Update(pet.level, user, "dogLevel");
  Update(pet.exp, user, "dogExp");
  Update(pet.totalDistance, user, "dogTotalDistance");
  Update(pet.dailyTaskTime, user, "dailyTaskTime");
  Update(pet.dailyTaskID, user, "dailyTaskID");
  Update(pet.dailyTaskIsComplete, user, "dailyTaskIsComplete");
  // Unlocked maps are merged, so local ones survive. The claimed levels below are replaced
  // instead; AddOnce then only drops duplicates.
  for (const int map : Field<List<int>>(user, "dogunlockMapList")) AddOnce(pet.unlockMapList, map);
  pet.listClaimedId.clear();
  for (const int level : Field<List<int>>(user, "dogListClaimedRewardId")) AddOnce(pet.listClaimedId, level);
}

}  // namespace sixkeys
