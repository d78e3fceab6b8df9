/*
 * Checks story helpers and the affection gate against a world and a disabled manager, with no
 * scene loaded. GoogleTest constructs the fixture anew for each test, and the first test writes
 * its values straight into the records behind Game() before querying them.
 */
#include <gmock/gmock.h>

#include "core/game_manage.h"
#include "story/screens/affection_gate.h"
#include "story/tools/game_tools.h"

namespace sixkeys {
namespace {

using testing::ElementsAre;

// A game manager that holds records, but never starts.
class StoryRecords : public testing::Test {
 protected:
  StoryRecords() {
    InstantiateYaml("GameManage: {enabled: false}");
    SysDefine::InitAllLevelUnlock();
  }

  // Members are constructed before the constructor's body runs, so the world exists by the time
  // the manager is instantiated.
  World world_;
};

TEST_F(StoryRecords, QueriesLookAtOneLeadAtATime) {
  EXPECT_EQ(GameTools::GetMoveTheBoy(), 1);
  Game().ArchiveData.CardiacData = {{1, 30}, {2, 50}, {3, 50}};
  Game().EncryptedData().CanUseCardiacValue = 40;
  // Entries 2 and 3 tie at 50, and the lower key wins.
  EXPECT_EQ(GameTools::GetMoveTheBoy(), 2);
  EXPECT_THAT(GameTools::IsReachTheStandardTherr(50), ElementsAre(2, 3));
  EXPECT_FALSE(GameTools::IsReachTheStandard(51));
  // The usable 40 is added to the best single entry: 50 + 40 = 90 passes and 91 fails, though all
  // the entries together hold 130.
  EXPECT_TRUE(GameTools::IsReachTheStandardTwo(90));
  EXPECT_FALSE(GameTools::IsReachTheStandardTwo(91));
}

// No shipped chapter has this kind of gate, so no walkthrough reaches it.
TEST_F(StoryRecords, AnotherChaptersGateAsksBeforeItLetsThePlayerIn) {
  for (const auto& [chapter, enters] : {std::pair(12, true), {77, false}}) {
    HeartbeatPopover gate;
    const Ref<Node> root = InstantiateYaml("{use: Homepage/parts/AffectionGate, active: false}");
    // The name is the same in both rounds, so only the number can change the outcome.
    gate.Initial(root, "Chapter12", chapter);
    ASSERT_TRUE(root->Find("One")->active());
    EXPECT_THAT(root->Find<Text>("One/ShowText")->text(), testing::StartsWith("心动值需达到"));
    root->Find<Button>("One/Button")->on_click();
    EXPECT_EQ(root->active(), !enters);
    EXPECT_EQ(root->Find("Therr")->active(), !enters);
    DestroyNow(root);
  }
}

TEST_F(StoryRecords, FlagsAreKeptAndAMissingTemplateIsNoError) {
  EXPECT_FALSE(GameTools::GetChapter36IsHaveSeen());
  GameTools::SetChapter36IsHaveSeen();
  EXPECT_TRUE(GameTools::GetChapter36IsHaveSeen());

  EXPECT_FALSE(GameTools::ResourcesLoadObj("No/Such"));
  const Ref<Node> tip = Instantiate(GameTools::ResourcesLoadObj("Homepage/ChapterList/LockedTip"));
  ToolExtensions::DestoryAllChildren(tip);
  EXPECT_EQ(tip->child_count(), 0);
  // Covers the failed lookup above as well.
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace sixkeys
