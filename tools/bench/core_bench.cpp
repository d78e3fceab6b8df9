// The archive of a player who has finished everything. Wanted: under 2 ms to load and 1 ms to serialise.
#include <benchmark/benchmark.h>

#include "core/saves/save_file.h"
#include "engine/device/files.h"

namespace sixkeys {
namespace {

// Starts from a first-run archive and fills its collections, so that both benchmarks below work on
// the same large record.
GameSaveData FullArchive() {
  using enum CardiacValueCharacterType;
  constexpr NewItemSilhouette kPrize{2, NewItemType::Petal, 20};
  GameSaveData archive = GameSaveData::FirstRun();
  for (int photo = 0; photo < 200; ++photo) archive.Album[photo] = fmt::format("Screenshot{}.png", photo);
  // The keys run from 0 to 364, all with the same date.
  for (int chat = 0; chat < 365; ++chat) archive.ReadChatContentIDs[chat] = "20300305";
  for (int chapter = 1; chapter <= 54; ++chapter) {
    archive.ReceivedLevels.push_back(chapter);
    archive.AlreadyReceivedDialogue.push_back(chapter);
    archive.BranchUnlockData.push_back(
        {chapter, CardiacValue_DaYao, {CardiacValue_ZhuoZong, CardiacValue_DaBai}});
  }
  archive.SaveLotteryDataList.assign(20, {kPrize, "2030-03-05"});
  // Eight equal shares of 0.125 add up to exactly 1.
  archive.LotteryItems.assign(8, {{kPrize}, 0.125f});
  return archive;
}

void LoadArchive(benchmark::State& state) {
  const TemporaryFolder folder;
  const std::string path = folder.path() + "/" + SysDefine::GameArchiveName;
  // The file is written once, before timing starts; each pass then reads it from disk again, so
  // the load figure includes file access as well as parsing.
  OpertionJson::SaveJson(path, ToJson(FullArchive()));
  for (auto _ : state) benchmark::DoNotOptimize(LoadRecord<GameSaveData>(path));
}
BENCHMARK(LoadArchive)->Unit(benchmark::kMillisecond);

void SerialiseArchive(benchmark::State& state) {
  // Built outside the loop, so that only the conversion to JSON is timed.
  const GameSaveData archive = FullArchive();
  for (auto _ : state) benchmark::DoNotOptimize(ToJson(archive));
}
BENCHMARK(SerialiseArchive)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sixkeys
