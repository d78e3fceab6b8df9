// An album of 200 full-size photos: opening it, and scrolling through it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "core/game_data_controller.h"
#include "core/game_manage.h"
#include "engine/assets/picture_cache.h"
#include "engine/device/files.h"
#include "engine/engine.h"
#include "engine/render/capture.h"
#include "engine/render/draw_list.h"

namespace sixkeys {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;
using Stopwatch = std::chrono::steady_clock;

constexpr int kPhotos = 200, kScrollFrames = 600;
constexpr Milliseconds kFrame{1000.0 / kStepsPerSecond};

void FillAlbum() {
  const Ref<Node> scene =
      InstantiateYaml("{use: kit/Backdrop, with: {picture: places/park_day}}", Game().MainCanvas());
  const std::string png = EncodePng(CaptureScreen(Game().GetCaptureScreenData().rect()));
  DestroyNow(scene);
  for (int key = 0; key < kPhotos; ++key) {
    const std::string name = Game().ArchiveData.Album[key] = fmt::format("Screenshot{}.png", key);
    WriteFile(GameDataController::GetSaveDataPath(name, true), png);
  }
}

// A frame as the window runs it, short of the drawing itself: it waits for every picture that it shows.
Milliseconds RunFrame(World& world, Stopwatch::time_point start) {
  PictureCache& cache = PictureCache::Get();
  DrawList list;
  world.Step();
  BuildDrawList(ScreenSize(), list);
  for (const auto& picture : list.pictures)
    if (!picture->file.empty() && !std::exchange(picture->uploaded, true)) cache.Take(*picture);
  cache.Trim(cache.budget);
  const Milliseconds taken = Stopwatch::now() - start;
  std::this_thread::sleep_for(kFrame - taken);
  return taken;
}

// Wanted: no frame that would be felt as a pause (100 ms), and the cache within its budget.
void Album200(benchmark::State& state) {
  SetLogEnabled(false);
  World world;
  LoadSceneNow(kMainScene);
  RunFrame(world, Stopwatch::now());
  FillAlbum();
  PictureCache::Get().looks_ahead = true;
  for (auto _ : state) {
    const auto tapped = Stopwatch::now();
    Game().EnterAlbumUI();
    state.counters["open_ms"] = RunFrame(world, tapped).count();
    const Ref<ScrollView> view = FindNode("PhotoList")->Get<ScrollView>();
    Milliseconds worst{};
    size_t peak_bytes = 0;
    for (int frame = 0; frame <= kScrollFrames; ++frame) {
      view->SetVerticalPosition(1 - static_cast<float>(frame) / kScrollFrames);
      worst = std::max(worst, RunFrame(world, Stopwatch::now()));
      peak_bytes = std::max(peak_bytes, PictureCacheBytes());
    }
    state.counters["worst_frame_ms"] = worst.count();
    state.counters["peak_cache_MB"] = peak_bytes >> 20;
  }
  PictureCache::Get().looks_ahead = false;
}
BENCHMARK(Album200)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace sixkeys
