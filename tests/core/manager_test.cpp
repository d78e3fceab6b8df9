#include "core/audio.h"
#include "core/config_data.h"
#include "core/game_test.h"
#include "core/screens/canvas_setup.h"
#include "core/screens/interface_controller.h"
#include "core/tables.h"
#include "engine/audio/audio_source.h"

namespace sixkeys {
namespace {

using enum NewItemType;
using testing::ElementsAre;

// Starts past the launch with chapter 12 finished, so 13 is the one chapter that can be completed
// next, and feed tiers that ask for more than 12 are out of reach.
class Manager : public GameTest {
 protected:
  void SetUp() override { EnterAfterChapter(12); }

  // An action that notes the petals in the file at the moment it runs.
  Action NotePetals() {
    // Reads the file and not the purse in memory: a completion that ran before its write had
    // landed would note the older number.
    return Unowned([this] { noted_.push_back(Saved("EnctyptedData.Json")["PetalNum"].AsInteger()); });
  }
  template <class T>
  Callback<T> Note() {
    // A bool answer lands in the list of ints as 0 or 1, which still compares equal to false or
    // true.
    return Unowned([this](T answer) { noted_.push_back(answer); });
  }
  // One entry for each audio source the manager still holds, so the length of the list also counts
  // the live sources.
  static List<float> Volumes() {
    List<float> volumes;
    for (const auto& source : AudioManager::Instance->GetAll<AudioSource>())
      volumes.push_back(source->volume);
    return volumes;
  }

