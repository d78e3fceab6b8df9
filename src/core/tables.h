// The static tables: items, chapter rewards, the wheel, affection and feed tiers, side stories.
//
// The table NAME is content/tables/NAME.yaml followed by every file in content/tables/NAME/, each a list of
// rows. A lookup gives the first row that matches, or a row of zeros.
#pragma once

#include <string>

#include "core/items.h"
#include "engine/assets/picture.h"
#include "engine/assets/template.h"
#include "engine/scene/component.h"

namespace sixkeys {

ENUM(LevelType, LevelType_None, LevelType_MainLine, LevelType_Strand);
ENUM(TurntableType, Turntable_None, Turntable_Daily, Turntable_Holiday);
ENUM(PropPackageType, PropPackage_None, PropPackage_Home, PropPackage_Apparel, PropPackage_Gift,
     PropPackage_Chapter);

// What the rows of all item tables have.
struct ItemRow {
  int ID = 0;
  NewItemType Type = NewItemType::None;
  std::string Name, Desc;
  int ShowIconID = 0;            // A row of ItemIcons.
  int PetalValue = 0;            // Its price.
  int ConversionPetalValue = 0;  // What a second copy pays.
  bool IsDouble = false;
};

// A currency, or dog food.
struct NewItemInfo : ItemRow {
  FIELDS(ID, Type, Name, Desc, ShowIconID, IsDouble, PetalValue, ConversionPetalValue);
};

struct ItemApparelInfo : ItemRow {
  int ApparelID = 0;
  PartType ApparelType = PartType::Type_none;
  bool IsDefUnlock = false;
  FIELDS(ID, Type, ApparelID, ApparelType, Name, Desc, ShowIconID, PetalValue, IsDefUnlock, IsDouble,
         ConversionPetalValue);
};

struct ItemHomeInfo : ItemRow {
  int HomeID = 0;
  DecorationType HomeType = DecorationType::Deco_Room;
  bool IsDefUnlock = false;
  FIELDS(ID, Type, HomeID, HomeType, Name, Desc, ShowIconID, PetalValue, IsDefUnlock, IsDouble,
         ConversionPetalValue);
};

struct NewItemPackageInfo : ItemRow {
  PropPackageType PackageType = PropPackageType::PropPackage_None;
  List<NewItemSilhouette> Items;
  bool IsUnlock = false;
  int PropPackage_Pre_ID = 0;
  FIELDS(ID, Type, PackageType, ShowIconID, Name, Desc, Items, IsUnlock, PropPackage_Pre_ID, IsDouble);
};

struct CardiacBoySkinInfo : ItemRow {
  CardiacValueCharacterType BoyType = CardiacValueCharacterType::CardiacValue_None;
  bool IsUnlock = false;
  FIELDS(ID, Type, BoyType, Name, Desc, PetalValue, ConversionPetalValue, IsUnlock, ShowIconID);
};

struct RealThingInfo : ItemRow {
  FIELDS(ID, Type, Name, Desc, ShowIconID);
};

// A chapter's reward.
struct LevelInfo {
  int ID = 0;
  LevelType Type = LevelType::LevelType_None;
  std::string Name, Desc;
  bool IsDouble = false;
  float DoubleRatio = 0;
  List<NewItemSilhouette> ItemOutputs;
  FIELDS(ID, Type, Name, Desc, IsDouble, DoubleRatio, ItemOutputs);
};

struct EasterEggInfo {
  int ID = 0;
  std::string Name, Desc;
  List<NewItemSilhouette> ItemOutputs;
  FIELDS(ID, Name, Desc, ItemOutputs);
};

// A lottery wheel, valid from one "yyyyMMdd" to another, both included.
struct TurntableInfo {
  int ID = 0;
  TurntableType Type = TurntableType::Turntable_None;
  std::string Name, Desc, StartTime, EndTime;
  int FreeDailyTimes = 0;
  bool IsRefreshed = false;
  int PetalExtractionTimes = 0, ConsumptionPetalNum = 0, AdExtractionTimes = 0;
  List<TurntableItemSilhouette> Items;
  FIELDS(ID, Type, Name, Desc, StartTime, EndTime, FreeDailyTimes, IsRefreshed, PetalExtractionTimes,
         ConsumptionPetalNum, AdExtractionTimes, Items);
};

// The ids from which a wheel's cells of each type are filled.
struct TurntableExtractingItems {
  TurntableType Type = TurntableType::Turntable_None;
  List<int> HomeItemIDs, ApparelItemIDs, ItemPackageIDs, CardiacBoySkinIDs, RealThingIDs;
  FIELDS(Type, HomeItemIDs, ApparelItemIDs, ItemPackageIDs, CardiacBoySkinIDs, RealThingIDs);
};

struct CardiacValueInfo {
  int MinNum = 0, MaxNum = 0, IconID = 0;
  FIELDS(MinNum, MaxNum, IconID);
};

// A lead's portraits by affection, and what he says in the affection window.
struct CardiacValueCharacterInfo {
  CardiacValueCharacterType Type = CardiacValueCharacterType::CardiacValue_None;
  List<CardiacValueInfo> IconCondition;
  List<std::string> CardiacValuerDialogues;
  FIELDS(Type, IconCondition, CardiacValuerDialogues);
};

// One tier of a contact's feed: how far it opens, the chapter it needs and its price.
struct FriendCircleInfo {
  int Max = 0, ComChapter = 0, ConsumptionPetalNum = 0;
  FIELDS(Max, ComChapter, ConsumptionPetalNum);
};

struct FriendCircleUnlockInfo {
  CharacterType Type = CharacterType::Character_None;
  List<FriendCircleInfo> UnlockInfo;
  FIELDS(Type, UnlockInfo);
};

// A side story.
struct FanwaiData {
  int Id = 0;
  std::string Name, IconName;
  int FanwaiType = 0;
  std::string Desc;
  bool Unlock = false;
  NewItemType ItemType = NewItemType::None;
  int OptionFanwaiType = 0, Value = 0;
  std::string PrefabName;
  FIELDS(Id, Name, IconName, FanwaiType, Desc, Unlock, ItemType, OptionFanwaiType, Value, PrefabName);
};

// One line of a side story that is played as a chat.
struct FanwaiOptionContent {
  int ID = 0, FanwaiType = 0, StartEnd = 0;
  std::string NpcIcon, Content;
  bool AutomaticNext = false;
  std::string Choose1Slide, Choose2Slide;
  int Choose1ResultId = 0, Choose2ResultId = 0, Preform1 = 0, Preform2 = 0;
  FIELDS(ID, FanwaiType, StartEnd, NpcIcon, Content, AutomaticNext, Choose1Slide, Choose2Slide,
         Choose1ResultId, Choose2ResultId, Preform1, Preform2);
};

struct PublishingPlatformExclusiveItem {
  EPublishingPlatformType PlatformType = EPublishingPlatformType::None;
  List<NewItemSilhouette> ExclusiveItems;
  FIELDS(PlatformType, ExclusiveItems);
};

// A garment of the wardrobe: its thumbnail and how it looks worn.
struct ClothingInfo {
  int ID = 0;
  std::string Name;
  PartType Type = PartType::Type_none;
  Picture MinIcon_Pre, ShowImage_Pre, ShowImage_Back;  // The last is hair that hangs behind her.
  bool IsNew = false, IsUnlock = false;
  FIELDS(ID, Name, Type, MinIcon_Pre, ShowImage_Pre, ShowImage_Back, IsNew, IsUnlock);
};

struct ClothingStyle {
  StyleTyoe styleTyoe = StyleTyoe::Type_All;
  int OpenLevel = 0;
  List<ClothingInfo> Clothings;
  FIELDS(styleTyoe, OpenLevel, Clothings);
};

// An avatar.
struct IconInfo {
  int ID = 0;
  std::string Name;
  Picture Icon_Sprite;
  FIELDS(ID, Name, Icon_Sprite);
};

struct ChapterInfo {
  int ID = 0;
  std::string Name, TransitionPageName, SpecialTransitionPageName;
  FIELDS(ID, Name, TransitionPageName, SpecialTransitionPageName);
};

struct NewItemIconInfo {
  int ID = 0;
  NewItemType Type = NewItemType::None;
  std::string IconName;
  Picture ShowIcon;
  FIELDS(ID, Type, IconName, ShowIcon);
};

struct Tables {
  // A file that is broken is reported and left out.
  static Tables Load();

