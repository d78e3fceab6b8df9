/*
 * Plays one small scene, written in YAML, through the Animator, and checks where its nodes stand
 * and which events were called after a counted number of frames. Step moves the world on by
 * frames, 60 to the second, so Idle shifts the door by one unit a frame and its x reads as a frame
 * count. Events reach a listener on the same node, which strings their letters together in the
 * order of the calls.
 */
#include "screen_test.h"

namespace sixkeys {
namespace {

class ClipListener : public Component {
 public:
  // Empties the record as it hands it over, so each check sees only what was called since the last
  // one.
  std::string Heard() { return std::exchange(heard_, {}); }

 private:
  void Note(std::string what) { heard_ += what; }
  std::string heard_;
  METHODS(Note);
};
COMPONENT(ClipListener, Component);

constexpr char kDoor[] = R"yaml(
  ClipListener: {}
  /Door: {size: [10, 10], Image: {}}
  /Hint: {size: [10, 10], Image: {}}
  Animator:
    states:
      Idle: {loop: true, ease: Linear, keys: {Door.x: {0: 0, 1: 60}}, events: {0: Note(a), 1: Note(z)}}
      Open:
        clip: Swing
        keys: {Door.y: {0: 0, 0.5: 100, 1: 200}, Hint.active: {0.5: false}, .scale: 2}
        events: {1: [Note(b), Note(c)]}
        next: Rest
      Leave: {events: {0.1: [".:SetActive(false)", Note(gone)]}}
      Rest: {}
      Flip: {layer: 1, loop: true, keys: {Hint.picture: {every: 0.1, frames: [ui/key, ui/gift]}}}
    transitions:
      - {from: Idle, to: Open, when: knock}
      - {to: Idle, when: busy}
      - {from: Idle, to: Rest, when: tired, at_end: true})yaml";

class AnimatorTest : public ScreenTest {
 protected:
  Vec2 door() const { return node_->Find("Door")->anchored_position(); }
  std::string Events() const { return node_->Get<ClipListener>()->Heard(); }