  List<int> noted_;
};

TEST_F(Manager, EachGrantCompletesOnceAfterItsWrites) {
  // The running total is the proof: the skin brings no petals (0), chapter 1 pays 20, its repeat
  // and the unknown chapter 77 pay nothing but still complete, the package brings 5, the physical
  // prize nothing, and 3 petals taken twice bring 6, which makes 31.
  Game().ReceiveItemData(NotePetals(), {7001, CardiacBoySkin, 1}, 1);
  Game().CompleteLevelReceiveItems(NotePetals(), 1, true);
  Game().CompleteLevelReceiveItems(NotePetals(), 1, true);
  Game().CompleteLevelReceiveItems(NotePetals(), 77, false);
  Game().ReceiveItemData(NotePetals(), {6001, ItemPackage, 1}, 1);
  Game().ReceiveItemData(NotePetals(), {1, RealThing, 1}, 1);
  Game().ReceiveItemData(NotePetals(), {2, Petal, 3}, 2);
  EXPECT_THAT(noted_, ElementsAre(0, 20, 20, 20, 25, 25, 31));
  EXPECT_EQ(Saved("GameArchive.json")["CanUseCardiacValue"], 10);
  EXPECT_THAT(StandIn::events.back(), testing::StartsWith("DrawForPetals_DoubleAcquisition="));
}

TEST_F(Manager, OnlyTheNextChapterCanBeCompleted) {
  // 12 is already finished and 14 would skip one; 13 succeeds once, and its repeat is refused
  // because it is then the finished chapter.
  for (const int chapter : {12, 14, 13, 13}) noted_.push_back(Game().CompleteLevel({}, chapter));
  EXPECT_THAT(noted_, ElementsAre(false, false, true, false));
  EXPECT_EQ(Saved("GameArchive.json")["comChapter"], 13);
}

TEST_F(Manager, AFeedUnlockAnswersOnceAndChargesOnlyForATier) {
  constexpr auto kOwner = CharacterType::Character_muzi;
  // Each tier holds the feed it opens up to, the chapter it asks for and its price in petals.
  GameData_Def::Instance->_friendCircleUnlockInfos = {{kOwner, {{3, 5, 10}, {6, 10, 20}, {9, 13, 1}}}};
  Game().UpdatePetalNum(25);
  // The first call pays 10 of the 25 petals. The second is refused, as the 15 left do not cover
  // 20. The third opens the same tier through a video and charges nothing. The last is refused
  // although it costs 1 petal, because its tier asks for chapter 13.
  Game().UnlockFriendCircle(kOwner, Note<bool>(), {}, 1);
  Game().UnlockFriendCircle(kOwner, Note<bool>(), {}, 1);
  Game().UnlockFriendCircle(kOwner, Note<bool>(), {}, 2);
  StandIn::end_video(true);
  Game().UnlockFriendCircle(kOwner, Note<bool>(), {}, 1);
  EXPECT_THAT(noted_, ElementsAre(true, false, true, false));
  EXPECT_EQ(Saved("EnctyptedData.Json")["PetalNum"], 15);
  EXPECT_EQ(Saved("GameArchive.json")["FriendCircleUnlockData"]["Character_muzi"], 6);
}

TEST_F(Manager, TheWheelLastsADayAndIsRefusedWhenThereIsNone) {
  const List<NewItemSilhouette> today = Game().GetLotteryNeedShowItems();
  EXPECT_EQ(today.count(), 8);
  // Reading the archive back from the disk shows that the wheel was saved when it was built, and
  // not just kept in memory.
  Game().LoadArchiveData();
  EXPECT_EQ(Game().GetLotteryNeedShowItems(), today);
  SetNow({2030, 3, 6});
  EXPECT_NE(Game().GetLotteryNeedShowItems(), today);

  Game().UpdatePetalNum(31);
  Game().StartLottery(2, Note<int>());
  Game().RefreshTheTurntable(
      Unowned([this](List<NewItemSilhouette> prizes) { noted_.push_back(prizes.count()); }), {});
  StandIn::end_video(false);
  // With no wheel in the table, the draw that follows answers -1, which cannot be taken for a
  // cell.
  GameData_Def::Instance->_turntableInfos.clear();
  Game().StartLottery(2, Note<int>());
  EXPECT_THAT(noted_, ElementsAre(testing::Ge(0), 8, 0, -1));
  EXPECT_EQ(Saved("EnctyptedData.Json")["PetalNum"], 20);
}

// The screen has a place for each of the table's cells: a kept wheel of another size is built again.
TEST_F(Manager, AKeptWheelOfAnotherSizeIsBuiltAgain) {
  const List<NewItemSilhouette> today = Game().GetLotteryNeedShowItems();
  // One size above the table's count and one below it, since either would leave the screen's
  // places and the cells out of step.
  for (const int cells : {10, 3}) {
    Game().ArchiveData.LotteryItems.resize(cells, Game().ArchiveData.LotteryItems.front());
    Game().GameSaveArchiveData();
    Game().LoadArchiveData();
    EXPECT_EQ(Game().GetLotteryNeedShowItems().count(), today.count()) << cells;
    EXPECT_EQ(Saved("GameArchive.json")["LotteryItems"].items().size(), today.count()) << cells;
  }
  Game().ArchiveData.LotteryItems.resize(10, Game().ArchiveData.LotteryItems.front());
  // Drawn without asking for the wheel first, so StartLottery itself has to replace the 10 cells:
  // a draw over the old size could answer 8 or 9, for which the screen has no place.
  Game().StartLottery(1, Note<int>());
  EXPECT_THAT(noted_, ElementsAre(testing::AllOf(testing::Ge(0), testing::Lt(today.count()))));
  EXPECT_EQ(Game().ArchiveData.LotteryItems.count(), today.count());
}

// As a kill would, every write from step N on fails, for every N: a petal is never taken while the wheel on
// the disk is still yesterday's.
TEST_F(Manager, ANewWheelCutShortNeverTakesThePetalForNothing) {
  for (int step = 0, countdown = -1; countdown < 0; ++step) {
    // Two days for each step: the old wheel is built on the first and the refresh happens on the
    // second, so no step meets a wheel left by the step before.
    const DateTime day = DateTime{2030, 3, 5}.PlusDays(2 * step);
    SetNow(day);
    Game().GetLotteryNeedShowItems();
    Game().UpdatePetalNum(5);
    // Settles the setup before faults begin; otherwise its writes would be counted, and failed,
    // along with those of the refresh.
    FinishWrites();
    SetNow(day.PlusDays(1));
    countdown = step;
    {
      // Each file operation lowers the counter, and from the moment it stands at 0 they fail: step
      // 2 lets two through. A counter that is not below 0 afterwards means that nothing failed,
      // and that ends the loop.
      const FileFaults faults([&](FileOperation, const std::string&) { return countdown-- <= 0; });
      Game().RefreshTheTurntable(Unowned([](List<NewItemSilhouette>) {}), {});
      // Has to run while the faults are in force, as a write still waiting when they end would
      // succeed.
      FinishWrites();
    }
    StandIn::end_video(false);
    TakeErrors();
    const bool charged = Saved("EnctyptedData.Json")["PetalNum"] != 5;
    const bool rebuilt = Saved("GameArchive.json")["LastRefreshLotteryItems"] == ConfigData::GetCurTime();
    EXPECT_TRUE(rebuilt || !charged) << "step " << step;
  }
  // The last step ran without a fault, so the whole refresh went through and cost its one petal.
  EXPECT_EQ(Game().EncryptedData().PetalNum, 4);
  EXPECT_EQ(Saved("EnctyptedData.Json")["PetalNum"], 4);
}

// The card of a wheel read back from the archive shows the count of the table's cell.
TEST_F(Manager, AWheelPrizeIsOwedFromItsDrawUntilItIsCollectedOnce) {
  // A single cell makes the draw certain: the winner is cell 0, whatever the chance.
  GameData_Def::Instance->_turntableInfos.front().Items = {{{{0, Home, 2}}, 1}};
  Game().GetLotteryNeedShowItems();
  Game().StartLottery(1, Note<int>());
  // The debt must already be on the disk here, or a player who left before collecting would lose
  // the prize.
  Game().LoadArchiveData();
  ASSERT_EQ(Game().UnclaimedLotteryPrizes().count(), 1);
  const NewItemSilhouette owed = Game().UnclaimedLotteryPrizes().front();
  EXPECT_EQ(owed.Num, 1);
  EXPECT_EQ(Game().GetLotteryData().count(), 1);
  // The claim carries a count of 2 while the owed record says 1, so the debt has to be found
  // without comparing counts.
  Game().ReceiveLotteryPrize(Unowned([] {}), {owed.ID, Home, 2});
  Game().LoadArchiveData();
  EXPECT_TRUE(Game().UnclaimedLotteryPrizes().empty());
  EXPECT_THAT(noted_, ElementsAre(0));
}

// As a kill would, every write from step N on fails, for every N, in a draw for petals and the claim of its
// prize; the game then comes back and collects what it still owes. The prize is paid once at most: the draw,
// its count and the prize it owes are one write, made before the purse's.
TEST_F(Manager, ADrawCutShortIsNeverPaidTwice) {
  GameData_Def::Instance->_turntableInfos.front().Items = {{{{2, Petal, 7}}, 1}};
  const int price = GameData_Def::Instance->_turntableInfos.front().ConsumptionPetalNum;
  for (int step = 0, countdown = -1; countdown < 0; ++step) {
    // A new day for each step keeps the draws of earlier steps from using up this one's allowance.
    SetNow(DateTime{2030, 3, 5}.PlusDays(step));
    Game().ArchiveData.UnclaimedLotteryPrizes.clear();
    Game().GetLotteryNeedShowItems();
    Game().UpdatePetalNum(20);
    Game().GameSaveArchiveData();
    FinishWrites();
    countdown = step;
    {
      const FileFaults faults([&](FileOperation, const std::string&) { return countdown-- <= 0; });
      Game().StartLottery(2, Note<int>());
      // Walks a copy, because collecting a prize takes it off the list being read.
      for (const NewItemSilhouette& owed : List(Game().UnclaimedLotteryPrizes()))
        Game().ReceiveLotteryPrize(Unowned([] {}), owed);
      FinishWrites();
    }
    TakeErrors();
    // Throws away whatever lives only in memory, so that the second collection works from what a
    // restart would find.
    Game().LoadArchiveData();
    Game().LoadEncryptedData();
    for (const NewItemSilhouette& owed : List(Game().UnclaimedLotteryPrizes()))
      Game().ReceiveLotteryPrize(Unowned([] {}), owed);
    FinishWrites();
    // In order: nothing was saved; the prize was paid but the price was not taken; all went
    // through; the price was taken and the prize lost. A second payment would show as 14 petals
    // more than one of the bases.
    EXPECT_THAT(Saved("EnctyptedData.Json")["PetalNum"].AsInteger(),
                testing::AnyOf(20, 20 + 7, 20 - price + 7, 20 - price))
        << "step " << step;
  }
  EXPECT_EQ(Saved("EnctyptedData.Json")["PetalNum"], 20 - price + 7);
}

TEST_F(Manager, ASideStoryIsPaidForOnce) {
  Game().UpdatePetalNum(30);
  const Action refused = Unowned([this] { noted_.push_back(-1); });
  // 31 petals are more than the 30 held, so the refusal runs. The next call pays 10 and notes 20,
  // and the third is refused though 20 would cover it, because story 4 is already open.
  Game().UnlockFanWai(NotePetals(), refused, 4, Petal, 31, {});
  Game().UnlockFanWai(NotePetals(), refused, 4, Petal, 10, {});
  Game().UnlockFanWai(NotePetals(), refused, 4, Petal, 10, {});
  EXPECT_THAT(noted_, ElementsAre(-1, 20, -1));
}

TEST_F(Manager, AVideoMutesTheGameAndGivesTheSettingsBack) {
  Game().SaveMusicData(false);
  PlayBackground(EffectSoundType::GOUWU);
  EffectSoundManager::_EffectSoundManager->PlayOnlyMusic(EffectSoundType::GEDANV, 0.5f, true);
  Game().RequestToOpenAd(Note<bool>(), {}, ADSpaceType::ADSpace_Pet);
  EXPECT_THAT(Volumes(), ElementsAre(0, 0));
  EXPECT_TRUE(Spinner());
  StandIn::end_video(false);
  Pass(0.1f);
  // The music stays at 0 because the setting is off, while the effect gets back its own 0.5 and
  // not full volume.
  EXPECT_THAT(Volumes(), ElementsAre(0, 0.5f));
  EXPECT_THAT(noted_, ElementsAre(false));
  EXPECT_TRUE(FindNode("ADFailed(Clone)") && !Spinner());
  EXPECT_EQ(ScreenOrientation(), Orientation::LandscapeLeft);
  EXPECT_THAT(StandIn::events, ElementsAre("ClickOnAD=点击广告", "WatchADFailed=观看广告失败"));
}

TEST_F(Manager, OneTrackPlaysAtATimeAndFinishedEffectsGo) {
  PlayBackground(EffectSoundType::GOUWU);
  // The reference turns false once its source is destroyed, which is how the checks below tell a
  // kept track from one that was replaced.
  const Ref<AudioSource> first = AudioManager::Instance->Get<AudioSource>();
  PlayBackground(EffectSoundType::GOUWU);
  PlayEffect(EffectSoundType::PAIZHAO);
  PlayEffect(EffectSoundType::NO_NO);
  // Two sources for four calls: asking for the track that is already playing adds none, and NO_NO
  // has no sound of its own.
  EXPECT_EQ(Volumes().count(), 2);
  Pass(5);
  EXPECT_TRUE(first && Volumes().count() == 1);
  PlayBackground(EffectSoundType::HUIJIA);
  EXPECT_TRUE(!first && Volumes().count() == 1);
  StopBackground();
  EXPECT_EQ(Volumes().count(), 0);
}

// What lint reports: a member whose file is missing, and never the two that only steer the music.
TEST(Sounds, MembersWithoutAClipAreNamedButNoneAndNoNo) {
  // The predicate answers whether a member's file exists, so these two are the only ones it
  // reports as missing.
  const auto only_these_missing = [](const std::string& name) { return name != "HUIJIA" && name != "GOUWU"; };
  EXPECT_THAT(SoundsWithoutClips(only_these_missing), ElementsAre("GOUWU", "HUIJIA"));
  EXPECT_THAT(SoundsWithoutClips([](const std::string&) { return false; }),
              testing::AllOf(testing::Not(testing::Contains("None")),
                             testing::Not(testing::Contains("NO_NO")), testing::Contains("TIAOMANBEIJING")));
}

TEST_F(Manager, EventsCarryTheirDetail) {
  // The number goes on the end of the event's name and the text on the end of its description.
  // Number 4 has no event here and falls to the default one, which shows 0 and not the 4.
  Game().BuriedPointFunc(318, 2);
  Game().BuriedPointFunc(4);
  Game().BuriedPointFunc(902, "{20}");
  EXPECT_THAT(StandIn::events, ElementsAre("Unlock_CircleOfFriends2=解锁朋友圈", "default:0=默认打点：0",
                                           "EneterChapter=进入章节{20}"));
}

TEST_F(Manager, TheNetworkIsTestedFiveTimesOverAllOutages) {
  ScriptedDevice::Current().network = false;
  Game().NoNetworkOperation(NotePetals());
  Pass(0.5f);
  const Ref<Node> spinner = Spinner();
  Pass(2.5f);
  // One spinner waits through the tests; a new one would blink as it faded in.
  EXPECT_TRUE(spinner && Spinner() == spinner);
  ScriptedDevice::Current().network = true;
  Pass(2);
  EXPECT_TRUE(noted_.count() == 1 && !Spinner());

  ScriptedDevice::Current().network = false;
  Game().NoNetworkOperation(NotePetals());
  Pass(3.5f);
  EXPECT_TRUE(StandIn::shown.empty());
  Pass(1);
  EXPECT_THAT(StandIn::shown, ElementsAre("reconnect"));
  // Still one completion, the one from the first outage: giving up opens the dialog and leaves the
  // second action unrun.
  EXPECT_TRUE(noted_.count() == 1 && !Spinner());
}

TEST_F(Manager, ANewQuestionReplacesTheOldUnanswered) {
  InterfaceController::_instance->OpenConfirmTipsInterface("旧", NotePetals(), NotePetals());
  InterfaceController::_instance->OpenConfirmTipsInterface("新", NotePetals());
  Pass(0.5f);
  EXPECT_EQ(FindNode("bg/Tips")->Get<Text>()->text(), "新");
  FindNode("bg/Confirm")->Get<Button>()->on_click();
  // The count of 1 covers both questions: neither action of the replaced one ran, and the new one
  // ran once.
  EXPECT_TRUE(noted_.count() == 1 && !FindNode("bg/Tips"));
}

TEST(DeCode, ReplacesOnlyWholeEscapes) {
  EXPECT_EQ(GameManage::DeCode(R"(caf\u00e9 \n \u12 \ud83d\ude00)"), "café \\n \\u12 😀");
}

class Fitting : public GameTest, public testing::WithParamInterface<std::tuple<Vec2, float, float>> {};

TEST_P(Fitting, TheCanvasTurnsSidewaysAndComesBack) {
  const auto [screen, upright, sideways] = GetParam();
  // Comes before the launch, so that the start scene is fitted to this screen from its first
  // frame.
  SetScreenSize(screen);
  Launch();
  // A chapter's canvas, which stays upright while the home page's turns for the dog's hall.
  const Ref<Canvas> chapter = Instantiate(Template("kit/RootCanvas"))->Get<Canvas>();
  const Ref<CanvasScaler> scaler = Game().MainCanvas()->Get<CanvasScaler>();
  EXPECT_NEAR(Game().Cur_scaleFactor, upright, 1e-3);
  ScreenSwitchHorizontalVertical::Instance()->SwitchHorizontal_Start(scaler);
  Pass(0.1f);
  EXPECT_NEAR(scaler->Get<Canvas>()->scale_factor(), sideways, 1e-3);
  ScreenSwitchHorizontalVertical::Instance()->SwitchVertial_Start(scaler);
  Pass(0.1f);
  EXPECT_NEAR(Game().Cur_scaleFactor, upright, 1e-3);
  EXPECT_NEAR(chapter->scale_factor(), upright, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Screens, Fitting,
                         testing::Values(std::tuple(Vec2(1242, 2688), 1.f, 1.f),
                                         std::tuple(Vec2(1080, 1920), 0.8696f, 0.8696f),
                                         std::tuple(Vec2(1536, 2048), 0.9275f, 0.7619f),
                                         std::tuple(Vec2(1200, 1600), 0.7246f, 0.5952f),
                                         std::tuple(Vec2(1440, 3120), 1.1594f, 1.f)));

}  // namespace
}  // namespace sixkeys
