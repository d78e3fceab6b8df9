// Affection, and the routes that it and the keys open.
#pragma once

#include "core/records.h"
#include "engine/base/random.h"

namespace sixkeys {

inline constexpr int kKeysPerRoute = 2;

// Unspent and given, together.
int TotalAffection(const GameSaveData& archive, const EncryptedData& purse);
// From the unspent pool to a lead, or back. Neither may go below zero.
bool MoveAffection(GameSaveData& archive, EncryptedData& purse, int lead, int points);
// The earlier lead wins a tie; while all have none it is anyone.
int FavouriteLead(const GameSaveData& archive, RandomSource& random);

BranchUnlockInfo* FindRouteSlot(GameSaveData& archive, int id);
// Sees that the slot exists and has its free route, and says whether that changed anything.
bool SettleRouteSlot(GameSaveData& archive, int id, RandomSource& random);
bool BuyRoute(GameSaveData& archive, EncryptedData& purse, int id, CardiacValueCharacterType lead,
              RandomSource& random);

}  // namespace sixkeys