  // Declared before the animator, whose initializer reads it. The scene begins in Idle without
  // being told to.
  Ref<Node> node_ = InstantiateYaml(kDoor, canvas_);
  Ref<Animator> animator_ = node_->Get<Animator>();
};

TEST_F(AnimatorTest, NoEventIsLostOrRepeatedAtAnySpeed) {
  Step(59);
  EXPECT_EQ(Events(), "a");
  Step(2);
  EXPECT_EQ(Events(), "za");
  animator_->speed = 180;
  // At speed 180 one frame covers three seconds, so three whole loops of Idle pass in it and each
  // event is called three times.
  Step();
  EXPECT_EQ(Events(), "zazaza");
  animator_->speed = 1;
  // Starts half way, past the event at 0, and leaves for another state before the one at 1, so
  // neither is called.
  animator_->Play("Idle", 0, 0.5f);
  Step(10);
  animator_->Play("Leave");
  Step(30);
  // The same event first hides the node; the call listed after that is still made.
  EXPECT_EQ(Events(), "gone");
}

TEST_F(AnimatorTest, PlaysKeysSmoothlyOnTwoLayersAndGoesOnToTheNextState) {
  animator_->Play("Open");
  animator_->Play("Flip");
  EXPECT_THAT(node_->scale(), IsNear(2, 2));
  EXPECT_EQ(animator_->clip_name(), "Swing");
  EXPECT_FLOAT_EQ(animator_->clip_length(1), 0.2f);
  Step(6);
  // Six frames are 0.1 s. An even pace would have reached 20, but the movement starts gently.
  EXPECT_LT(door().y, 10);
  EXPECT_EQ(node_->Find<Image>("Hint")->picture.name(), "gift");
  Step(23);
  // At 29 frames, 0.483 s, easing to a halt at the key at 0.5 would already give about 99.7.
  EXPECT_NEAR(door().y, 96.5f, 0.3f) << "it does not stop at a key on its way";
  EXPECT_TRUE(node_->Find("Hint")->active());
  Step(31);
  EXPECT_FALSE(node_->Find("Hint")->active());
  EXPECT_EQ(node_->Find<Image>("Hint")->picture.name(), "key");
  EXPECT_EQ(door().y, 200);
  EXPECT_EQ(Events(), "bc");
  EXPECT_EQ(animator_->state(), "Rest");
  EXPECT_THROW(animator_->Play("Shut"), SceneError);
}

TEST_F(AnimatorTest, ATriggerIsUsedUpAndABoolStays) {
  animator_->SetTrigger("knock");
  Step();
  EXPECT_EQ(animator_->state(), "Open");
  animator_->SetBool("busy", true);
  Step(30);
  // The flag stayed set for all 30 frames. Had its transition been taken anew each frame, Idle
  // would have kept starting over near 0.
  EXPECT_NEAR(door().x, 30, 0.01);
  animator_->SetBool("busy", false);
  // This transition waits for the end of the loop: 59 frames into Idle nothing has changed, and
  // two more carry it over.
  animator_->SetBool("tired", true);
  Step(29);
  EXPECT_EQ(animator_->state(), "Idle");
  Step(2);
  EXPECT_EQ(animator_->state(), "Rest");
}

TEST_F(AnimatorTest, DisablingFreezesParkingHoldsAndHidingRestarts) {
  Step(10);
  animator_->SetEnabled(false);
  node_->Find("Door")->SetAnchoredPosition({-5, 0});
  Step(10);
  EXPECT_EQ(door().x, -5);
  animator_->SetEnabled(true);
  Step(10);
  canvas_->Park();
  Step(10);
  canvas_->SetActive(true);
  Time().scale = 0;
  Step(10);
  Time().scale = 1;
  Step(10);
  // Of the 60 frames so far only 30 counted: those spent disabled, parked or with time at scale 0
  // moved nothing.
  EXPECT_NEAR(door().x, 30, 0.01);
  EXPECT_EQ(Events(), "a");

  animator_->Play("Rest");
  node_->SetActive(false);
  node_->SetActive(true);
  Step(5);
  // Rest has no keys, so the door would have stayed at 30; 5 shows that Idle began again.
  EXPECT_NEAR(door().x, 5, 0.01);
}

TEST_F(AnimatorTest, ACloneMovesAndCallsItsOwnNodes) {
  const Ref<Node> clone = Instantiate(node_, canvas_);
  animator_->Play("Rest");
  Step(10);
  EXPECT_EQ(door().x, 0);
  // The clone's event did not reach the original's listener.
  EXPECT_EQ(Events(), "");
  EXPECT_NEAR(clone->Find("Door")->anchored_position().x, 10, 0.01);
  EXPECT_EQ(clone->Get<ClipListener>()->Heard(), "a");
}

TEST_F(AnimatorTest, AFaultInAStateIsNamedWithItsLine) {
  const std::pair<const char*, const char*> kCases[] = {{"keys: {Window.x: 1}", "Window"},
                                                        {"keys: {.depth: 1}", "depth"},
                                                        {"keys: {.fill: 1}", ".fill"},
                                                        {"keys: {.x: {soon: 1}}", "soon"},
                                                        {"keys: {A.picture: ui/nothing}", "ui/nothing"},
                                                        {"events: {1: Missing}", "Missing"},
                                                        {"next: Nowhere", "Nowhere"},
                                                        {"ease: Wild, keys: {.x: 1}", "Wild"}};
  for (const auto& [state, name] : kCases) {
    // Puts the faulty state on the fourth line, which the message must name as ":4:". Building the
    // scene already throws, before any state is played.
    const std::string yaml = fmt::format("/A: {{Image: {{}}}}\nAnimator:\n  states:\n    S: {{{}}}", state);
    EXPECT_THAT([&] { InstantiateYaml(yaml); }, testing::ThrowsMessage<DataError>(AllOf(
                                                    testing::HasSubstr(":4:"), testing::HasSubstr(name))));
  }
}

}  // namespace
}  // namespace sixkeys
