// A long walk of the dog. Wanted: at most 1 ms of logic a frame, and no more nodes late than early.
#include <benchmark/benchmark.h>

#include "pets/pet_data_helper.h"
#include "pets/walk/pet_game_controller.h"
#include "playtest/script.h"

namespace sixkeys {
namespace {

int CountNodes(const Node& node) {
  int count = 1;
  for (const auto& child : node.raw_children()) count += CountNodes(*child);
  return count;
}

// The dog passes through whatever comes and never tires, so that every frame scrolls.
void StartEndlessWalk(playtest::Session& session) {
  playtest::Script script(session, {});
  const char* adopted =
      R"(save PetData.Json {"dogId":2,"partnerId":3,"dogNickName":"狗狗","dogNormalState":true,"dogFood":1,)"
      R"("isCompletePetHallGuide":true,"PetGameGuideList":[0,1,2,3]})";
  for (const char* command :
       {"progress 2", adopted, "start", "tap @Click_But_Pet", "until Content/1000", "tap Content/1000"})
    script.Run(playtest::Words(command));
  ThePetTables().levels.front().GameDistance = 1'000'000;
  ThePetTables().global.PetWalk.assign(8, 0);
  script.Run(playtest::Words("tap @ButtonStartPetGame"));
  TheWalk().animDogCtl->Find("Box")->tag.clear();
  TheWalk().PressRun();
}

void DogWalk(benchmark::State& state) {
  SetLogEnabled(false);
  playtest::Session session({});
  StartEndlessWalk(session);
  int frame = 0, most[2] = {};
  for (auto _ : state) {
    World::Current().Step();
    int& half = most[2 * frame++ >= state.max_iterations];
    half = std::max(half, CountNodes(*TheWalk().node()));
  }
  state.counters["most_nodes_first_half"] = most[0];
  state.counters["most_nodes_second_half"] = most[1];
  state.counters["metres"] = std::stof(TheWalk().Find<Text>("Progress/Metres")->text());
}
BENCHMARK(DogWalk)->Iterations(60'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sixkeys
