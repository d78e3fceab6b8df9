/*
 * Works out which furniture the editor lists and in what order. ListedFurniture sorts the pieces
 * into owned, packaged and free ones, with the helpers above it deciding the last two, then joins
 * the groups. A piece that fits no group is left out.
 */
#include "home/room/furniture.h"

namespace sixkeys {
namespace {

const List<int> kFreeThoughPackaged{441, 494, 495, 496, 497, 498};
const List<int> kPromotionPrizes{492, 493};

bool IsItemInItemPackage(int id, const Tables& tables) {
  for (const NewItemPackageInfo& package : tables._itemPackages)
    for (const NewItemSilhouette& item : package.Items)
      if (item.ID == id && item.Type == NewItemType::Home &&
          package.PackageType != PropPackageType::PropPackage_Home)
        return true;
  return false;
}

bool IsFree(int id, const Tables& tables) {
  // Being in a package of another kind than home makes a piece not free unless it is excepted: 441
  // is free even when packaged, while 492 is not free even outside a package.
  return IsItemInItemPackage(id, tables) ? kFreeThoughPackaged.Contains(id) : !kPromotionPrizes.Contains(id);
}

bool CameInAPackage(int id, const Tables& tables, const EncryptedData& owned) {
  for (int package : owned.NewObtainedPackages)
    for (const NewItemSilhouette& item : tables.GetItemPackageInfo(package).Items)
      if (item.ID == id) return true;
  return false;
}

}  // namespace

List<int> ListedFurniture(const List<DecorationInfo>& all, const Tables& tables, const EncryptedData& owned) {
  List<int> listed, packaged, obtained;
  const auto put_first = [&](int id) { listed.insert(listed.begin(), id); };
  for (const DecorationInfo& piece : all) {
    const ItemHomeInfo& row = tables.GetHomeInfo(piece.ID, piece.Type);
    if (row.ID <= 0) continue;
    if (!row.IsDefUnlock && owned.HomeList.Contains(row.ID))
      obtained.push_back(row.ID);
    else if (!row.IsDefUnlock && CameInAPackage(row.ID, tables, owned))
      packaged.push_back(row.ID);
    else if (row.IsDefUnlock || IsFree(row.ID, tables))
      piece.IsNewAdd ? put_first(row.ID) : listed.push_back(row.ID);
  }
  // Later insertions end up further forward, so owned pieces go in last. With 7, 9 in HomeList the
  // result starts 9, 7.
  for (int id : packaged) put_first(id);
  for (int id : owned.HomeList)
    if (obtained.Contains(id) && !listed.Contains(id)) put_first(id);
  return listed;
}

}  // namespace sixkeys
