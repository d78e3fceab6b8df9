// Checks that the tables agree with each other.
#include "core/records.h"
#include "core/rules/wheel.h"
#include "core/sys_define.h"
#include "engine/assets/content.h"

namespace sixkeys {
namespace {

// The fault finishes the sentence that begins with the row: table "LevelInfos", id 7 and "is
// missing" are reported as "tables/LevelInfos: row 7 is missing".
void Require(bool holds, std::string_view table, int id, std::string_view fault) {
  if (!holds) ReportError(fmt::format("tables/{}: row {} {}", table, id, fault));
}

// A lookup stops at the first match, so a second row with the same id could never be reached by
// it.
template <class Row>
void CheckTable(const Tables& tables, std::string_view table, const List<Row>& rows) {
  List<int> ids;
  for (const Row& row : rows) {
    Require(AddOnce(ids, row.ID), table, row.ID, "is there twice");
    // Tables such as LevelInfos have no ShowIconID, so this must be `if constexpr` for the
    // template to compile with their rows. A failed lookup gives a row of zeros, hence the test of
    // ID against 0.
    if constexpr (std::is_base_of_v<ItemRow, Row>)
      Require(tables.GetItemIconInfo(row.ShowIconID).ID != 0, table, row.ID, "has no icon");
  }
}

// `id` is the row that gives the items, so a report leads to the row that has to be edited.
void CheckItems(const Tables& tables, std::string_view table, int id, const List<NewItemSilhouette>& items) {
  for (const NewItemSilhouette& item : items)
    Require(tables.RowOf(item).ID != 0, table, id,
            fmt::format("gives {} {}, which has no row", NameOf(item.Type), item.ID));
}

// The pools hold bare ids. The list an id stands in decides its type, which RowOf needs to find
// the row.
void CheckWheel(const Tables& tables, const TurntableInfo& wheel) {
  const TurntableExtractingItems& pools = tables.TurntableExtractingItemInfo(wheel.Type);
  Require(CanBuildWheel(wheel, pools), "TurntableInfos", wheel.ID, "has an empty cell or pool");
  List<NewItemSilhouette> pooled;
  for (const int id : pools.HomeItemIDs) pooled.push_back({id, NewItemType::Home});
  for (const int id : pools.ApparelItemIDs) pooled.push_back({id, NewItemType::Apparel});
  for (const int id : pools.ItemPackageIDs) pooled.push_back({id, NewItemType::ItemPackage});
  for (const int id : pools.CardiacBoySkinIDs) pooled.push_back({id, NewItemType::CardiacBoySkin});
  // Reported under the wheel's id, although the ids come from the pools of its type.
  CheckItems(tables, "TurntableInfos", wheel.ID, pooled);
}

void CheckTables() {
  // A copy of its own, on which RemoveExclusiveItem is not called, so items exclusive to other
  // platforms are checked too.
  const Tables tables = Tables::Load();
  CheckTable(tables, "ItemIcons", tables._itemIcons);
  CheckTable(tables, "AllIcons", tables.AllIcons);
  CheckTable(tables, "CurrencyItems", tables._currencyItems);
  CheckTable(tables, "HomeItems", tables._homeItems);
  CheckTable(tables, "ApparelItems", tables._spparelItems);
  CheckTable(tables, "ItemPackages", tables._itemPackages);
  CheckTable(tables, "CardiacBoySkinInfos", tables._cardiacBoySkinInfos);
  CheckTable(tables, "LevelInfos", tables._levelInfos);
  CheckTable(tables, "EasterEggInfo", tables._easterEggInfos);
  // Chapters count from 1 and the last is included. Without its row, a chapter would get the row
  // of zeros, which has no rewards.
  for (int chapter = 1; chapter <= SysDefine::_localVersionMaxChapter; ++chapter)
    Require(tables.GetLevelInfo(chapter).ID != 0, "LevelInfos", chapter, "is missing");
  for (const auto& row : tables._levelInfos) CheckItems(tables, "LevelInfos", row.ID, row.ItemOutputs);
  for (const auto& row : tables._easterEggInfos) CheckItems(tables, "EasterEggInfo", row.ID, row.ItemOutputs);
  for (const auto& row : tables._itemPackages) CheckItems(tables, "ItemPackages", row.ID, row.Items);
  for (const TurntableInfo& wheel : tables._turntableInfos) CheckWheel(tables, wheel);
}
LINT_CHECK(CheckTables);

}  // namespace
}  // namespace sixkeys
