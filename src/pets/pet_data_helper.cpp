/*
 * Applies the rules to the one shared record behind Pet(), with numbers from the pet tables. Petal
 * purchases pass through BuyWithPetals and rewards through Grant, which fix the order of the
 * writes. A finished walk goes through the day's roll and the task check to PassGame, whose save
 * covers the whole walk. The task's counters belong to the day last rolled, so RollDailyTask has
 * to run before they are raised or judged.
 */
#include "pets/pet_data_helper.h"

#include "core/config_data.h"
#include "core/first_row.h"
#include "core/game_manage.h"
#include "core/rules/daily.h"

namespace sixkeys {
namespace {

// A lower ID means that no task is set; 0 is what a new day starts with.
constexpr int kFirstTaskId = 1000;

// What is bought is written before the purse, as with every purchase: a game killed between the two writes
// has then given it for nothing, not taken the petals for nothing.
bool BuyWithPetals(int price, const std::function<void()>& buy) {
  // Read before `buy` runs, and the new purse is worked out from it: 100 petals and a price of 30
  // leave 70. So `buy` must not change the purse itself.
  const int petals = Game().EncryptedData().PetalNum;
  if (petals < price) return false;
  buy();
  PetDataHelper::SaveToLocal();
  Game().UpdatePetalNum(petals - price);
  return true;
}

int DrawTask() {
  const List<int>& ids = PetDataHelper::CurrentPetLevelConfig().MissionList;
  // With 0 the day stays without a task, and the next roll tries again.
  return ids.empty() ? 0 : PickOne(ids);
}

// The record of what was given goes first: a game killed before the purse is written has then lost a grant,
// not kept it to be claimed again. It is written again after, since dog food is granted only in memory.
void Grant(const List<NewItemSilhouette>& rewards) {
  PetDataHelper::SaveToLocal();
  ClaimRewardHelper::ClaimRewards({}, rewards);
  PetDataHelper::SaveToLocal();
}

// `item` still has its opening brace but not the closing one, as in "{0:pet", so it is matched by
// its ending.
std::string FilledItem(std::string_view item, std::string_view argument) {
  if (item.ends_with(":pet")) return Pet().dogNickName;
  if (item.ends_with(":master")) return RowOfType(ThePetTables().partners, Pet().Partner()).Name;
  return std::string(argument);
}

}  // namespace

void PetDataHelper::SaveToLocal() { Game().SavePetData(); }

// --- Levels

// A level past either end of the table, as an edited record may hold, walks and is set tasks as the nearest.
const PetLevel::PetLevelConfig& PetDataHelper::CurrentPetLevelConfig() {
  const List<PetLevel::PetLevelConfig>& levels = ThePetTables().levels;
  // An empty table has no lowest or highest row, so it must be dealt with before minmax.
  if (levels.empty()) return ThePetTables().GetPetLevelConfigByLevel(Pet().level);
  const auto [lowest, highest] = std::ranges::minmax(levels, {}, &PetLevel::PetLevelConfig::Level);
  // With levels 1 to 10, a recorded 12 is read as 10 and a 0 as 1. The record keeps its own
  // number.
  return ThePetTables().GetPetLevelConfigByLevel(std::clamp(Pet().level, lowest.Level, highest.Level));
}

void PetDataHelper::AddExp(int addition, bool syncData) {
  AddToCount(Pet().exp, addition);
  const auto reached = [](const auto& row) { return row.Exp <= Pet().exp && row.Level > Pet().level; };
  // If level 3 needs 300 and level 4 needs 800, a dog at level 2 with 900 becomes 3 now and 4 at
  // the next call.
  if (std::ranges::any_of(ThePetTables().levels, reached)) ++Pet().level;
  if (syncData) SaveToLocal();
}

float PetDataHelper::LevelProgress(int level) {
  if (level != Pet().level) return level < Pet().level ? 1 : 0;
  const int from = CurrentPetLevelConfig().Exp, to = ThePetTables().GetPetLevelConfigByLevel(level + 1).Exp;
  // Between rows at 100 and 300, an exp of 150 gives 0.25. Where the next row asks for no more
  // than this one, the result is 0 and nothing is divided by zero.
  return to > from ? Clamp01(1.f * (Pet().exp - from) / (to - from)) : 0;
}

bool PetDataHelper::ClaimLevelReward(int level) {
  // The claim is marked before anything is paid, so a repeated call ends here and the first save
  // in Grant already holds the mark.
  if (!AddOnce(Pet().listClaimedId, level)) return false;
  Grant(ThePetTables().GetPetLevelConfigByLevel(level).Reward);
  return true;
}

void PetDataHelper::PassGame() {
  AddToCount(Pet().totalDistance, CurrentPetLevelConfig().GameDistance);
  // The addition is read before AddExp can raise the level, so a walk earns by the level it was
  // walked at. This save also stores the distance.
  AddExp(CurrentPetLevelConfig().GameExpAddition, true);
}

void PetDataHelper::FinishWalk(bool exhausted, int distanceValue) {
  // Rolling later would clear the exhausted walk counted on the next line.
  RollDailyTask();
  if (exhausted) ++Pet().dailyAttrReduceCount;
  JudgeTaskComplete(distanceValue);
  PassGame();
}

// --- Purchases and maps

bool PetDataHelper::PurchaseDogFood(int dogFood, int costPetal) {
  return BuyWithPetals(costPetal, [dogFood] { AddToCount(Pet().dogFood, dogFood); });
}

bool PetDataHelper::PetUnlockMapByPetal(int mapID, int needPetal) {
  return BuyWithPetals(needPetal, [mapID] { AddOnce(Pet().unlockMapList, mapID); });
}

bool PetDataHelper::FindPetByPetal(int needPetal) {
  return BuyWithPetals(needPetal, [] { Pet().dogNormalState = true; });
}

void PetDataHelper::UnlockEarnedMaps() {
  for (const PetGameMapInfo& map : ThePetTables().maps) {
    const auto [kind, chapter] = map.condition();
    // A chapter map with a Value of 5 opens once comChapter is 5 or more. Maps for petals are left
    // to PetUnlockMapByPetal.
    if (map.UnlockDefault || (kind == PetGameMapInfo::kChapter && Game().ArchiveData.comChapter >= chapter))
      AddOnce(Pet().unlockMapList, map.ID);
  }
}

const PetGameMapInfo& PetDataHelper::GetPetGameMap() {
  return RowWithId(ThePetTables().maps, selectPetGameMapId);
}

// --- The daily task

void PetDataHelper::RollDailyTask() {
  PetServerData& pet = Pet();
  const std::string today = ConfigData::GetCurTime();
  if (IsNewDay(pet.dailyTaskTime, today)) {
    pet.dailyTaskTime = today;
    pet.dailyTaskID = pet.dailyShareCount = pet.dailyAttrReduceCount = 0;
    pet.dailyTaskIsComplete = false;
  }
  // A task that this version lacks, as a record from another may hold, would show nothing all day.
  if (pet.dailyTaskID >= kFirstTaskId && PetTodayTaskInfo().ID != 0) return;
  // A task replaced within the day leaves dailyTaskIsComplete as it was, so a day already paid
  // does not pay again.
  pet.dailyTaskID = DrawTask();
  SaveToLocal();
}

const PetMissionInfo& PetDataHelper::PetTodayTaskInfo() {
  return RowWithId(ThePetTables().tasks, Pet().dailyTaskID);
}

// The first two kinds are met on reaching Value, the third only below it: with a Value of 2, one
// exhausted walk passes and two do not.
bool PetDataHelper::IsTaskFulfilled(int distanceValue) {
  const PetMissionInfo& task = PetTodayTaskInfo();
  return (task.Type == PetMissionInfo::kWalkSoFar && task.Value <= distanceValue) ||
         (task.Type == PetMissionInfo::kShareSoOften && task.Value <= Pet().dailyShareCount) ||
         (task.Type == PetMissionInfo::kFewerExhaustedWalks && Pet().dailyAttrReduceCount < task.Value);
}

void PetDataHelper::JudgeTaskComplete(int distanceValue) {
  // Nothing is marked here. The task stays open until PayDailyTask, so a later check can bring the
  // pop-up up again.
  if (!Pet().dailyTaskIsComplete && IsTaskFulfilled(distanceValue))
    Game().ShowPetPopupUI(PetPopupType::ReceiveAward, 1);
}

void PetDataHelper::PayDailyTask() {
  // The exchange sets the flag and tests its old value in one step, so a second call grants
  // nothing.
  if (!std::exchange(Pet().dailyTaskIsComplete, true)) Grant(PetTodayTaskInfo().Reward);
}

void PetDataHelper::CountShare() {
  RollDailyTask();
  ++Pet().dailyShareCount;
  SaveToLocal();
}

// --- Pictures and texts

void PetDataHelper::LoadImageIcon(const Ref<Image>& image, const std::string& name) {
  if (name.empty()) return;
  image->picture = Picture::Named(name);
  image->SetNativeSize();
}

void PetDataHelper::SetPetHeadIcon(const Ref<Image>& image) {
  LoadImageIcon(image, RowOfType(CurrentPetLevelConfig().HeadIcon, Pet().Breed()).Icon);
}

void PetDataHelper::SetPetLeftHallHeadIcon(const Ref<Image>& image) {
  LoadImageIcon(image, RowOfType(CurrentPetLevelConfig().HallInfoIcon, Pet().Breed()).Icon);
}

PetLeaveHomeMsgInfo PetDataHelper::GetPetLeaveHomeMsg(int attrType) {
  // A copy, because the erasing below would otherwise empty the table itself.
  List<PetLeaveHomeMsgInfo> notes = ThePetTables().notes;
  std::erase_if(notes, [attrType](const auto& note) { return note.AttrType != attrType; });
  return notes.empty() ? PetLeaveHomeMsgInfo() : PickOne(notes);
}

std::string PetDataHelper::StringFormatProvider(std::string_view text, std::string_view argument) {
  std::string filled;
  while (!text.empty()) {
    // Doubled braces are tested before items. For a dog named Rex, "{{{0:pet}}}" gives "{", then
    // "Rex", then "}".
    const bool doubled = text.starts_with("{{") || text.starts_with("}}");
    const size_t end = !doubled && text.starts_with('{') ? text.find('}') : text.npos;
    // Also taken by an opening brace that is never closed, which is copied as plain text.
    if (end == text.npos) {
      filled += text.front();
      text.remove_prefix(doubled ? 2 : 1);
    } else {
      filled += FilledItem(text.substr(0, end), argument);
      text.remove_prefix(end + 1);
    }
  }
  return filled;
}

// --- Stories

StoryCards PetDataHelper::PetStorys(PetStory::OwnerType ownerType, PetStory::EventType eventType,
                                    int eventGroup) {
  StoryCards cards;
  for (const auto& card : ThePetTables().stories)
    if (card.OwnerType == ownerType && card.EventGroup == eventGroup &&
        (ownerType != PetStory::OwnerType::Pet || card.EventType == eventType))
      cards.push_back(card);
  if (cards.empty()) LogError("config count < 0");
  return cards;
}

StoryCards PetDataHelper::DrawStory(PetStory::OwnerType ownerType, PetStory::EventType petType) {
  // Each group is listed once, however many cards it has, so a long story is drawn no more often
  // than a short one.
  List<int> groups;
  for (const auto& card : ThePetTables().stories)
    if (card.OwnerType == ownerType && (ownerType == PetStory::OwnerType::Owner || card.EventType == petType))
      AddOnce(groups, card.EventGroup);
  if (!groups.empty()) return PetStorys(ownerType, petType, PickOne(groups));
  LogError("宠物剧情配置错误");
  return {};
}

}  // namespace sixkeys
