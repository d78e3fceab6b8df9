/*
 * Checks two rules of the home page: whether it looks like day or night, and what an advertisement
 * activity adds to the counts.
 */
#include <gmock/gmock.h>

#include "core/game_data_controller.h"
#include "core/game_manage.h"
#include "home/home_page/house_ui.h"

namespace sixkeys {
namespace {

// Night runs from 22:00 until 6:00. A switch at 23:00 leaves no answer for three hours, up to
// 1:59, and text that is not a date is ignored.
TEST(HomePage, TheClockDecidesTheLookUnlessItWasSwitchedLately) {
  const struct {
    DateTime now;
    std::string switched_at;
    std::optional<bool> night;
  } cases[] = {
      {{2030, 3, 5, 21, 59}, "", false},
      {{2030, 3, 5, 22, 0}, "", true},
      {{2030, 3, 6, 5, 59}, "", true},
      {{2030, 3, 6, 6, 0}, "", false},
      {{2030, 3, 6, 1, 59}, "2030/03/05 23:00:00", {}},
      {{2030, 3, 6, 2, 0}, "2030/03/05 23:00:00", true},
      {{2030, 3, 5, 23, 0}, "5. März, 23 Uhr", true},
  };
  for (const auto& [now, switched_at, night] : cases)
    EXPECT_EQ(NightByTheClock(now, switched_at), night) << now.Format("HH:mm ") << switched_at;
}

TEST(HomePage, AnAdvertisementActivityCountsWhenItOpensAndPaysWhenCompleted) {
  World world;
  LoadSceneNow(kMainScene);
  world.Step();
  Game().EnterHouseUI();
  const struct {
    int id;
    std::string result;
    int reward, uses, petals;
  } visits[] = {{2, "done", 3, 0, 0}, {1, "", 3, 1, 0}, {1, "done", 3, 2, 3}, {1, "done", 0, 3, 7}};
  // The counts add up over the visits: either result of activity 1 is a use, but only "done" pays,
  // and a reward set to 0 pays 4, from 3 to 7.
  for (const auto& [id, result, reward, uses, petals] : visits) {
    GameDataController::AuditSettingsInfo.TuiaADRewardPetalNum = reward;
    HouseUI::Instance->TuiAADCallback(id, result);
    EXPECT_EQ(Game().ArchiveData.UseTuiANum, uses);
    EXPECT_EQ(Game().EncryptedData().PetalNum, petals);
  }
  // The settings are static and would reach later tests.
  GameDataController::AuditSettingsInfo = {};
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace sixkeys
