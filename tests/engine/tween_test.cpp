/*
 * Steps the world a counted number of frames and checks what its tweens have done to a node, and
 * in which order their callbacks spoke. Sixty steps make one second, so 30 are half of a
 * one-second linear tween. Heard() gives only the words noted since it was last read, so each read
 * starts the next count.
 */
#include "screen_test.h"

namespace sixkeys {
namespace {

class TweenTest : public ScreenTest {
 protected:
  float x() const { return node_->local_position().x; }
  Ref<Node> node_ = Show("{size: [100, 100], Image: {}}");
};

TEST(Ease, FollowsTheUsualCurves) {
  using enum EaseType;
  // Unset follows the quadratic ease-out: 1 - 0.5 * 0.5 = 0.75. Elastic and back curves may leave
  // the range 0 to 1.
  const struct {
    EaseType ease;
    float t, value;
  } kCases[] = {{Unset, 0.5f, 0.75f},         {Linear, 0.3f, 0.3f},         {InSine, 0.5f, 0.2929f},
                {InOutQuad, 0.25f, 0.125f},   {OutCubic, 0.5f, 0.875f},     {InQuart, 0.5f, 0.0625f},
                {InOutQuint, 0.75f, 0.9844f}, {OutExpo, 0.2f, 0.75f},       {InCirc, 0.6f, 0.2f},
                {OutElastic, 0.15f, 1.3536f}, {OutBack, 0.5f, 1.0877f},     {InOutBack, 0.25f, -0.0997f},
                {OutBounce, 0.5f, 0.7656f},   {InOutBounce, 0.25f, 0.1172f}};
  for (const auto& [ease, t, value] : kCases) EXPECT_NEAR(Eased(ease, t), value, 1e-3) << NameOf(ease);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndCompletesOnTimeButNeverAtOnce) {
  const Tween move =
      TweenMoveX(node_, 200, 0.5f).Ease(EaseType::Linear).Delay(0.1f).OnComplete(Note("moved"));
  TweenScale(node_, {2, 2}, 0).OnComplete(Note("scaled"));
  EXPECT_EQ(Heard(), "");
  Step(3);
  node_->SetLocalPosition({100, 7});
  // The node was moved while the delay of 6 steps still ran, so 100 is the start. Step 21 is 15
  // into the 30 of the tween: 100 + 100 / 2 = 150.
  Step(18);
  EXPECT_THAT(node_->local_position(), IsNear(150, 7));
  Step(14);
  EXPECT_EQ(Heard(), "scaled");
  Step();
  EXPECT_EQ(Heard(), "moved");
  EXPECT_EQ(x(), 200);
  EXPECT_FALSE(move);
}

TEST_F(TweenTest, Loops) {
  const struct {
    LoopType type;
    float in_second_loop, at_end;
  } kCases[] = {{LoopType::Restart, 20, 50}, {LoopType::Yoyo, 40, 10}, {LoopType::Incremental, 60, 90}};
  for (const auto& [type, in_second_loop, at_end] : kCases) {
    node_->SetLocalPosition({10, 0});
    TweenMoveX(node_, 40, 1).Ease(EaseType::Linear).Relative().Loops(2, type);
    // A quarter into the second loop, 10 of the 40: Restart counts from 10 again, Yoyo goes back
    // from 50, Incremental goes on from 50. Step 125 is past the end, so no tween reaches into the
    // next case.
    Step(75);
    EXPECT_NEAR(x(), in_second_loop, 0.01);
    Step(50);
    EXPECT_NEAR(x(), at_end, 0.01);
  }
}

TEST_F(TweenTest, FromJumpsAtOnceTurnsAreShortAndShakesReturn) {
  TweenFade(node_, 0, 1).Delay(0.5f).From();
  EXPECT_EQ(node_->Get<Image>()->color.a, 0);
  // The short way from 0 to 340 is 20 backwards, so half of it is 350 and not 170.
  TweenRotate(node_, {0, 0, 340}, 1).Ease(EaseType::Linear);
  TweenShake(node_, {30, 30}, 1);
  Step(30);
  EXPECT_NEAR(node_->angle(), 350, 0.01);
  EXPECT_GT(node_->local_position().Length(), 1);
  Step(60);
  EXPECT_EQ(node_->Get<Image>()->color.a, 1);
  EXPECT_THAT(node_->local_position(), IsNear(0, 0));
}

TEST_F(TweenTest, GoesOnHiddenHoldsParkedAndEndsWithItsTarget) {
  TweenMoveX(node_, 600, 10).Ease(EaseType::Linear).OnComplete(Note("done"));
  node_->SetActive(false);
  Step(10);
  canvas_->Park();
  Step(10);
  canvas_->SetActive(true);
  Step(10);
  // One unit a step: the 10 hidden steps count and the 10 parked ones do not, which leaves 20 of
  // 30.
  EXPECT_NEAR(x(), 20, 0.01);
  Time().scale = 0;
  TweenMoveY(node_, 5, 0.1f).Unscaled();
  Step(10);
  EXPECT_THAT(node_->local_position(), IsNear(20, 5));
  Time().scale = 1;
  const Tween fade = TweenFade(node_->Get<Image>(), 0, 1).OnComplete(Note("faded"));
  KillTweens(node_->Get<Image>());
  EXPECT_FALSE(fade);
  DestroyNow(node_);
  Step(700);
  EXPECT_EQ(Heard(), "");
}

TEST_F(TweenTest, ASequenceRunsItsStepsInOrderOnEveryLoop) {
  TweenSequence(node_)
      .AppendCall(Note("a"))
      .Append(TweenMoveX(node_, 60, 1).Ease(EaseType::Linear))
      .Join(TweenMoveY(node_, 30, 0.5f).OnComplete(Note("y")))
      .AppendWait(0.5f)
      .Append(TweenMoveX(node_, 0, 0.5f).Ease(EaseType::Linear))
      .AppendCall(Note("b"))
      .Loops(2)
      .OnComplete(Note("done"));
  // One loop lasts 2 seconds, as the joined move runs beside the one before it. At 1.75 the way
  // back is half done.
  Step(105);
  EXPECT_THAT(node_->local_position(), IsNear(30, 30));
  EXPECT_EQ(Heard(), "a y");
  Step(25);
  EXPECT_NEAR(x(), 10, 0.01);
  EXPECT_EQ(Heard(), "b a");
  Step(120);
  EXPECT_EQ(Heard(), "y b done");
}

TEST_F(TweenTest, AYoyoSequenceRetracesItsSteps) {
  TweenSequence(node_)
      .Append(TweenMoveX(node_, 60, 1).Ease(EaseType::Linear))
      .Append(TweenMoveY(node_, 60, 1).Ease(EaseType::Linear))
      .Loops(-1, LoopType::Yoyo);
  Step(150);
  // The second loop undoes the last step first: y is halfway back while x still waits at 60.
  EXPECT_THAT(node_->local_position(), IsNear(60, 30));
  Step(60);
  EXPECT_THAT(node_->local_position(), IsNear(30, 0));
  Step(120);
  EXPECT_THAT(node_->local_position(), IsNear(60, 30));
}

TEST_F(TweenTest, ASetterThatFailsEndsOnlyItsOwnTweenAndIsReportedOnce) {
  TweenFloat(node_, 0, 1, 1, [](float) { Fail("broken"); });
  TweenMoveX(node_, 9, 0.1f);
  Step(10);
  EXPECT_EQ(TakeErrors().size(), 1);
  EXPECT_EQ(x(), 9);
}

TEST_F(TweenTest, TweenersAreFoundByIdAndCanBePlayedAgain) {
  node_ = InstantiateYaml(R"(
    size: [10, 10]
    Tweener: {kind: Fade, from: 0, seconds: 0.5}
    Tweener#old: {id: go, auto_play: false}
    Tweener#go: {id: go, kind: Move, to: [60, 0], seconds: 1, ease: Linear, auto_play: false})",
                          canvas_);
  EXPECT_EQ(node_->Get<AlphaGroup>()->alpha(), 0);
  // Two tweeners bear this id, and the later one is found: Play starts its move.
  const Ref<Tweener> go = Tweener::WithId(node_, "go");
  go->on_complete.Add(Note("there"));
  Step(40);
  EXPECT_EQ(node_->Get<AlphaGroup>()->alpha(), 1);
  EXPECT_EQ(x(), 0);

  go->Play();
  Step(20);
  go->Pause();
  Step(20);
  EXPECT_NEAR(x(), 20, 0.01);
  go->Play();
  Step(40);
  // Play on a finished tween does not complete it again, so the word is heard once.
  go->Play();
  Step(5);
  EXPECT_EQ(Heard(), "there");
  go->PlayBackwards();
  Step(15);
  EXPECT_NEAR(x(), 45, 0.01);
  go->Rewind();
  Step(5);
  EXPECT_EQ(x(), 0);
  EXPECT_FALSE(go->playing());
  go->Restart();
  Step(60);
  EXPECT_EQ(Heard(), "there");
}

}  // namespace
}  // namespace sixkeys
