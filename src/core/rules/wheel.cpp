/*
 * Builds a lottery wheel from the tables, rations the draws of a day and finds the winning cell.
 * Building reduces each cell's candidates to one concrete prize, and the later functions rely on
 * that. A draw first renews the allowance if a new day has begun, then checks the limit for its
 * kind and takes the price. The counters, the day they belong to and the prize history live in the
 * archive.
 */
#include "core/rules/wheel.h"

#include "core/rules/daily.h"
#include "core/rules/granting.h"

namespace sixkeys {
namespace {

constexpr int kHistoryLength = 20;

// Null for a type whose prizes are not drawn from a pool.
const List<int>* PoolOf(const TurntableExtractingItems& pools, NewItemType type) {
  switch (type) {
    case NewItemType::Home:
      return &pools.HomeItemIDs;
    case NewItemType::Apparel:
      return &pools.ApparelItemIDs;
    case NewItemType::ItemPackage:
      return &pools.ItemPackageIDs;
    case NewItemType::CardiacBoySkin:
      return &pools.CardiacBoySkinIDs;
    case NewItemType::RealThing:
      return &pools.RealThingIDs;
    default:
      return nullptr;
  }
}

// The upper bound of Integer is exclusive, which makes every index valid. `items` must not be
// empty; CanBuildWheel checks that for both the cells and the pools.
auto PickFrom(const auto& items, RandomSource& random) { return items[random.Integer(0, items.count())]; }

NewItemSilhouette PickPrize(const TurntableItemSilhouette& cell, const TurntableExtractingItems& pools,
                            RandomSource& random) {
  const NewItemSilhouette prize = PickFrom(cell.TurntableItems, random);
  // For a pooled type the table entry gives only type and amount, and the id comes from the pool.
  // A currency is kept whole, and any other type keeps nothing but its type.
  if (const List<int>* pool = PoolOf(pools, prize.Type))
    return {PickFrom(*pool, random), prize.Type, prize.Num};
  return IsCurrency(prize.Type) ? prize : NewItemSilhouette{.Type = prize.Type};
}

bool UseAllowance(GameSaveData& archive, EncryptedData& purse, const TurntableInfo& wheel, DrawKind kind,
                  const std::string& today) {
  switch (kind) {
    case DrawKind::kFree:
      // The list has one entry per free draw, so its length is the count used today.
      if (archive.LastFreeDrawTimes.count() >= wheel.FreeDailyTimes) return false;
      archive.LastFreeDrawTimes.push_back(today);
      break;
    case DrawKind::kForPetals:
      if (archive.UsedPetalExtractionTimes >= wheel.PetalExtractionTimes) return false;
      // Spend comes after the limit check and before the counter, so a refused draw neither costs
      // petals nor uses up an attempt.
      if (!Spend(purse, NewItemType::Petal, wheel.ConsumptionPetalNum)) return false;
      ++archive.UsedPetalExtractionTimes;
      break;
    case DrawKind::kAfterAd:
      if (archive.UsedAdExtractionTimes >= wheel.AdExtractionTimes) return false;
      ++archive.UsedAdExtractionTimes;
      break;
  }
  return true;
}

int WeightedCell(const WheelCells& cells, float chance) {
  float sum = 0;
  for (int index = 0; index < cells.count(); ++index)
    if (chance <= (sum += cells[index].Probability)) return index;
  // Reached when the probabilities add up to less than the chance, for instance through float
  // rounding.
  return 0;
}

}  // namespace

bool CanBuildWheel(const TurntableInfo& wheel, const TurntableExtractingItems& pools) {
  for (const TurntableItemSilhouette& cell : wheel.Items) {
    if (cell.TurntableItems.empty()) return false;
    // A pool matters only if some cell could draw from it; an unused empty pool does not block the
    // wheel.
    for (const NewItemSilhouette& prize : cell.TurntableItems)
      if (const List<int>* pool = PoolOf(pools, prize.Type); pool && pool->empty()) return false;
  }
  return !wheel.Items.empty();
}

WheelCells BuildWheel(const TurntableInfo& wheel, const TurntableExtractingItems& pools,
                      RandomSource& random) {
  // Besides refusing a bad table, this guards the `end() - 1` below, which needs at least one
  // cell.
  if (!CanBuildWheel(wheel, pools)) return {};
  WheelCells cells(wheel.Items.begin(), wheel.Items.end() - 1);
  random.Shuffle(cells);
  // The last cell is added after the shuffle and so keeps its place. Probabilities move with their
  // cells.
  cells.push_back(wheel.Items.back());
  // PickPrize returns a copy before the assignment replaces the candidates it chose from.
  for (TurntableItemSilhouette& cell : cells) cell.TurntableItems = {PickPrize(cell, pools, random)};
  return cells;
}

List<NewItemSilhouette> PrizesOf(const WheelCells& cells) {
  List<NewItemSilhouette> prizes;
  // A cell without prizes still yields a blank entry, so that indices here match those of the
  // cells.
  for (const TurntableItemSilhouette& cell : cells)
    prizes.push_back(cell.TurntableItems.empty() ? NewItemSilhouette() : cell.TurntableItems.front());
  return prizes;
}

bool HasFreeDraw(const GameSaveData& archive, const TurntableInfo& wheel, const std::string& today) {
  if (IsNewDay(archive.LastLotteryTime.value_or(""), today)) return true;
  // A stored day later than today gives no free draw here, whatever its count.
  return archive.LastLotteryTime == today && archive.LastFreeDrawTimes.count() < wheel.FreeDailyTimes;
}

void RenewDraws(GameSaveData& archive, const std::string& today) {
  if (!IsNewDay(archive.LastLotteryTime.value_or(""), today)) return;
  archive.LastLotteryTime = today;
  archive.UsedPetalExtractionTimes = archive.UsedAdExtractionTimes = 0;
  archive.LastFreeDrawTimes.clear();
}

bool TakeDraw(GameSaveData& archive, EncryptedData& purse, const TurntableInfo& wheel, DrawKind kind,
              const std::string& today) {
  // Must come first, or yesterday's counters would be held against today's limits.
  RenewDraws(archive, today);
  // The day of the draws stays the later one, so that a draw made with the clock put back counts against
  // that day, which does not then give them all again.
  return UseAllowance(archive, purse, wheel, kind, today);
}

int WinningCell(const WheelCells& cells, float chance) {
  const int index = WeightedCell(cells, chance);
  if (PrizesOf(cells)[index].Type != NewItemType::RealThing) return index;
  // The next cell takes over, or the one before if this is the last: of six cells, 2 passes to 3
  // and 5 passes to 4.
  return NeighbourCell(index, cells.count() - 1);
}

int NeighbourCell(int cell, int last_cell) { return cell < last_cell ? cell + 1 : cell - 1; }

void RememberPrize(GameSaveData& archive, const NewItemSilhouette& prize, std::string date) {
  List<SaveLotteryDataInfo>& history = archive.SaveLotteryDataList;
  // Newest first, so the resize below drops the oldest entry once there are 21.
  history.insert(history.begin(), {prize, std::move(date)});
  if (history.count() > kHistoryLength) history.resize(kHistoryLength);
}

}  // namespace sixkeys
