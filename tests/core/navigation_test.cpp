#include <set>

#include "core/audio.h"
#include "core/game_test.h"
#include "core/screens/canvas_setup.h"

namespace sixkeys {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Navigation : public GameTest {
 protected:
  // What has been shown since it was last asked, once any load is over.
  List<std::string> Shown() {
    Pass(3);
    return std::exchange(StandIn::shown, {});
  }
  void Pick(int chapter) {
    Game().isNeedReset = true;
    Game().NotifyOpen_Chapter(chapter, true);
  }
  static bool AtHome() { return Game()._HouseUI->active(); }
};

// The frame that first shows the start screen prepares none of the pages kept for the run. They come in the
// frames after it, behind it; a tap on it in its first frame still leads home.
TEST_F(Navigation, TheStartScreenShowsBeforeThePagesKeptBehindIt) {
  SaveAfterChapter(1);
  LoadSceneNow(kMainScene);
  world_.Step();
  const Ref<Node> start = FindNode("Login(Clone)");
  ASSERT_TRUE(start);
  EXPECT_FALSE(Game()._HouseUI || Game().MessageUI || Game().ChatUI || Game().ShareUI);
  Pass(0.1f);
  // In drawing order, below the start screen as they were when prepared before it.
  const std::set<std::string> watched = {"HomePage", "MessageUI", "ChatUI", "ShareUI", "Login(Clone)"};
  std::vector<std::string> order;
  for (const Ref<Node>& page : start->parent()->Children())
    if (watched.contains(page->name)) order.push_back(page->name);
  EXPECT_THAT(order, ElementsAre("HomePage", "MessageUI", "ChatUI", "ShareUI", "Login(Clone)"));
}

TEST_F(Navigation, ATapInTheStartScreensFirstFrameLeadsHome) {
  SaveAfterChapter(1);
  LoadSceneNow(kMainScene);
  world_.Step();
  FindNode("Login(Clone)")->Send("LoginGame");
  Pass(1);
  EXPECT_TRUE(AtHome());
  EXPECT_TRUE(Game().MessageUI && Game().ChatUI && Game().ShareUI);
}

TEST_F(Navigation, NobodyGetsPastTheFirstUncompletedChapter) {
  Enter();
  const struct {
    int completed, wanted, entered;
  } cases[] = {{5, 9, 6}, {5, 3, 3}, {53, 54, 54}, {54, 55, 99}, {5, 99, 99}};
  for (const auto& [completed, wanted, entered] : cases) {
    Game().ArchiveData.comChapter = completed;
    EXPECT_EQ(Game().GetCurEnterChpaterNum(wanted), entered) << wanted;
  }
}

TEST_F(Navigation, AChapterLoadsBehindItsTransitionAndResumesWithoutOne) {
  EnterAfterChapter(8);
  const Ref<CanvasMainSetting> main_setting = CanvasMainSetting::instance;
  Game().ClickRoom(false);
  Pass(2.5f);
  EXPECT_TRUE(FindNode("ChapterTransitionPage(Clone)"));
  EXPECT_THAT(StandIn::shown, IsEmpty());
  EXPECT_THAT(Shown(), ElementsAre("Chapter9"));
  EXPECT_FALSE(FindNode("ChapterTransitionPage(Clone)") || AtHome());
  EXPECT_EQ(AudioManager::Instance->Cur_PlaySoundType, EffectSoundType::DIJIUZHANG);
  EXPECT_NE(CanvasMainSetting::instance, main_setting);

  Game().GoHomeFrom({});
  Game().ClickRoom(false);
  EXPECT_THAT(StandIn::shown, ElementsAre("Chapter9"));
  Game().StartNewGame();
  Pass(1);
  EXPECT_EQ(CanvasMainSetting::instance, main_setting);
}

TEST_F(Navigation, ASecondRequestDuringALoadSkipsNothing) {
  EnterAfterChapter(8);
  Game().Notify_EnterNextChaper();
  Pass(1);
  Game().Notify_EnterNextChaper();
  Game().EnterTiaoManUI();
  Game().EnterRoom_IndependentEntrance();
  EXPECT_THAT(Shown(), ElementsAre("Chapter10"));
  EXPECT_EQ(Saved("GameArchive.json")["comChapter"], 9);
}

TEST_F(Navigation, TheFirstChaptersResumeAtTheirStep) {
  EnterAfterChapter(1);
  Game().ClickRoom(false);
  EXPECT_THAT(Shown(), ElementsAre("Chapter2 step 1"));
  Game().EnterMessageUI();
  Game().EnterMessageUI();
  EXPECT_EQ(Saved("EnctyptedData.Json")["CanUseCardiacValue"], 1);
  Game().EnterTakeAPhoto();
  Game().EnterDressUpComicUI();
  Game().GoHomeFrom({});
  Game().ClickRoom(false);
  EXPECT_THAT(Shown(),
              ElementsAre("chat 2", "chat 2", "Chapter2 step 2", "Chapter2 step 3", "Chapter2 step 2"));
  Game().Notify_EnterNextChaper();
  EXPECT_THAT(Shown(), ElementsAre("Chapter3 step 1"));
  EXPECT_FALSE(IsSceneLoaded("Chapter2"));
}

TEST_F(Navigation, PickingSomeChaptersLoadsThemAfresh) {
  EnterAfterChapter(40);
  for (const auto& [chapter, reloads] : {std::pair(3, true), {31, true}, {6, false}, {10, false}}) {
    Pick(chapter);
    Shown();
    const Ref<Node> canvas = SceneRoots(Game().AddChapterName).front();
    Pick(chapter);
    EXPECT_FALSE(Shown().empty());
    EXPECT_EQ(!canvas, reloads) << chapter;
  }
}

TEST_F(Navigation, Chapter51WaitsAtItsGate) {
  EnterAfterChapter(50);
  Game().ClickRoom(false);
  EXPECT_THAT(Shown(), ElementsAre("gate Chapter51"));
  EXPECT_FALSE(IsSceneLoaded("Chapter51"));
  Game().LoadChapterTwoEneter("Chapter51", 51);
  Game().LoadChapterTwoEneter("Chapter51", 51);
  EXPECT_THAT(Shown(), ElementsAre("Chapter51"));
  Pick(51);
  EXPECT_THAT(Shown(), ElementsAre("gate Chapter51"));
}

TEST_F(Navigation, TheStoryEndsOnTheToBeContinuedPage) {
  EnterAfterChapter(53);
  Game().Notify_EnterNextChaper();
  Pass(1);
  EXPECT_THAT(StandIn::shown, ElementsAre("Chapter_Unfinished"));
  EXPECT_EQ(Saved("GameArchive.json")["comChapter"], 54);
  EXPECT_EQ(Saved("GameArchive.json")["curChapter"], 99);
}

TEST_F(Navigation, TheHomePagesDoorsLeaveTheStoryWhereItIs) {
  EnterAfterChapter(8);
  Game().EnterRoom_IndependentEntrance();
  EXPECT_THAT(Shown(), ElementsAre("Chapter1 step 2"));
  Game().GoHomeFrom({});
  Game().EnterDressUp_IndependentEntrance();
  EXPECT_THAT(Shown(), ElementsAre("Chapter3 step 1"));
  Game().GoHomeFrom({});
  Game().ClickRoom(false);
  EXPECT_THAT(Shown(), ElementsAre("Chapter9"));
}

// The story stops on the page that ends it, and the progress stays: the story button leads there again, and a
// build that has the chapter goes on with it.
TEST_F(Navigation, AChapterThatIsNotShippedShowsTheToBeContinuedPage) {
  EnterAfterChapter(13);
  Game().ClickRoom(false);
  // With no transition page to wait for, it shows at once, not after a blank or black pause.
  Pass(0.2f);
  EXPECT_THAT(StandIn::shown, ElementsAre("Chapter_Unfinished"));
  EXPECT_THAT(Shown(), ElementsAre("Chapter_Unfinished"));
  EXPECT_FALSE(AtHome());
  Game().GoHomeFrom({});
  Game().ClickRoom(false);
  EXPECT_THAT(Shown(), ElementsAre("Chapter_Unfinished"));
  EXPECT_EQ(Saved("GameArchive.json")["comChapter"], 13);
  EXPECT_EQ(Saved("GameArchive.json")["curChapter"], 14);
}

TEST_F(Navigation, AChapterThatCannotBePlayedLeadsHome) {
  EnterAfterChapter(19);
  Game().GoAwayHouseUI();
  Game().ClickRoom(false);  // Its scene has no manager.
  EXPECT_THAT(Shown(), IsEmpty());
  EXPECT_TRUE(AtHome());
  EXPECT_EQ(Saved("GameArchive.json")["comChapter"], 19);
}

}  // namespace
}  // namespace sixkeys