  const NewItemInfo& GetNewItemInfo_CurrencyItem(int id, NewItemType type) const;
  const ItemApparelInfo& GetApparelInfo(int id) const;
  const ItemApparelInfo& GetApparelInfo(int apparel_id, PartType type) const;
  const ItemHomeInfo& GetHomeInfo(int id) const;
  const ItemHomeInfo& GetHomeInfo(int home_id, DecorationType type) const;
  const NewItemPackageInfo& GetItemPackageInfo(int id) const;
  const CardiacBoySkinInfo& GetCardiacBoySkinInfo(int id) const;
  const RealThingInfo& GetRealThingInfo(int id) const;
  // The row of an item of any type.
  const ItemRow& RowOf(const NewItemSilhouette& item) const;

  const NewItemIconInfo& GetItemIconInfo(int id) const;
  Picture GetSpriteCurrency(NewItemType type) const;
  const IconInfo& GetIconInfo(int id) const;
  const LevelInfo& GetLevelInfo(int chapter) const;
  const ChapterInfo& GetChapterInfo(int chapter) const;
  const EasterEggInfo& GetEasterEggInfo(int id) const;
  // 0 is today's wheel: the last one whose period covers the day.
  const TurntableInfo& GetTurntableInfo(int id) const;
  const TurntableInfo& WheelOn(const std::string& day) const;
  const TurntableExtractingItems& TurntableExtractingItemInfo(TurntableType type) const;
  const CardiacValueCharacterInfo& GetCardiacValueCharacterInfo(CardiacValueCharacterType type) const;
  const FriendCircleUnlockInfo& GetFriendCircleUnlockInfo(CharacterType type) const;
  const List<FanwaiData>& GetFanwaiData() const { return _fanwaiConfigs; }
  const List<FanwaiOptionContent>& GetFanwaiOptionContent() const { return _fanwaiOptionContents; }
  List<int> GetAndroidFreeHomes() const;

