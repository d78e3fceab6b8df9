/*
 * Reads the game's data tables into lists of rows and finds rows in them by id, type or day. Load
 * fills the lists, then drops the exclusive items of other platforms and regroups the clothing,
 * both of which need the lists complete. GameData_Def takes the result over when it is created and
 * is the instance the rest goes through. The lookups hand out references, so the lists should stay
 * unchanged after loading.
 */
#include "core/tables.h"

#include "core/config_data.h"
#include "core/first_row.h"
#include "core/records.h"
#include "core/sys_define.h"
#include "engine/assets/content.h"

namespace sixkeys {
namespace {

// The last ID that stays in the default style: 108 stays, 109 goes on sale.
constexpr int kLastEverydayGarment = 108;

List<std::string> FilesOfTable(const std::string& name) {
  const std::string path = "tables/" + name;
  List<std::string> files = ListContent(path);
  // A table may be one file, a folder of files, or both. The single file goes in front, so its
  // rows come first, which matters wherever the first match wins.
  if (ContentExists(path + ".yaml")) files.insert(files.begin(), path);
  return files;
}

template <class Row>
void LoadTable(const std::string& name, List<Row>& rows) {
  for (const std::string& file : FilesOfTable(name)) {
    // Caught for each file, so a broken one is reported and the others still load. A file is
    // parsed whole before its rows are moved, so a broken one adds none.
    try {
      for (Row& row : LoadData<List<Row>>(file)) rows.push_back(std::move(row));
    } catch (const DataError& error) {
      ReportError(error.what());
    }
  }
}

void RemoveRow(auto& rows, int id) {
  // Takes out the first row with this ID, and does nothing when there is none.
  const auto found = std::ranges::find(rows, id, &ItemRow::ID);
  if (found != rows.end()) rows.erase(found);
}

}  // namespace

Tables Tables::Load() {
  Tables tables;
  LoadTable("AllClothing", tables.AllClothing);
  LoadTable("AllIcons", tables.AllIcons);
  LoadTable("AllChapterInfo", tables.AllChapterInfo);
  LoadTable("ItemIcons", tables._itemIcons);
  LoadTable("AndroidFreeHomePackages", tables._androidFreeHomePackages);
  LoadTable("CurrencyItems", tables._currencyItems);
  LoadTable("ApparelItems", tables._spparelItems);
  LoadTable("HomeItems", tables._homeItems);
  LoadTable("LevelInfos", tables._levelInfos);
  LoadTable("EasterEggInfo", tables._easterEggInfos);
  LoadTable("TurntableInfos", tables._turntableInfos);
  LoadTable("TurntableExtractingItemInfos", tables._turntableExtractingItemInfos);
  LoadTable("ItemPackages", tables._itemPackages);
  LoadTable("CardiacValueCharactere", tables._cardiacValueCharactere);
  LoadTable("FriendCircleUnlockInfos", tables._friendCircleUnlockInfos);
  LoadTable("CardiacBoySkinInfos", tables._cardiacBoySkinInfos);
  LoadTable("RealThingInfo", tables._realThingInfos);
  LoadTable("FanwaiData", tables._fanwaiConfigs);
  LoadTable("FanwaiOptionContent", tables._fanwaiOptionContents);
  LoadTable("PublishingPlatformList", tables._publishingPlatformList);
  LoadTable("AllExclusiveItems", tables._allExclusiveItems);
  // Without the platform list nothing says which exclusive items to keep, so none are removed.
  if (!FilesOfTable("PublishingPlatformList").empty()) tables.RemoveExclusiveItem();
  tables.InitAllClothing();
  return tables;
}

void Tables::RemoveExclusiveItem() {
  const auto ours = [](const auto& row) { return row.PlatformType == SysDefine::PublishingPlatform; };
  // A reference into the platform list. It stays valid because the loop erases from the apparel
  // and home lists alone.
  const List<NewItemSilhouette>& kept = FirstRow(_publishingPlatformList, ours).ExclusiveItems;
  for (const NewItemSilhouette& item : _allExclusiveItems) {
    if (kept.Contains(item)) continue;
    // Exclusive items of types other than these two are left where they are.
    if (item.Type == NewItemType::Apparel) RemoveRow(_spparelItems, item.ID);
    if (item.Type == NewItemType::Home) RemoveRow(_homeItems, item.ID);
  }
}

void Tables::InitAllClothing() {
  // Moves the later garments from the default style to the one for sale. They are gathered on the
  // way through the list, so a Type_Sell group receives just those of the Type_Def groups before
  // it, and the order of the rows in the table matters.
  const auto is_later = [](const ClothingInfo& garment) { return garment.ID > kLastEverydayGarment; };
  List<ClothingInfo> for_sale;
  for (auto& [style, level, garments] : AllClothing) {
    if (style == StyleTyoe::Type_Sell) garments.insert(garments.end(), for_sale.begin(), for_sale.end());
    if (style != StyleTyoe::Type_Def) continue;
    // Copied before they are erased, since the erasing would lose them.
    std::ranges::copy_if(garments, std::back_inserter(for_sale), is_later);
    std::erase_if(garments, is_later);
  }
}

const NewItemInfo& Tables::GetNewItemInfo_CurrencyItem(int id, NewItemType type) const {
  // Both must match, so currencies of different types may share an ID.
  return FirstRow(_currencyItems, [=](const auto& row) { return row.ID == id && row.Type == type; });
}
// Searches by the apparel's number within its part type, which is not the row's own ID. The
// overload with a single number takes that ID. The home items have the same two ways in.
const ItemApparelInfo& Tables::GetApparelInfo(int apparel_id, PartType type) const {
  return FirstRow(_spparelItems,
                  [=](const auto& row) { return row.ApparelID == apparel_id && row.ApparelType == type; });
}
const ItemHomeInfo& Tables::GetHomeInfo(int home_id, DecorationType type) const {
  return FirstRow(_homeItems, [=](const auto& row) { return row.HomeID == home_id && row.HomeType == type; });
}
const ItemApparelInfo& Tables::GetApparelInfo(int id) const { return RowWithId(_spparelItems, id); }
const ItemHomeInfo& Tables::GetHomeInfo(int id) const { return RowWithId(_homeItems, id); }
const NewItemPackageInfo& Tables::GetItemPackageInfo(int id) const { return RowWithId(_itemPackages, id); }
const CardiacBoySkinInfo& Tables::GetCardiacBoySkinInfo(int id) const {
  return RowWithId(_cardiacBoySkinInfos, id);
}
const RealThingInfo& Tables::GetRealThingInfo(int id) const { return RowWithId(_realThingInfos, id); }
const NewItemIconInfo& Tables::GetItemIconInfo(int id) const { return RowWithId(_itemIcons, id); }
Picture Tables::GetSpriteCurrency(NewItemType type) const { return RowOfType(_itemIcons, type).ShowIcon; }
const IconInfo& Tables::GetIconInfo(int id) const { return RowWithId(AllIcons, id); }
const LevelInfo& Tables::GetLevelInfo(int chapter) const { return RowWithId(_levelInfos, chapter); }
const ChapterInfo& Tables::GetChapterInfo(int chapter) const { return RowWithId(AllChapterInfo, chapter); }
const EasterEggInfo& Tables::GetEasterEggInfo(int id) const { return RowWithId(_easterEggInfos, id); }
const TurntableExtractingItems& Tables::TurntableExtractingItemInfo(TurntableType type) const {
  return RowOfType(_turntableExtractingItemInfos, type);
}
const CardiacValueCharacterInfo& Tables::GetCardiacValueCharacterInfo(CardiacValueCharacterType type) const {
  return RowOfType(_cardiacValueCharactere, type);
}
const FriendCircleUnlockInfo& Tables::GetFriendCircleUnlockInfo(CharacterType type) const {
  return RowOfType(_friendCircleUnlockInfos, type);
}

// Gives the common part of an item's row, whichever table it is in. Types without a case of their
// own are looked up among the currency items, so a new type with its own table needs a case here.
const ItemRow& Tables::RowOf(const NewItemSilhouette& item) const {
  switch (item.Type) {
    case NewItemType::Home:
      return GetHomeInfo(item.ID);
    case NewItemType::Apparel:
      return GetApparelInfo(item.ID);
    case NewItemType::ItemPackage:
      return GetItemPackageInfo(item.ID);
    case NewItemType::CardiacBoySkin:
      return GetCardiacBoySkinInfo(item.ID);
    case NewItemType::RealThing:
      return GetRealThingInfo(item.ID);
    default:
      return GetNewItemInfo_CurrencyItem(item.ID, item.Type);
  }
}

const TurntableInfo& Tables::GetTurntableInfo(int id) const {
  // An id of 0 asks for the wheel that is on today.
  return id == 0 ? WheelOn(ConfigData::GetCurTime()) : RowWithId(_turntableInfos, id);
}

const TurntableInfo& Tables::WheelOn(const std::string& day) const {
  // Static, so that the reference is still good after the return when no wheel is on. Callers then
  // get a row of default values.
  static const TurntableInfo kNone;
  const TurntableInfo* latest = &kNone;
  // Times are compared as text, which orders them properly only if all are written alike, with the
  // largest unit first. Both ends count as within. The search goes on after a match, so if the
  // first and third wheels cover the day, the third is returned.
  for (const TurntableInfo& wheel : _turntableInfos)
    if (wheel.StartTime <= day && day <= wheel.EndTime) latest = &wheel;
  return *latest;
}

List<int> Tables::GetAndroidFreeHomes() const {
  List<int> ids;
  // A home that is in several packages is listed once. The type of an item is not looked at, so
  // these packages are expected to hold homes.
  for (const int package : _androidFreeHomePackages)
    for (const NewItemSilhouette& item : GetItemPackageInfo(package).Items) AddOnce(ids, item.ID);
  return ids;
}

void GameData_Def::OnCreated() {
  Instance = this;
  // Assigns to the Tables part alone, so the component's own state is untouched while all the
  // lists are replaced.
  static_cast<Tables&>(*this) = Load();
}
COMPONENT(GameData_Def, Component);

Picture GameCommonHelper::IconByIdType(const NewItemSilhouette& item) {
  const Tables& tables = *GameData_Def::Instance;
  // Goes in two steps: the item's row names an icon ID, and that icon's row holds the picture.
  const int icon_id = tables.RowOf(item).ShowIconID;
  // Logged only. The lookup goes on with 0, and the caller may receive an empty picture.
  if (icon_id == 0) LogError("返回道具icon时，道具id==0");
  const Picture icon = tables.GetItemIconInfo(icon_id).ShowIcon;
  if (!icon) LogError("返回道具icon时，sprite==null");
  return icon;
}

}  // namespace sixkeys
