/*
 * Runs nodes and components through a small world and checks what happens in which frame. A probe
 * adds a word for each hook to one shared string; the fixture steps the world, then takes the
 * string and compares it. Taking it empties it, so an expectation covers only what came since the
 * last one. Errors are gathered in the same way, and a test that provokes some must take them
 * itself, because tear-down expects none.
 */
#include <gmock/gmock.h>

#include "engine/assets/content.h"
#include "engine/engine.h"
#include "engine/time_passes.h"

namespace sixkeys {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string trace;

class Probe : public Component {
 public:
  void OnCreated() override { Note("created"); }
  void OnEnabled() override {
    Note("enabled");
    // Runs at each enabling, so a probe that is shown again begins a new loop.
    if (blinks) Start(Every(0.1f));
  }
  void OnStarted() override { Note("started"); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }
  void Note(const std::string& what) { trace += what + " "; }
  void Count() { ++count; }
  Routine Every(float seconds) {
    // The increment follows the wait, so count is the number of waits completed. The loop never
    // ends by itself.
    for (;; ++count) co_await Seconds(seconds);
  }

  int count = 0;
  bool blinks = false;
  Ref<Node> other;
  Signal<> signal;
  FIELDS(count, blinks, other, signal);
  METHODS(Note, Count);
};
COMPONENT(Probe, Component);

class Scene : public testing::Test {
 protected:
  void SetUp() override { trace.clear(), TakeErrors(); }
  void TearDown() override { EXPECT_THAT(TakeErrors(), ElementsAre()); }
  void Run(int frames) { StepFrames(world, frames); }
  static std::string Trace() { return std::exchange(trace, {}); }
  static Ref<Probe> NewProbe() {
    const Ref<Probe> probe = Node::Create("Probe")->Add<Probe>();
    return probe;
  }
  World world;
};

TEST_F(Scene, HooksRunInOrderAndOnlyOnceShown) {
  const Ref<Node> root =
      InstantiateYaml("/Hidden: {active: false, Probe: {}}\n/Never: {active: false, Probe: {}}");
  EXPECT_EQ(Trace(), "");
  root->Find("Hidden")->SetActive(true);
  EXPECT_EQ(Trace(), "created enabled ");
  Run(2);
  // Off and on between two frames still runs both hooks, but a component is started only once.
  root->SetActive(false);
  root->SetActive(true);
  Run(1);
  EXPECT_EQ(Trace(), "started disabled enabled ");
  // Destruction waits for the next frame, and the reference holds until then. The probe under
  // Never was not created, so it notes nothing here either.
  Destroy(root);
  EXPECT_TRUE(root);
  Run(1);
  EXPECT_FALSE(root);
  EXPECT_EQ(Trace(), "disabled destroyed ");
}

TEST_F(Scene, ASwitchedOffComponentIsCreatedButNotStarted) {
  InstantiateYaml("Probe: {enabled: false}");
  Run(2);
  EXPECT_EQ(Trace(), "created ");
}

TEST_F(Scene, AHandlerMayDestroyItsOwnNodeAndRunOn) {
  const Ref<Probe> probe = NewProbe();
  bool ran_on = false;
  // Once the node is gone the reference must read false, yet the component behind the bare pointer
  // must last until the handler returns.
  probe->Delay(0, [&, self = probe.get()] {
    DestroyNow(self->node());
    ran_on = !probe && self->count == 0;
  });
  Run(2);
  EXPECT_TRUE(ran_on);
}

TEST_F(Scene, ASceneErrorEndsOnlyItsHandlerAndSaysWhere) {
  const Ref<Probe> probe = NewProbe();
  const Ref<Node> gone = Node::Create("Gone");
  DestroyNow(gone);
  // A dead reference, a missing path and an index past the end all fail before the handler that
  // counts, so a count of 1 shows that none of them cut the signal short.
  probe->signal.Add(probe->Own([=] { gone->SetActive(true); }));
  probe->signal.Add(probe->Own([=] { probe->Find("No/Such"); }));
  probe->signal.Add(probe->Own([] { List<int>{1}[1]; }));
  probe->signal.Add(probe->Own(&Probe::Count));
  probe->signal();
  EXPECT_EQ(probe->count, 1);
  const auto located = [](const char* what) {
    return testing::AllOf(HasSubstr(what), HasSubstr("'Probe'"), HasSubstr("scene_test.cpp:"));
  };
  EXPECT_THAT(TakeErrors(), ElementsAre(located("'Gone'"), located("No/Such"), located("index 1")));
}

TEST_F(Scene, CallbacksEndWithTheirOwnerAndSurviveBeingReplaced) {
  const Ref<Probe> probe = NewProbe();
  Action action;
  // The handler clears the action that holds it and then reads its own capture, so the closure
  // must outlive its call.
  action = probe->Own([&, kept = std::string(100, 'x')] {
    action = nullptr;
    probe->count = static_cast<int>(kept.size());
  });
  action();
  EXPECT_EQ(probe->count, 100);
  action = probe->Own([] { ADD_FAILURE(); });
  DestroyNow(probe);
  action();
}

TEST_F(Scene, ListenersAreRemovedByIdentityAndChangesWaitForTheNextEvent) {
  const Ref<Probe> probe = InstantiateYaml("Probe: {signal: Note(bound)}")->Get<Probe>();
  // The handler to remove is built afresh, so it must match by object and method. Both counters
  // still run in the first event, making 2; the second finds neither, so one Remove takes out
  // duplicates too.
  probe->signal.Add(probe->Own([=] { probe->signal.Remove(probe->Own(&Probe::Count)); }));
  for (int twice = 0; twice < 2; ++twice) probe->signal.Add(probe->Own(&Probe::Count));
  probe->signal();
  probe->signal();
  EXPECT_EQ(probe->count, 2);
  probe->signal.RemoveAll();
  Trace();
  probe->signal();
  EXPECT_EQ(Trace(), "bound ");
}

TEST_F(Scene, ACloneRelinksInnerReferencesAndKeepsOuterOnes) {
  const Ref<Node> root = InstantiateYaml(R"(
    /Outside: {}
    /Item: {Probe: {count: 7, other: Inner, signal: Count}, /Inner: {Probe: {other: Outside}}})");
  // Inner lies within the cloned part, so the copy refers to its own; Outside does not, so that
  // reference stays. The bound Count acts on the copy alone: 8 there, still 7 in the source.
  const Ref<Probe> copy = Instantiate<Probe>(root->Find("Item"), root);
  EXPECT_EQ(copy->Path(), "Root/Item(Clone)");
  EXPECT_EQ(copy->other, copy->Find("Inner"));
  EXPECT_EQ(copy->other->Get<Probe>()->other, root->Find("Outside"));
  copy->signal();
  EXPECT_EQ(copy->count, 8);
  EXPECT_EQ(root->Find<Probe>("Item")->count, 7);
}

TEST_F(Scene, PathsAreExactAndSiblingOrderClamps) {
  const Ref<Node> root = InstantiateYaml("{'/A ': {active: false}, /B: {}, /C: {}}");
  EXPECT_TRUE(root->TryFind("A "));
  EXPECT_FALSE(root->TryFind("A") || root->TryFind("b"));
  // 99 clamps to the last place, giving B, C, "A "; -5 clamps to the first, giving C, B, "A ".
  root->Find("A ")->SetSiblingIndex(99);
  root->Find("C")->SetSiblingIndex(-5);
  EXPECT_EQ(root->Child(0)->name + root->Child(1)->name + root->Child(2)->name, "CBA ");
}

TEST_F(Scene, AnchorsPivotsAndTurnsPlaceANode) {
  const Ref<Node> root = InstantiateYaml(R"(
    size: [400, 200]
    /Corner: {anchor: top-right, at: [-10, -20], size: [50, 30]}
    /Inset: {fill: [10, 20, 30, 40]}
    /Turned: {at: [100, 0], rotation: -270, scale: 2, /Tip: {at: [10, 0]}}
    /Mirrored: {rotation: [0, 180, 0], /Tip: {at: [10, 0]}})");
  // The root's middle is the origin, so its top right corner is (200, 100), less the offset (190,
  // 80). The insets run left, top, right, bottom.
  EXPECT_EQ(root->Find("Corner")->local_position(), Vec2(190, 80));
  EXPECT_EQ(root->Find("Inset")->WorldBounds(), (Rect{{-190, -60}, {170, 80}}));
  EXPECT_EQ(root->Find("Turned")->angle(), 90);
  EXPECT_LT(Distance(root->Find("Mirrored/Tip")->world_position(), {-10, 0}), 1e-3);
  const Ref<Node> tip = root->Find("Turned/Tip");
  // Changing parents must not move the tip. Doubled and turned by 90 degrees about (100, 0), it
  // lies at (100, 20), and one unit along its own x axis leads two up.
  tip->SetParent(root->Find("Corner"), true);
  EXPECT_LT(Distance(tip->ToWorld({1, 0}), {100, 22}), 1e-3);
  root->SetSize({500, 200});
  EXPECT_EQ(root->Find("Inset")->size(), Vec2(460, 140));
  EXPECT_EQ(root->Find("Corner")->world_position(), Vec2(240, 80));
}

TEST_F(Scene, AnUnloadAskedFirstFinishesBeforeTheNextLoad) {
  UseTestContent();
  NewProbe();
  ASSERT_TRUE(LoadSceneNow("Bare"));
  const Ref<Node> first = FindNode("Stage/Mark");
  UnloadScene("Bare");
  // The callback sees whether the first scene's node is gone once the second has loaded. The
  // unload is not carried out within its call, so the node is still there just below.
  LoadScene("Bare", Unowned([=](bool loaded) { trace = loaded && !first ? "in order" : "overlapped"; }));
  EXPECT_TRUE(first);
  Run(10);
  EXPECT_EQ(trace, "in order");
  EXPECT_EQ(FindNodesWithTag("Mark").count(), 1);
}

TEST_F(Scene, MethodsAreCalledByName) {
  const Ref<Node> root =
      InstantiateYaml("{Probe: {}, /Shown: {Probe: {}}, /Hidden: {active: false, Probe: {}}}");
  Run(1);
  Trace();
  // Reaches the root and the shown child at once and passes over the inactive one; the posted
  // message waits for a frame.
  root->Broadcast("Note", "all");
  PostMessage("Shown", "Note", "posted");
  EXPECT_EQ(Trace(), "all all ");
  Run(1);
  EXPECT_EQ(Trace(), "posted ");
}

TEST_F(Scene, ARoutineRunsToItsFirstWaitAndEveryWaitLastsAFrame) {
  const Ref<Probe> probe = NewProbe();
  const Running running = probe->Start([=]() -> Routine {
    probe->count = 1;
    co_await Seconds(0);
    co_await [=]() -> Routine { co_await Seconds(0.5f); }();
    co_await Until([] { return true; });
    probe->count = 2;
  });
  EXPECT_EQ(probe->count, 1);
  Run(30);
  EXPECT_TRUE(running);
  Run(1);
  EXPECT_EQ(probe->count, 2);
  EXPECT_FALSE(running);
}

TEST_F(Scene, EndOfFrameWaitsRunInTheOrderTheyBegan) {
  const Ref<Probe> probe = NewProbe();
  // Started first, but its end-of-frame wait begins only within the frame, after the other
  // routine's, so it comes second.
  probe->Start([=]() -> Routine {
    co_await NextFrame();
    co_await EndOfFrame();
    probe->Note("second");
  });
  probe->Start([=]() -> Routine {
    co_await EndOfFrame();
    probe->Note("first");
  });
  Run(1);
  EXPECT_THAT(Trace(), testing::EndsWith("first second "));
}

// What a timer or an end-of-frame wait opens is drawn in that frame, so it starts in it, as what a tap opens
// does.
TEST_F(Scene, WhatTheFramesCallbacksOpenStartsBeforeItIsDrawn) {
  const Ref<Probe> opener = NewProbe();
  Run(1);
  opener->Delay(0, [] { NewProbe()->Note("timer"); });
  opener->Start([]() -> Routine {
    co_await EndOfFrame();
    NewProbe()->Note("end");
  });
  Trace();
  Run(1);
  EXPECT_EQ(Trace(), "created enabled timer started created enabled end started ");
}

// The step below is registered for the whole program, so it stays silent except while a test
// raises this flag.
bool noting_spare_time = false;
void NoteSpareTime() {
  if (noting_spare_time) trace += "spare ";
}
FRAME_STEP(Phase::kSpare, NoteSpareTime);

// Work done ahead measures what the frame has left, so nothing the frame must do may follow it.
TEST_F(Scene, TheSpareTimeStepComesLastInTheFrame) {
  const Ref<Probe> probe = NewProbe();
  probe->Start([=]() -> Routine {
    co_await EndOfFrame();
    probe->Note("end");
  });
  noting_spare_time = true;
  Run(1);
  noting_spare_time = false;
  EXPECT_THAT(Trace(), testing::EndsWith("end spare "));
}

TEST_F(Scene, WhatGoesOnUnderEachInterruption) {
  struct Case {
    const char* name;
    void (*interrupt)(Probe&);
    int routine, delay, milliseconds;
  };
  // The numbers tell whether the routine, the delay and the millisecond delay still finish. Hiding
  // ends routines for good, while parking only suspends all three. Stopped time has to stay last,
  // since the loop does not put the scale back.
  const Case cases[] = {
      {"switched off", [](Probe& probe) { probe.SetEnabled(false); }, 1, 1, 1},
      {"hidden and shown", [](Probe& probe) { probe.SetActive(false), probe.SetActive(true); }, 0, 1, 1},
      {"hidden", [](Probe& probe) { probe.SetActive(false); }, 0, 1, 1},
      {"parked", [](Probe& probe) { probe.node()->Park(), probe.SetActive(false); }, 0, 0, 0},
      {"parked and shown", [](Probe& probe) { probe.node()->Park(), probe.SetActive(true); }, 1, 1, 1},
      {"routines stopped", [](Probe& probe) { probe.StopAllRoutines(); }, 0, 1, 1},
      {"delays cancelled", [](Probe& probe) { probe.CancelDelays(); }, 1, 0, 1},
      {"destroyed", [](Probe& probe) { Destroy(&probe); }, 0, 0, 0},
      {"time stopped", [](Probe&) { Time().scale = 0; }, 0, 0, 1}};
  for (const Case& each : cases) {
    const Ref<Probe> probe = NewProbe();
    int routine = 0, delay = 0, milliseconds = 0;
    probe->Start([&]() -> Routine { co_await Seconds(0.1f), ++routine; });
    probe->Delay(0.1f, [&] { ++delay; });
    probe->DelayMs(100, [&] { ++milliseconds; });
    each.interrupt(*probe);
    Run(10);
    EXPECT_EQ(std::tuple(routine, delay, milliseconds),
              std::tuple(each.routine, each.delay, each.milliseconds))
        << each.name;
    // The callbacks hold references to the counters above, so their owner goes before the counters
    // do.
    DestroyNow(probe);
  }
}

TEST_F(Scene, AParkedPageGoesOnWhereItWasAndDoesNotDoubleItsOwnRestart) {
  const Ref<Node> page = InstantiateYaml("/Part: {Probe: {blinks: true}}");
  const Ref<Probe> probe = page->Find<Probe>("Part");
  // This wait ends in the twelfth frame spent out of parking, three before and nine after; the
  // hundred between do not count. OnEnabled starts the blinking again, and a count of 1 shows that
  // the earlier loop did not go on beside it.
  const Running wait = probe->Start([]() -> Routine { co_await Seconds(0.2f); });
  Run(3);
  page->Park();
  Run(100);
  page->SetActive(true);
  Run(8);
  EXPECT_TRUE(wait);
  Run(1);
  EXPECT_FALSE(wait);
  EXPECT_EQ(probe->count, 1);
}

TEST_F(Scene, ARoutineMayStopItselfAndEndsWithTheComponentItBelongsTo) {
  const Ref<Probe> host = NewProbe(), guest = NewProbe();
  host->Start([=]() -> Routine {
    // Does not cut the body off here: it runs to its next wait and is not resumed, so count stays
    // 1.
    host->StopAllRoutines();
    host->count = 1;
    co_await NextFrame();
    host->count = 2;
  });
  // Runs on host but uses guest's fields, so it must end with guest. Host's StopAllRoutines has
  // already run by now and is not what ends it.
  const Running borrowed = host->Start(guest->Every(0));
  DestroyNow(guest);
  Run(3);
  EXPECT_EQ(host->count, 1);
  EXPECT_FALSE(borrowed);
}

TEST_F(Scene, RepeatedCallsAreCancelledByName) {
  const Ref<Probe> probe = NewProbe();
  // Called after 0.1 s and then every 0.1 s: three times in 18 frames, and not again once
  // cancelled. The 9 s delay has no such name and stays.
  probe->Invoke("Count", 0.1f, 0.1f);
  const Running other = probe->Delay(9, [] {});
  Run(18);
  probe->CancelDelays("Count");
  Run(18);
  EXPECT_EQ(probe->count, 3);
  EXPECT_TRUE(other);
}

}  // namespace
}  // namespace sixkeys
