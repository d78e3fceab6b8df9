/*
 * Moves affection between the purse's unspent pool and the per-lead counts in the archive, and
 * opens routes for keys. A slot's free route goes to the lead with the most affection at the
 * moment the slot is first settled, and buying a route settles its slot first.
 */
#include "core/rules/affection.h"

#include <algorithm>

namespace sixkeys {

// Each count stays within the limit of a count, but those of an edited record could together pass what an int
// holds: the sum stops at that limit too.
int TotalAffection(const GameSaveData& archive, const EncryptedData& purse) {
  long long total = purse.CanUseCardiacValue;
  for (const auto& [lead, points] : archive.CardiacData) total += points;
  return static_cast<int>(std::clamp(total, 0LL, static_cast<long long>(kMostOfACount)));
}

bool MoveAffection(GameSaveData& archive, EncryptedData& purse, int lead, int points) {
  int* given = archive.CardiacData.Find(lead);
  // Negative points go back to the pool: with -3, a lead that has 2 is refused, because 2 - 3 is
  // below zero. Both checks come before either count changes.
  if (!given || purse.CanUseCardiacValue < points || *given + points < 0) return false;
  *given += points;
  purse.CanUseCardiacValue -= points;
  return true;
}

int FavouriteLead(const GameSaveData& archive, RandomSource& random) {
  // The upper bound is exclusive, so this gives 1 to 3. It is drawn even when there is a
  // favourite, so a call advances the random source either way.
  const int anyone = random.Integer(1, 4);
  const auto best = std::ranges::max_element(archive.CardiacData, {}, &std::pair<int, int>::second);
  return best == archive.CardiacData.end() || best->second == 0 ? anyone : best->first;
}

BranchUnlockInfo* FindRouteSlot(GameSaveData& archive, int id) {
  const auto found = std::ranges::find(archive.BranchUnlockData, id, &BranchUnlockInfo::ID);
  return found == archive.BranchUnlockData.end() ? nullptr : &*found;
}

bool SettleRouteSlot(GameSaveData& archive, int id, RandomSource& random) {
  BranchUnlockInfo* slot = FindRouteSlot(archive, id);
  if (!slot) slot = &archive.BranchUnlockData.emplace_back(BranchUnlockInfo{.ID = id});
  if (slot->DefUnlock != CardiacValueCharacterType::CardiacValue_None) return false;
  slot->DefUnlock = static_cast<CardiacValueCharacterType>(FavouriteLead(archive, random));
  return true;
}

bool BuyRoute(GameSaveData& archive, EncryptedData& purse, int id, CardiacValueCharacterType lead,
              RandomSource& random) {
  const BranchUnlockInfo* slot = FindRouteSlot(archive, id);
  if (purse.KeyNum < kKeysPerRoute || (slot && slot->UnlockCharacters.Contains(lead))) return false;
  // Settling may append to the list and so move its elements. `slot` must not be used after this,
  // hence the second lookup.
  SettleRouteSlot(archive, id, random);
  FindRouteSlot(archive, id)->UnlockCharacters.push_back(lead);
  purse.KeyNum -= kKeysPerRoute;
  return true;
}

}  // namespace sixkeys
