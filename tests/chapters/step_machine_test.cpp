/*
 * Checks how StepMachine turns the screen, parks its page and finishes. Each test builds a canvas
 * from YAML with a CountingMachine whose single step names a sample page, then opens it with
 * NotifyOpenUI. OnPageShown hands over the page, so that the test can press its buttons; a few
 * frames later the orientation and the count of finishes are read.
 */
#include "chapters/common/step_machine.h"

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/scene/world.h"
#include "engine/time_passes.h"

namespace sixkeys {
namespace {

class CountingMachine : public StepMachine {
 public:
  int finishes = 0;
  Ref<PageBase> page;

 private:
  void OnPageShown(const Ref<Node>& shown) override { page = shown->Get<PageBase>(); }
  void Finish() override { ++finishes; }
};
COMPONENT(CountingMachine, StepMachine);

TEST(StepMachine, ALandscapeStepIsUprightAtHomeAndAtTheEndWhichComesOnce) {
  World world;
  UseTestContent();
  const auto machine = InstantiateYaml(R"(
use: kit/RootCanvas
/Manager: {script: CountingMachine, fields: {_steps: [{page: Prefabs/Sample/Strip, landscape: true}]}}
)")
                           ->Find<CountingMachine>("Manager");
  const auto upright = [&] {
    // The turn is given three frames to take effect before it is read.
    StepFrames(world, 3);
    return ScreenOrientation() == Orientation::Portrait;
  };

  machine->NotifyOpenUI();
  EXPECT_FALSE(upright());
  machine->page->Click_But_BackHone();
  EXPECT_TRUE(upright());
  // Going home parks the page, and StateReset then brings the landscape step back.
  EXPECT_TRUE(machine->page->node()->parked());

  machine->StateReset();
  EXPECT_FALSE(upright());
  machine->page->Click_But_Next();
  EXPECT_TRUE(upright());
  // The step has already ended, so this extra notice must not finish the machine again.
  machine->NotifyEnterNextStep();
  EXPECT_EQ(machine->finishes, 1);
}

// A chapter's reward screen stands over its last page, upright again after a page in landscape, though the
// page hid itself as it ended.
TEST(StepMachine, TheLastPageStaysOnScreenForTheReward) {
  for (const bool landscape : {false, true}) {
    World world;
    UseTestContent();
    const auto machine = InstantiateYaml(fmt::format(R"(
use: kit/RootCanvas
/Manager: {{script: CountingMachine, fields: {{_steps: [{{page: Prefabs/Sample/OlderStrip, landscape: {}}}]}}}}
)",
                                                     landscape))
                             ->Find<CountingMachine>("Manager");
    machine->NotifyOpenUI();
    StepFrames(world, 3);
    machine->page->Click_But_Next();
    StepFrames(world, 3);
    EXPECT_EQ(machine->finishes, 1) << landscape;
    EXPECT_EQ(ScreenOrientation(), Orientation::Portrait) << landscape;
    // The reference is tested first, as it would be empty had the page been destroyed.
    EXPECT_TRUE(machine->page && machine->page->node()->active()) << landscape;
  }
}

}  // namespace
}  // namespace sixkeys
