/*
 * Checks how a pet's progress, purchases, daily tasks and story cards behave at their limits, and
 * whether a grant or purchase interrupted in mid-write leaves fair records. The tests set up
 * shared state through Pet(), Game() and ThePetTables(), call PetDataHelper, then compare the
 * state in memory with the record read back from disk. The two tests of interrupted writes let the
 * setup's writes finish before faults begin, and lift the faults before reading. The story check
 * at the end needs no fixture, since it judges only the cards handed to it.
 */
#include <gmock/gmock.h>

#include "core/game_manage.h"
#include "core/saves/save_file.h"
#include "engine/engine.h"
#include "pets/pet_data_helper.h"

namespace sixkeys {
namespace {

using PetStory::OwnerType;

class PetRules : public testing::Test {
 protected:
  PetRules() {
    InstantiateYaml("{/Data: {GameData_Def: {}}, /Game: {GameManage: {enabled: false}}}");
    Pet() = {.partnerId = CardiacValueCharacterType::CardiacValue_DaBai, .dogNickName = "狗狗"};
  }
  // An error left untaken fails the test, so a test that provokes errors on purpose must call
  // TakeErrors itself first.
  void TearDown() override { EXPECT_THAT(TakeErrors(), testing::IsEmpty()); }

  // Reads the pet's record back from its file, so an expectation on it proves that the change was
  // written, not merely made in Pet().
  static PetServerData Saved() {
    return LoadRecord<PetServerData>(GameDataController::GetSaveDataPath("PetData.Json", true)).value();
  }

