/*
 * Decides what a purse owns and pays items into it. Grant is the common way in: a currency raises
 * a balance, a keepsake joins its list or turns into petals if already owned, and a package is
 * granted item by item. Chapter and easter egg rewards pass through a list of received ids first,
 * and buying takes the price before it grants.
 */
#include "core/rules/granting.h"

namespace sixkeys {
namespace {

using enum NewItemType;

// Points into the purse, so callers change the balance directly. The last case takes whatever
// currency is neither of the first two.
int* BalanceOf(EncryptedData& purse, NewItemType type) {
  if (!IsCurrency(type)) return nullptr;
  return type == CardiacValue ? &purse.CanUseCardiacValue : type == Petal ? &purse.PetalNum : &purse.KeyNum;
}

// Any type other than the first two ends in the skin list, so callers must have checked
// IsKeepsake.
auto& OwnedIds(auto& purse, NewItemType keepsake) {
  return keepsake == Home      ? purse.HomeList
         : keepsake == Apparel ? purse.ApparelList
                               : purse.CardiacBoySkinList;
}

bool InObtainedPackage(const EncryptedData& purse, const Tables& tables, int id) {
  for (const int package : purse.NewObtainedPackages)
    for (const NewItemSilhouette& item : tables.GetItemPackageInfo(package).Items)
      if (item.ID == id) return true;
  return false;
}

void GrantKeepsake(EncryptedData& purse, const Tables& tables, const NewItemSilhouette& item) {
  // Testing ownership first keeps ids from being listed twice: a second copy worth 50 adds 50
  // petals and no id.
  if (Owns(purse, tables, item)) {
    AddToCount(purse.PetalNum, PetalWorth(tables, item));
  } else {
    OwnedIds(purse, item.Type).push_back(item.ID);
  }
}

void GrantPackage(EncryptedData& purse, const Tables& tables, int id) {
  for (const NewItemSilhouette& item : tables.GetItemPackageInfo(id).Items) {
    // A package inside a package is logged and skipped. This also bounds the recursion between
    // Grant and GrantPackage when a package lists itself.
    if (item.Type == ItemPackage) {
      Log("数据有误请检查！！！");
    } else {
      Grant(purse, tables, item);
    }
  }
}

bool GrantOnce(List<int>& received, const auto& row, int times, EncryptedData& purse, const Tables& tables) {
  // Id 0 stands for no row. The id is recorded before anything is paid, and a second call stops
  // here because AddOnce finds it.
  if (row.ID == 0 || !AddOnce(received, row.ID)) return false;
  for (const NewItemSilhouette& item : row.ItemOutputs) Grant(purse, tables, item, times);
  return true;
}

}  // namespace

bool Owns(const EncryptedData& purse, const Tables& tables, const NewItemSilhouette& item) {
  if (item.Type == ItemPackage) {
    // Currencies inside do not count against ownership, so a package without keepsakes is owned by
    // everyone.
    return std::ranges::all_of(tables.GetItemPackageInfo(item.ID).Items, [&](const NewItemSilhouette& inner) {
      return !IsKeepsake(inner.Type) || Owns(purse, tables, inner);
    });
  }
  if (item.Type == Home && InObtainedPackage(purse, tables, item.ID)) return true;
  return IsKeepsake(item.Type) && OwnedIds(purse, item.Type).Contains(item.ID);
}

int PetalWorth(const Tables& tables, const NewItemSilhouette& item) {
  if (IsKeepsake(item.Type)) return tables.RowOf(item).ConversionPetalValue;
  if (item.Type != ItemPackage) return item.Num;
  int worth = 0;
  // Other currencies add nothing: a keepsake worth 30, 20 petals and a key make 50. Inner packages
  // are left out, just as GrantPackage skips them.
  for (const NewItemSilhouette& inner : tables.GetItemPackageInfo(item.ID).Items)
    if (IsKeepsake(inner.Type) || inner.Type == Petal) worth += PetalWorth(tables, inner);
  return worth;
}

void Grant(EncryptedData& purse, const Tables& tables, const NewItemSilhouette& item, int times) {
  // The 1LL makes the product a long long, so a large Num times a large factor does not overflow
  // an int before AddToCount sees it.
  if (int* balance = BalanceOf(purse, item.Type)) AddToCount(*balance, 1LL * item.Num * times);
  if (IsKeepsake(item.Type)) GrantKeepsake(purse, tables, item);
  if (item.Type == ItemPackage) GrantPackage(purse, tables, item.ID);
}

bool GrantChapterReward(GameSaveData& archive, EncryptedData& purse, const Tables& tables, int chapter,
                        bool doubled) {
  const LevelInfo& row = tables.GetLevelInfo(chapter);
  // The cast drops any fraction of the ratio, so 2.5 would pay double.
  return GrantOnce(archive.ReceivedLevels, row, doubled ? static_cast<int>(row.DoubleRatio) : 1, purse,
                   tables);
}

bool GrantEasterEgg(GameSaveData& archive, EncryptedData& purse, const Tables& tables, int egg) {
  return GrantOnce(archive.ReceivedEasterEgg, tables.GetEasterEggInfo(egg), 1, purse, tables);
}

bool Spend(EncryptedData& purse, NewItemType currency, int amount) {
  int* balance = BalanceOf(purse, currency);
  if (!balance || *balance < amount) return false;
  *balance -= amount;
  return true;
}

bool Buy(EncryptedData& purse, const Tables& tables, const NewItemSilhouette& item) {
  // The order matters: Spend already takes the petals, so ownership has to be ruled out first.
  if (Owns(purse, tables, item) || !Spend(purse, Petal, tables.RowOf(item).PetalValue)) return false;
  Grant(purse, tables, item);
  return true;
}

int LatestSkinIcon(const EncryptedData& purse, const Tables& tables, CardiacValueCharacterType lead) {
  int icon = -1;
  // GrantKeepsake appends new ids at the end, so the last match is the newest skin and the loop
  // must not stop early.
  for (const int id : purse.CardiacBoySkinList)
    if (const CardiacBoySkinInfo& skin = tables.GetCardiacBoySkinInfo(id); skin.BoyType == lead)
      icon = skin.ShowIconID;
  return icon;
}

}  // namespace sixkeys
