// What it means to own an item, to be given one and to buy one.
#pragma once

#include "core/records.h"
#include "core/tables.h"

namespace sixkeys {

// A piece of furniture that came in an obtained package counts. A package is owned when all its keepsakes
// are.
bool Owns(const EncryptedData& purse, const Tables& tables, const NewItemSilhouette& item);
// What the item turns into when it is owned already. For a package, the petals that granting it pays.
int PetalWorth(const Tables& tables, const NewItemSilhouette& item);

// `times` multiplies only a currency. What a purse cannot hold changes nothing.
void Grant(EncryptedData& purse, const Tables& tables, const NewItemSilhouette& item, int times = 1);
// Both pay once, and nothing without a row; they say whether they paid.
bool GrantChapterReward(GameSaveData& archive, EncryptedData& purse, const Tables& tables, int chapter,
                        bool doubled);
bool GrantEasterEgg(GameSaveData& archive, EncryptedData& purse, const Tables& tables, int egg);

// False when there is too little, or `currency` is none.
bool Spend(EncryptedData& purse, NewItemType currency, int amount);
// A keepsake that is not owned yet, for its price in petals.
bool Buy(EncryptedData& purse, const Tables& tables, const NewItemSilhouette& item);

// The icon of the lead's newest skin, or -1.
int LatestSkinIcon(const EncryptedData& purse, const Tables& tables, CardiacValueCharacterType lead);

}  // namespace sixkeys
