// The rules of the pet record: levels, purchases, the daily task, texts and the choice of stories. What
// changes the record has saved it on return, unless it takes `syncData`.
#pragma once

#include "core/game_data_controller.h"
#include "engine/base/random.h"
#include "engine/ui/graphic.h"
#include "pets/pet_tables.h"

namespace sixkeys {

inline PetServerData& Pet() { return GameDataController::PetServerInfo; }

template <class Item>
const Item& PickOne(const List<Item>& items, RandomSource& random = Random()) {
  return items[random.Integer(0, items.count())];
}

struct PetDataHelper {
  // The map last picked in the hall. It lasts for the run and is not saved.
  static inline int selectPetGameMapId = -1;

  static void SaveToLocal();

  static const PetLevel::PetLevelConfig& CurrentPetLevelConfig();
  // From level 5 on the dog has its grown figure.
  static bool IsGrown() { return Pet().level >= 5; }
  // Raises the level by one at most; what is left over counts next time.
  static void AddExp(int addition, bool syncData);
  // How far the dog is from that level to the next, from 0 to 1.
  static float LevelProgress(int level);
  static bool HaveClaim(int level) { return Pet().listClaimedId.Contains(level); }
  // Pays a level's reward, once. False if it was claimed before.
  static bool ClaimLevelReward(int level);
  // Books a finished walk.
  static void PassGame();
  // A walk has reached its end: it counts for the day on which it ends, so that one begun before midnight
  // and ended after it is judged against the new day's task, and its exhaustion is that day's. Then booked.
  static void FinishWalk(bool exhausted, int distanceValue);

  // These three are false, and change nothing, when she has too few petals.
  static bool PurchaseDogFood(int dogFood, int costPetal);
  static bool PetUnlockMapByPetal(int mapID, int needPetal);
  static bool FindPetByPetal(int needPetal);
  // Opens the maps that are free or that the story has reached; saved with the next save.
  static void UnlockEarnedMaps();
  static const PetGameMapInfo& GetPetGameMap();

  // Draws a new task on a later day than the last task's, or in the place of one that is not in the table.
  // With the clock put back, that day's task stays, and so does its reward, paid or not.
  static void RollDailyTask();
  static const PetMissionInfo& PetTodayTaskInfo();
  static bool IsTaskFulfilled(int distanceValue);
  // Opens the pop-up that pays a fulfilled task.
  static void JudgeTaskComplete(int distanceValue);
  static void PayDailyTask();
  // A walk's result has been shared: it counts for the day on which it is shared, as a walk does for the day
  // on which it ends, so that a card shared just after midnight counts for the new day's task. Saved.
  static void CountShare();

  // At its native size; nothing for an empty name.
  static void LoadImageIcon(const Ref<Image>& image, const std::string& name);
  static void SetPetHeadIcon(const Ref<Image>& image);
  static void SetPetLeftHallHeadIcon(const Ref<Image>& image);
  // One of the dog's notes about that attribute, at random.
  static PetLeaveHomeMsgInfo GetPetLeaveHomeMsg(int attrType);
  // Fills {0:pet} and {0:master}. Any other item becomes `argument`; {{ and }} are braces.
  static std::string StringFormatProvider(std::string_view text, std::string_view argument = {});

  // The cards of one story. Only a dog's story is told apart by its setting.
  static StoryCards PetStorys(PetStory::OwnerType ownerType, PetStory::EventType eventType, int eventGroup);
  // One of the stories for an event, at random; empty if there is none.
  static StoryCards DrawStory(PetStory::OwnerType ownerType, PetStory::EventType petType);
};

}  // namespace sixkeys