  // The two adjustments made after loading: other platforms' items go, and the later everyday garments move
  // to the shop's style.
  void RemoveExclusiveItem();
  void InitAllClothing();

  List<ClothingStyle> AllClothing;
  List<IconInfo> AllIcons;
  List<ChapterInfo> AllChapterInfo;
  List<NewItemIconInfo> _itemIcons;
  List<NewItemInfo> _currencyItems;
  List<ItemApparelInfo> _spparelItems;
  List<ItemHomeInfo> _homeItems;
  List<LevelInfo> _levelInfos;
  List<EasterEggInfo> _easterEggInfos;
  List<TurntableInfo> _turntableInfos;
  List<TurntableExtractingItems> _turntableExtractingItemInfos;
  List<NewItemPackageInfo> _itemPackages;
  List<CardiacValueCharacterInfo> _cardiacValueCharactere;
  List<FriendCircleUnlockInfo> _friendCircleUnlockInfos;
  List<CardiacBoySkinInfo> _cardiacBoySkinInfos;
  List<RealThingInfo> _realThingInfos;
  List<FanwaiData> _fanwaiConfigs;
  List<FanwaiOptionContent> _fanwaiOptionContents;
  List<PublishingPlatformExclusiveItem> _publishingPlatformList;
  List<NewItemSilhouette> _allExclusiveItems;
  List<int> _androidFreeHomePackages;
};

// The start scene's tables, loaded when it is created.
class GameData_Def : public Component, public Tables {
 public:
  static inline Ref<GameData_Def> Instance;

 private:
  void OnCreated() override;
};

struct GameCommonHelper {
  // Empty, with an error in the log, when the item has none.
  static Picture IconByIdType(const NewItemSilhouette& item);
  static Picture IconByIdType(int itemId, NewItemType itemType) { return IconByIdType({itemId, itemType}); }
};

}  // namespace sixkeys