  World world_;
};

// Half of the 30 that level 2 asks for shows as 0.5. Each later gain of 100 exceeds what any row
// asks, yet lifts the pet by one level only: 2, then 3, then still 3.
TEST_F(PetRules, ExperienceRaisesOneLevelAtATimeAndStopsAtTheLast) {
  ThePetTables().levels = {{.Level = 1}, {.Level = 2, .Exp = 30}, {.Level = 3, .Exp = 60}};
  PetDataHelper::AddExp(15, false);
  EXPECT_EQ(PetDataHelper::LevelProgress(1), 0.5f);
  for (const int level : {2, 3, 3}) {
    PetDataHelper::AddExp(100, true);
    EXPECT_EQ(Saved().level, level);
  }
  EXPECT_EQ(PetDataHelper::LevelProgress(2), 1);
  // Level 3 is the last row, so there is no next level to measure progress towards.
  EXPECT_EQ(PetDataHelper::LevelProgress(3), 0);
}

// Levels above the table take its last row and levels below take its first. The largest int is
// among them because adding one to it would overflow.
TEST_F(PetRules, ALevelPastTheTableWalksAsTheNearest) {
  ThePetTables().levels = {{.Level = 1, .GameDistance = 30}, {.Level = 2, .GameDistance = 40}};
  for (const auto& [level, distance] : {std::pair{2147483647, 40}, {3, 40}, {0, 30}, {-7, 30}}) {
    Pet().level = level;
    EXPECT_EQ(PetDataHelper::CurrentPetLevelConfig().GameDistance, distance) << level;
  }
}

TEST_F(PetRules, ALevelPaysOnceAndItsFoodIsSaved) {
  EXPECT_TRUE(PetDataHelper::ClaimLevelReward(1));
  EXPECT_EQ(Saved().dogFood, 3);
  EXPECT_FALSE(PetDataHelper::ClaimLevelReward(1));
  EXPECT_EQ(Pet().dogFood, 3);
}

// As a kill would, every write from step N on fails, for every N: the purse may then lack the grant, but
// never holds it while the record still owes it.
TEST_F(PetRules, AGrantCutShortIsNeverPaidTwice) {
  ThePetTables().tasks = {{.ID = 1, .Reward = {{.Type = NewItemType::Petal, .Num = 8}}}};
  ThePetTables().levels = {{.Level = 1, .Reward = {{.Type = NewItemType::Petal, .Num = 8}}}};
  // The lambda drops ClaimLevelReward's result so that both grants have the same function type,
  // which the braced list requires.
  for (const auto& grant : {std::function(PetDataHelper::PayDailyTask),
                            std::function([] { PetDataHelper::ClaimLevelReward(1); })}) {
    // Each file operation lowers countdown, and one that finds it at zero or below fails. With
    // three operations, steps 0 to 2 each hit a fault and leave countdown negative; step 3 ends at
    // 0, so nothing failed and the loop stops after that whole run.
    for (int step = 0, countdown = -1; countdown < 0; ++step) {
      Pet().dailyTaskID = 1;
      Pet().dailyTaskIsComplete = false;
      Pet().listClaimedId.clear();
      Game().UpdatePetalNum(0);
      PetDataHelper::SaveToLocal();
      FinishWrites();
      countdown = step;
      {
        const FileFaults faults([&](FileOperation, const std::string&) { return countdown-- <= 0; });
        grant();
        // Pending writes must finish while the faults are still in force, or they would escape
        // them.
        FinishWrites();
      }
      TakeErrors();
      const bool paid =
          LoadRecord<EncryptedData>(GameDataController::GetSaveDataPath("EnctyptedData.Json", true))
              ->PetalNum > 0;
      const PetServerData saved = Saved();
      // Either mark will do, since a task and a level record their payment in different fields.
      EXPECT_TRUE(saved.dailyTaskIsComplete || !saved.listClaimedId.empty() || !paid) << "step " << step;
    }
    // The last pass met no fault, so the grant must have arrived in full.
    EXPECT_EQ(Game().EncryptedData().PetalNum, 8);
  }
}

// Killed at any step of a purchase's writes, as above, the game has not taken the petals and kept back what
// they bought.
TEST_F(PetRules, APurchaseCutShortNeverTakesPetalsForNothing) {
  struct Case {
    std::function<void()> buy;
    std::function<bool(const PetServerData&)> bought;
  };
  for (const Case& purchase :
       {Case{[] { PetDataHelper::PurchaseDogFood(3, 30); }, [](const auto& pet) { return pet.dogFood == 3; }},
        Case{[] { PetDataHelper::PetUnlockMapByPetal(1001, 30); },
             [](const auto& pet) { return !pet.unlockMapList.empty(); }},
        Case{[] { PetDataHelper::FindPetByPetal(30); },
             [](const auto& pet) { return pet.dogNormalState; }}}) {
    for (int step = 0, countdown = -1; countdown < 0; ++step) {
      Pet() = {};
      Game().UpdatePetalNum(30);
      PetDataHelper::SaveToLocal();
      FinishWrites();
      countdown = step;
      {
        const FileFaults faults([&](FileOperation, const std::string&) { return countdown-- <= 0; });
        purchase.buy();
        FinishWrites();
      }
      TakeErrors();
      const bool charged =
          LoadRecord<EncryptedData>(GameDataController::GetSaveDataPath("EnctyptedData.Json", true))
              ->PetalNum < 30;
      // The reverse of the rule for grants: here the goods may be saved without the charge, but
      // not the charge without the goods.
      EXPECT_TRUE(purchase.bought(Saved()) || !charged) << "step " << step;
    }
    EXPECT_EQ(Game().EncryptedData().PetalNum, 0);
    EXPECT_TRUE(purchase.bought(Saved()));
  }
}

// The calls are joined by ||, which goes on only after a false, so all three refusals are tried. A
// price equal to the purse, 29 of 29, is still accepted.
TEST_F(PetRules, OnePetalShortBuysNothing) {
  Game().UpdatePetalNum(29);
  EXPECT_FALSE(PetDataHelper::PurchaseDogFood(3, 30) || PetDataHelper::PetUnlockMapByPetal(1001, 30) ||
               PetDataHelper::FindPetByPetal(30));
  EXPECT_TRUE(PetDataHelper::PurchaseDogFood(3, 29));
  EXPECT_EQ(Game().EncryptedData().PetalNum, 0);
  EXPECT_EQ(Saved().dogFood, 3);
  EXPECT_FALSE(Saved().dogNormalState);
}

// Each count starts one below the limit, so adding 3 food or 10 experience would pass it; the sum
// is cut to the limit and the purchase still succeeds.
TEST_F(PetRules, FoodExperienceAndDistanceStopAtTheLimitOfACount) {
  Game().UpdatePetalNum(10);
  Pet().dogFood = Pet().exp = kMostOfACount - 1;
  EXPECT_TRUE(PetDataHelper::PurchaseDogFood(3, 3));
  PetDataHelper::AddExp(10, true);
  EXPECT_EQ(Saved().dogFood, kMostOfACount);
  EXPECT_EQ(Saved().exp, kMostOfACount);
  // A walk adds its distance, which the hall shows.
  Pet().totalDistance = kMostOfACount - 1;
  PetDataHelper::PassGame();
  EXPECT_EQ(Saved().totalDistance, kMostOfACount);
}

// Types 1 and 2 are met on reaching the value: 30 walked meets 30 but not 31, and 2 shares meet 2
// but not 3. Type 3 needs a count below its value, so 1 passes under 2 but not under 1. Type 4 is
// not fulfilled.
TEST_F(PetRules, EachKindOfTaskIsJudgedAtItsLimit) {
  struct Case {
    int type, value;
    bool fulfilled;
  };
  Pet().dailyTaskID = 1000;
  Pet().dailyShareCount = 2;
  Pet().dailyAttrReduceCount = 1;
  for (const Case one : {Case{1, 30, true},
                         {1, 31, false},
                         {2, 2, true},
                         {2, 3, false},
                         {3, 2, true},
                         {3, 1, false},
                         {4, 0, false}}) {
    ThePetTables().tasks = {{.ID = 1000, .Type = one.type, .Value = one.value}};
    EXPECT_EQ(PetDataHelper::IsTaskFulfilled(30), one.fulfilled) << one.type << " " << one.value;
  }
}

// A task done on one day is not set, and paid, again on the day before, nor once more when that day comes
// back.
TEST_F(PetRules, TheClockPutBackSetsNoNewTask) {
  ThePetTables().tasks = {{.ID = 1000, .Reward = {{.Type = NewItemType::Petal, .Num = 8}}}};
  ThePetTables().levels = {{.Level = 1, .MissionList = {1000}}};
  const struct {
    DateTime now;
    const char* day;
    bool complete;
  } days[] = {{{2030, 3, 6, 9}, "20300306", false},
              {{2030, 3, 5, 23, 59}, "20300306", true},
              {{2030, 3, 6, 0, 1}, "20300306", true},
              {{2030, 3, 7}, "20300307", false}};
  for (const auto& [now, day, complete] : days) {
    SCOPED_TRACE(now.Format("yyyy-MM-dd HH:mm"));
    SetNow(now);
    PetDataHelper::RollDailyTask();
    EXPECT_EQ(Saved().dailyTaskTime, day);
    EXPECT_EQ(Pet().dailyTaskIsComplete, complete);
    // Called on every pass, but only the first 6 March and 7 March have an unpaid task, hence 8 +
    // 8 = 16 petals below.
    PetDataHelper::PayDailyTask();
  }
  EXPECT_EQ(Game().EncryptedData().PetalNum, 16);
}

// A task that this version lacks, as a record from another may hold, is drawn again on its day, which keeps
// its counts and whether it was paid.
TEST_F(PetRules, ATaskThatIsNotInTheTableIsDrawnAgain) {
  ThePetTables().tasks = {{.ID = 1000, .Describe = "走{0}米"}};
  ThePetTables().levels = {{.Level = 1, .MissionList = {1000}}};
  SetNow({2030, 3, 6});
  for (const bool complete : {false, true}) {
    // The table has no row 5000, and 1000 is the level's only mission, so the draw has one
    // possible outcome.
    Pet() = {.dailyTaskTime = "20300306",
             .dailyTaskID = 5000,
             .dailyTaskIsComplete = complete,
             .dailyShareCount = 2};
    PetDataHelper::RollDailyTask();
    ASSERT_EQ(Pet().dailyTaskID, 1000) << complete;
    EXPECT_EQ(Saved().dailyTaskID, 1000);
    EXPECT_EQ(Saved().dailyTaskIsComplete, complete);
    EXPECT_EQ(Saved().dailyShareCount, 2);
  }
}

// Doubled braces come out single, and a brace left open at the end stays as it is.
TEST_F(PetRules, TextsNameTheDogAndItsPartner) {
  EXPECT_EQ(PetDataHelper::StringFormatProvider("{0:pet}和{0:master}走了{0}米{{}}{", "30"),
            "狗狗和大白走了30米{}{");
}

TEST_F(PetRules, AnEventWithNoStoryDrawsNone) {
  EXPECT_TRUE(PetDataHelper::DrawStory(OwnerType::Pet, PetStory::EventType::None).empty());
  EXPECT_FALSE(PetDataHelper::DrawStory(OwnerType::Owner, PetStory::EventType::Hotel).empty());
}

TEST(PetStoryCheck, FindsEveryBrokenLink) {
  const PetStory::PetStoryConfig first{.ID = 1, .LeftResultId = 2, .RightResultId = 2};
  EXPECT_TRUE(PetStoryConfigCheck::Execute({first, {.ID = 2}}));
  // In turn: the linked card 2 is absent, links to itself, links back to card 1, or differs from
  // the first card in owner, event or group.
  const StoryCards broken{{.ID = 3},
                          {.ID = 2, .LeftResultId = 2},
                          {.ID = 2, .RightResultId = 1},
                          {.ID = 2, .OwnerType = OwnerType::Npc},
                          {.ID = 2, .EventType = PetStory::EventType::Hotel},
                          {.ID = 2, .EventGroup = 1}};
  for (const auto& second : broken)
    EXPECT_FALSE(PetStoryConfigCheck::Execute({first, second})) << ToJson(second);
}

}  // namespace
}  // namespace sixkeys
