// Taking a photo, and making a file of it. The game waits for both.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/render/capture.h"
#include "playtest/script.h"

namespace sixkeys {
namespace {

Bitmap WholeScreen() { return CaptureScreen({{}, ScreenSize()}); }

// The session is a member, so it is ready before the constructor's body runs its commands and
// lasts as long as the page.
struct HomePage {
  HomePage() {
    playtest::Script script(session, {});
    for (const char* command : {"progress 2", "start", "wait 2"}) script.Run(playtest::Words(command));
  }
  playtest::Session session{{}};
};

void CapturePhoto(benchmark::State& state) {
  const HomePage page;
  // An untimed first capture keeps any one-off cost out of the five measured ones.
  WholeScreen();
  for (auto _ : state) benchmark::DoNotOptimize(WholeScreen());
}
BENCHMARK(CapturePhoto)->Iterations(5)->Unit(benchmark::kMillisecond);

void EncodePhoto(benchmark::State& state) {
  const HomePage page;
  const Bitmap photo = WholeScreen();
  // Each pass overwrites the counter; integer division drops the remainder, so 1,999 bytes count
  // as 1.
  for (auto _ : state) state.counters["kilobytes"] = EncodePng(photo).size() / 1000;
}
BENCHMARK(EncodePhoto)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sixkeys
