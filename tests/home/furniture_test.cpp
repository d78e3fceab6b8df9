/*
 * Checks which home pieces are listed for a player and in what order. The fixture fills the
 * tables, and each test passes in what the player owns.
 */
#include "home/room/furniture.h"

#include <gmock/gmock.h>

namespace sixkeys {
namespace {

using testing::ElementsAre;

class Furniture : public testing::Test {
 protected:
  Furniture() {
    for (int id : {10, 11, 12, 13, 14, 15, 441, 492}) {
      ItemHomeInfo row;
      row.ID = id;
      // The catalogue goes by HomeID and the expected lists by ID: piece 10 stands in all_ as
      // 1010.
      row.HomeID = id + 1000;
      row.IsDefUnlock = id == 10;
      tables_._homeItems.push_back(row);
      all_.push_back({.ID = row.HomeID, .IsNewAdd = id == 15});
    }
    all_.push_back({.ID = 77});  // It has no row.
    AddPackage(1, PropPackageType::PropPackage_Home, {11});
    AddPackage(2, PropPackageType::PropPackage_Gift, {10, 12, 13, 441});
    AddPackage(3, PropPackageType::PropPackage_Gift, {14});
  }

  void AddPackage(int id, PropPackageType type, List<int> pieces) {
    NewItemPackageInfo& package = tables_._itemPackages.emplace_back();
    package.ID = id;
    package.PackageType = type;
    for (int piece : pieces) package.Items.push_back({piece, NewItemType::Home, 1});
  }

  Tables tables_;
  List<DecorationInfo> all_;
};

TEST_F(Furniture, ANewPlayerLacksOnlyGiftsAndPrizes) {
  EXPECT_THAT(ListedFurniture(all_, tables_, {}), ElementsAre(15, 10, 11, 441));
}

TEST_F(Furniture, WhatSheObtainedComesFirstAndOnlyOnce) {
  const EncryptedData owned{.NewObtainedPackages = {3}, .HomeList = {13, 10, 492, 12, 13, 999}};
  // Pieces of HomeList come in reverse, then those of packages. 13 keeps the place of its first
  // entry, 10 its usual one as it is unlocked by default, and 999 has no row.
  EXPECT_THAT(ListedFurniture(all_, tables_, owned), ElementsAre(12, 492, 13, 14, 15, 10, 11, 441));
}

}  // namespace
}  // namespace sixkeys
