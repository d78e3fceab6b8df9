/*
 * Runs the timed routines of GameTools, such as fades, blinks, motions and typewriters, and checks
 * both how long they take and what they leave behind. The fixture starts them on a host component
 * that is separate from the node they work on, so a test can destroy the node and see how the
 * routine copes. Most lengths are measured by counting steps until the end action is heard, at
 * sixty steps to a second. Tests share one node among their routines, so a value left by one is
 * where the next begins.
 */
#include "story/tools/game_tools.h"

#include "engine/screen_test.h"
#include "story/tools/loading.h"

namespace sixkeys {
namespace {

using namespace GameTools;

class Tools : public ScreenTest {
 protected:
  void Start(Routine routine) { host_->Start(std::move(routine)); }
  // Runs it until its end action, which must be `end_`.
  int FramesOf(Routine routine) {
    // Start may finish a routine at once, which gives 0. Heard() takes the note away as it is
    // read, so the next measurement begins clean, but a note left over from earlier would end this
    // one too soon. A result of 2000 means that the end never came.
    Start(std::move(routine));
    int frames = 0;
    for (; Heard().empty() && frames < 2000; ++frames) Step();
    return frames;
  }

  // Members are set up in the order they are declared, so `node_` has to stand before the
  // components that are fetched from it.
  Ref<Component> host_ = canvas_->Add<Component>();
  Ref<Node> node_ = Show("{size: [200, 100], Image: {}, AlphaGroup: {}, /Line: {Text: 旧}}");
  Ref<Image> image_ = node_->Get<Image>();
  Ref<AlphaGroup> group_ = node_->Get<AlphaGroup>();
  Ref<Text> text_ = node_->Find<Text>("Line");
  Action end_ = Note("end");
};

TEST_F(Tools, ALoadInTheBackgroundAnswersLaterAlsoWhenThereIsNothing) {
  for (const auto& [path, exists] : {std::pair("Prefabs/PublicWindow", true), {"Prefabs/Missing", false}}) {
    // The optional tells "no answer yet" from "answered with an empty template", which is what a
    // missing path must give.
    std::optional<Template> answer;
    Start(ResourcesLoadObjAsync(path, host_->Own([&](Template loaded) { answer = loaded; })));
    EXPECT_FALSE(answer);
    Step(2);
    ASSERT_TRUE(answer);
    EXPECT_EQ(static_cast<bool>(*answer), exists);
  }
}

TEST_F(Tools, FadesAndBlinksTakeTheirTime) {
  EXPECT_EQ(FramesOf(FadeinFadeout(node_, true, 0.1f, 0.1f, end_)), 0);
  // A wait of 0.1 seconds is 6 steps and each takes 0.3 off: 1, 0.7, 0.4, 0.1, -0.2. That makes 4
  // * 6 = 24 steps, and the last value is not clamped. The fade in above takes 0, as the image is
  // opaque already.
  EXPECT_EQ(FramesOf(FadeinFadeout(node_, false, 0.1f, 0.3f, end_)), 24);
  EXPECT_NEAR(image_->color.a, -0.2f, 1e-5);
  EXPECT_NEAR(FramesOf(FadeinFadeout(group_, true, 0.01f, 1.2f, end_, 10)), 60, 1);
  image_->color.a = 1;
  // Two blinks are four fades, each of three waits of 6 steps, so 72 in all.
  EXPECT_EQ(FramesOf(Glint(node_, 0.1f, 0.5f, 2, end_)), 4 * 3 * 6);
  EXPECT_EQ(FramesOf(GlintTwo(node_, 2, 0.5f, 1, end_)), 2 * 3 * 2);
  EXPECT_EQ(image_->color.a, 1);
  // A count of 0 blinks without end, so FramesOf runs into its limit.
  EXPECT_EQ(FramesOf(Glint(node_, 0.1f, 0.5f, 0, end_)), 2000);
}

TEST_F(Tools, BlinksKeepToTheirRange) {
  Start(GlintTherr(node_, 0.00001f, 200));
  // One step at this speed would go far below zero; the scale has to stop at 0.
  EXPECT_THAT(node_->scale(), IsNear(0, 0));
  Start(GlintInfinite2(text_->node(), kEveryFrame, 0.05f, 0.3f));
  float lowest = 1;
  for (int frame = 0; frame < 30; ++frame, Step()) lowest = std::min(lowest, text_->color.a);
  // From 1 down to 0.3 by 0.05 takes 14 steps. The tolerance admits a turn at 0.3 or one step
  // later at 0.25, and 30 steps are enough to come back up.
  EXPECT_NEAR(lowest, 0.275f, 0.03f);
  EXPECT_GT(text_->color.a, 0.9f);
}

TEST_F(Tools, NoEndActionRunsForATargetThatIsMissingOrGoes) {
  // The routines share one end action, so a single note from any of them fails the test. The first
  // three have no target from the start, and the others lose theirs after 5 steps.
  Start(FadeinFadeout(Ref<Node>(), true, 1, 1, end_));
  Start(TraLocalMove({}, 1, 1, {}, end_));
  Start(Printing({}, "字", 1, end_));
  Start(FadeOut(node_, 1, end_));
  Start(Glint(node_, 0.1f, 0.1f, 1, end_));
  Start(ChangeScale(node_, 1, 1, {3, 3}, end_));
  Start(TruthOrDareRotate(node_, 1, 400, 1, 0.5f, end_));
  Step(5);
  DestroyNow(node_);
  Step(300);
  EXPECT_EQ(Heard(), "");
}

TEST_F(Tools, MotionsArrive) {
  EXPECT_EQ(FramesOf(TraLocalMove(node_, 1, 600, {0.08f, 0}, end_)), 0);
  // The way is 300 long (180, 240), which takes 30 steps at 600 a second, and the last argument
  // adds 5. A goal 0.08 away counts as reached.
  EXPECT_EQ(FramesOf(TraLocalMove(node_, 1, 600, {180, 240}, end_, 5)), 35);
  FramesOf(ChangeScaleEvent(node_, 1, 1, {2, 1}, end_));
  // This variant reports its end just short of the goal, while ChangeScale below lands on it
  // exactly.
  EXPECT_NEAR(node_->scale().x, 1.96f, 0.011f);
  FramesOf(ChangeScale(node_, 1, 1, {3, 1}, end_));
  EXPECT_EQ(node_->scale().x, 3);
  EXPECT_EQ(FramesOf(ChangeSize(node_, 1, 600, {200, 300}, end_)), 20);
  EXPECT_EQ(FramesOf(ComplianceDelay(end_, 30)), 30);
  const Ref<Slider> slider = node_->Add<Slider>();
  EXPECT_NEAR(FramesOf(RefreshTheSchedule(slider, 1, 1, 1, end_)), 60, 1);
  Start(Rotate(node_, 1, 60, 1));
  // Start already makes the first step of one degree, so 29 more give 30.
  Step(29);
  EXPECT_NEAR(node_->rotation().y, 30, 0.01);
}

TEST_F(Tools, ThePointerStopsAtItsGoalEvenWithStepsThatJumpOverIt) {
  // At 1850 it settles by 30 degrees a step, and would visit the same twelve angles for ever.
  for (const float speed : {350.f, 1850.f}) {
    for (const float goal : {0.f, 0.04f, 0.29f, 0.71f, 1.f}) {
      EXPECT_LT(FramesOf(TruthOrDareRotate(node_, 1, speed, 2, goal, end_)), 200);
      // `remainder` brings the difference into -180 to 180, so 359 and 0 are one degree apart. The
      // pointer may miss by a hundredth of a turn, 3.6 degrees. Multiples of 30 alone would not
      // do: 0.29 is 104.4 degrees, 14.4 from the nearest.
      EXPECT_LE(std::abs(std::remainder(node_->angle() - goal * 360, 360.f)), 3.61f);
    }
  }
}

TEST_F(Tools, TypewritersCountCharacters) {
  Start(Printing(text_, "你好", 10, end_));
  EXPECT_EQ(text_->text(), "你");
  // The first character comes at once, the second after 10 steps and the end after 20, so at 19
  // nothing has been heard yet.
  Step(19);
  EXPECT_EQ(text_->text() + Heard(), "你好");
  Step();
  EXPECT_EQ(Heard(), "end");
  EXPECT_EQ(FramesOf(ShowText(text_, "啊!呀！", 1, end_)), 4);
  // ShowText adds to what is there and breaks the row after the "!" in the middle.
  EXPECT_EQ(text_->text(), "你好啊!\n呀！");
  EXPECT_EQ(FramesOf(ShowStr(text_, {"白", "早"}, 3, end_)), 3);
  EXPECT_EQ(text_->text(), "白:早");
  // An empty first part takes its colon with it.
  FramesOf(ShowStr(text_, {"", "早"}, 3, end_));
  EXPECT_EQ(text_->text(), "早");
  EXPECT_EQ(FramesOf(Printing(text_, "", 10, end_)), 1);
  EXPECT_EQ(text_->text(), "");
}

TEST_F(Tools, APictureIsExchangedWhileUnseen) {
  // The middle action is where the picture changes, so the group must be fully transparent then. A
  // second out and a second in make up the 121 steps.
  const Action middle = Unowned([&] { EXPECT_EQ(group_->alpha(), 0); });
  EXPECT_NEAR(FramesOf(FadeOutExchangeImage(node_, image_, Picture::Named("ui/key"), middle, end_)), 121, 1);
  EXPECT_EQ(image_->picture.name(), "key");
}

TEST_F(Tools, SetAnimReplacesWhatTheNodeWasPlaying) {
  SetAnim(node_, PlayAnimationParam(AnimMode::Move), Note("moved"));
  SetAnim(node_, PlayAnimationParam(AnimMode::Shake), Note("shaken"));
  // Replacing the move removes the AlphaGroup from the node, so the fixture's reference becomes
  // empty. "moved" must not be heard either.
  EXPECT_FALSE(group_);
  Step(5);
  EXPECT_LT(node_->local_position().x, -9);
  Step(53);
  EXPECT_EQ(Heard(), "shaken");
  EXPECT_THAT(node_->local_position(), IsNear(0, 0));

  SetAnim(node_, PlayAnimationParam(AnimMode::Fade));
  Step(60);
  EXPECT_NEAR(image_->color.a, 0.5f, 0.001);
  float wait = 0;
  // A default parameter stops the fade where it is, at 0.5, and the last callback is told a wait
  // of 0.1 seconds.
  SetAnim(node_, {}, end_, Unowned([&](float seconds) { wait = seconds; }));
  Step(100);
  EXPECT_NEAR(image_->color.a, 0.5f, 0.001);
  EXPECT_EQ(wait, 0.1f);
}

TEST_F(Tools, ADraggedNodeStaysOnTheScreenOrInItsFrame) {
  Press({-615, 300});
  UiDragMoveDown(node_);
  EXPECT_THAT(node_->local_position(), IsNear(0, 0));
  UiDragMove(node_);
  // The node is 200 wide, so its middle can go no further left than -621 + 100 = -521.
  EXPECT_THAT(node_->local_position(), IsNear(-521, 300));
  UiDragMoveDown(node_, Show("{at: [100, 0], size: [400, 400]}"));
  // Half the frame is 200, less half the node: 100 across and 50 upwards give -100 and 150.
  EXPECT_THAT(node_->local_position(), IsNear(-100, 150));
}

}  // namespace
}  // namespace sixkeys
