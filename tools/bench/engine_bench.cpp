// The engine's speed: frames of a large scene, a still page, instantiation, and playtest's pace.
#include <benchmark/benchmark.h>

#include "engine/assets/content.h"
#include "engine/engine.h"
#include "engine/render/draw_list.h"
#include "playtest/script.h"

namespace sixkeys {
namespace {

constexpr int kNodesPerCrowd = 200;
const Template kCrowd("Bench/Crowd");

struct Stage {
  explicit Stage(int nodes) {
    UseTestContent();
    LoadSceneNow("Blank");
    for (int made = 0; made < nodes; made += kNodesPerCrowd) Instantiate(kCrowd, FindNode("Canvas"));
    world.Step();
  }
  World world;
};

// Logic, layout and the draw list, with one node in twenty moving. Wanted: at most 1 ms for 2,000 nodes, and
// at most twelve times that for 20,000.
void Frame(benchmark::State& state) {
  Stage stage(state.range());
  int count = 0;
  for (const Ref<Graphic>& graphic : FindNode("Canvas")->GetAllInChildren<Graphic>())
    if (++count % 20 == 0) TweenMoveX(graphic->node(), 30, 1).Relative().Loops(-1, LoopType::Yoyo);
  DrawList list;
  for (auto _ : state) {
    stage.world.Step();
    BuildDrawList(ScreenSize(), list);
  }
  state.counters["quads"] = list.vertices.size() / 4;
}
BENCHMARK(Frame)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The window draws a frame only when its list differs from the last. Wanted: none.
void StillPage(benchmark::State& state) {
  Stage stage(kNodesPerCrowd);
  DrawList last, next;
  BuildDrawList(ScreenSize(), last);
  int changed = 0;
  for (auto _ : state) {
    stage.world.Step();
    BuildDrawList(ScreenSize(), next);
    changed += next != last;
    std::swap(last, next);
  }
  state.counters["frames_to_draw"] = changed;
}
BENCHMARK(StillPage)->Unit(benchmark::kMillisecond);

// Wanted: under 1 ms.
void Instantiate200Nodes(benchmark::State& state) {
  Stage stage(kNodesPerCrowd);
  const Ref<Node> canvas = FindNode("Canvas");
  for (auto _ : state) {
    const Ref<Node> crowd = Instantiate(kCrowd, canvas);
    state.PauseTiming();
    Destroy(crowd);
    stage.world.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(Instantiate200Nodes)->Unit(benchmark::kMillisecond);

// Wanted: 100 game seconds a second or more.
void PlaytestPace(benchmark::State& state) {
  UseTestContent();
  playtest::Session session({.scene = "EngineProof"});
  playtest::Script script(session, {});
  script.Run(playtest::Words("open Bench/Crowd"));
  for (auto _ : state) script.Run(playtest::Words("monkey 10"));
  state.counters["game_seconds"] = {Time().real_time, benchmark::Counter::kIsRate};
}
BENCHMARK(PlaytestPace)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sixkeys
