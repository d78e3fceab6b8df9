// The lottery wheel: the day's prizes, the day's allowance of draws, and the draw. Days are "yyyyMMdd".
#pragma once

#include "core/records.h"
#include "core/tables.h"
#include "engine/base/random.h"

namespace sixkeys {

enum class DrawKind { kFree = 1, kForPetals = 2, kAfterAd = 3 };
using WheelCells = List<TurntableItemSilhouette>;

// Whether it exists, and every cell is sure to get a prize.
bool CanBuildWheel(const TurntableInfo& wheel, const TurntableExtractingItems& pools);
// The cells shuffled, but for the last, and each with one prize. Empty when the wheel cannot be built.
WheelCells BuildWheel(const TurntableInfo& wheel, const TurntableExtractingItems& pools,
                      RandomSource& random);
List<NewItemSilhouette> PrizesOf(const WheelCells& cells);

bool HasFreeDraw(const GameSaveData& archive, const TurntableInfo& wheel, const std::string& today);
// Gives back the whole allowance, if this is a later day than that of the last draw.
void RenewDraws(GameSaveData& archive, const std::string& today);
// Uses up one of the day's draws and takes its price, or refuses.
bool TakeDraw(GameSaveData& archive, EncryptedData& purse, const TurntableInfo& wheel, DrawKind kind,
              const std::string& today);
// The cell that a chance between 0 and 1 falls on. A physical prize passes to its neighbour.
int WinningCell(const WheelCells& cells, float chance);
int NeighbourCell(int cell, int last_cell);
void RememberPrize(GameSaveData& archive, const NewItemSilhouette& prize, std::string date);

}  // namespace sixkeys
