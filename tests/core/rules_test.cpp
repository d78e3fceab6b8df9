/*
 * Checks the game's rules as plain functions over records, with no scene, save file or clock: the
 * tables, the archive and the purse are built in place, and the day is passed in as text. Many
 * tests run a list of steps against one archive and purse, so each step starts from what the
 * earlier ones left and their order matters. Whole records are compared as JSON, which also
 * catches a change to a field that the rule should have left alone.
 */
#include <gmock/gmock.h>

#include <set>

#include "core/rules/affection.h"
#include "core/rules/daily.h"
#include "core/rules/granting.h"
#include "core/rules/wheel.h"

namespace sixkeys {
namespace {

using enum NewItemType;
using enum CardiacValueCharacterType;
using testing::ElementsAre;
using Item = NewItemSilhouette;

// Rows are written as text under the field names of the record, and a field that is left out keeps
// its default.
template <class T>
T FromYaml(std::string_view yaml) {
  return FromValue<T>(ParseYaml(yaml, "test"), {.strict = true});
}

// Package 1 is built for the edge cases: it holds an item that can be converted into petals, one
// that cannot, and another package. Home item 2 has neither a price nor a conversion value.
Tables SampleTables() {
  return {
      ._spparelItems = FromYaml<List<ItemApparelInfo>>("[{ID: 1, PetalValue: 30, ConversionPetalValue: 6}]"),
      ._homeItems =
          FromYaml<List<ItemHomeInfo>>("[{ID: 1, PetalValue: 20, ConversionPetalValue: 5}, {ID: 2}]"),
      ._levelInfos = FromYaml<List<LevelInfo>>(
          "[{ID: 4, DoubleRatio: 2.9, ItemOutputs: [{Type: Petal, Num: 10}, {ID: 2, Type: Home, Num: 1}]}]"),
      ._easterEggInfos = FromYaml<List<EasterEggInfo>>("[{ID: 2, ItemOutputs: [{Type: Key, Num: 1}]}]"),
      ._itemPackages = FromYaml<List<NewItemPackageInfo>>(R"(
        - {ID: 1, Items: [{ID: 1, Type: CardiacBoySkin}, {ID: 1, Type: Home}, {ID: 2, Type: Home},
                          {Type: Key, Num: 3}, {ID: 2, Type: ItemPackage}]}
        - {ID: 2, Items: [{Type: Petal, Num: 7}]})"),
      ._cardiacBoySkinInfos = FromYaml<List<CardiacBoySkinInfo>>(R"(
        - {ID: 1, BoyType: CardiacValue_DaYao, ShowIconID: 11}
        - {ID: 2, BoyType: CardiacValue_DaYao, ShowIconID: 12}
        - {ID: 3, BoyType: CardiacValue_DaBai, ShowIconID: 13})"),
  };
}

// An owned item turns into its conversion value once, however many times it is granted: apparel 1
// twice gives 6 petals. Package 1 is opened once despite its count of 4 and two times: owned home
// 1 gives 5 petals, home 2 and the skin are added, 3 keys come in, and the package inside stays
// shut, or its 7 petals would make 12. Counts stop at 0 and at 999999999, even where the plain
// product would overflow an int.
TEST(Granting, PutsEachTypeWhereItBelongs) {
  const struct {
    Item item;
    int times;
    const char *before, *after;
  } cases[] = {
      {{1, CardiacValue, 5}, 1, "{CanUseCardiacValue: 1}", "{CanUseCardiacValue: 6}"},
      {{3, Key, 5}, 2, "{}", "{KeyNum: 10}"},
      {{1, Apparel, 1}, 2, "{HomeList: [1]}", "{HomeList: [1], ApparelList: [1]}"},
      {{1, Apparel, 1}, 2, "{ApparelList: [1]}", "{ApparelList: [1], PetalNum: 6}"},
      {{1, Home, 1}, 1, "{NewObtainedPackages: [1]}", "{NewObtainedPackages: [1], PetalNum: 5}"},
      {{9, Home, 1}, 1, "{HomeList: [9]}", "{HomeList: [9]}"},
      {{1, ItemPackage, 4},
       2,
       "{HomeList: [1]}",
       "{HomeList: [1, 2], CardiacBoySkinList: [1], KeyNum: 3, PetalNum: 5}"},
      {{9, ItemPackage, 1}, 1, "{}", "{}"},
      {{1, RealThing, 1}, 1, "{}", "{}"},
      // An owed prize comes from a save, and may be of any size.
      {{2, Petal, 2147483647}, 2, "{PetalNum: 999999990}", "{PetalNum: 999999999}"},
      {{3, Key, -2147483647}, 2, "{KeyNum: 4}", "{KeyNum: 0}"},
      {{1, Apparel, 1},
       1,
       "{ApparelList: [1], PetalNum: 999999998}",
       "{ApparelList: [1], PetalNum: 999999999}"},
  };
  for (const auto& [item, times, before, after] : cases) {
    auto purse = FromYaml<EncryptedData>(before);
    Grant(purse, SampleTables(), item, times);
    EXPECT_EQ(ToJson(purse), ToJson(FromYaml<EncryptedData>(after))) << ToJson(item) << " to " << before;
  }
}

TEST(Granting, RewardsArePaidOnceAndTheRatioIsTruncated) {
  const Tables tables = SampleTables();
  GameSaveData archive;
  EncryptedData purse;
  // The ratio of 2.9 counts as 2, so 10 petals become 20 and not 29. The repeat is refused
  // although it asks for the plain reward, and chapter 5 has no row to pay from.
  EXPECT_TRUE(GrantChapterReward(archive, purse, tables, 4, true));
  EXPECT_FALSE(GrantChapterReward(archive, purse, tables, 4, false));
  EXPECT_FALSE(GrantChapterReward(archive, purse, tables, 5, false));
  EXPECT_TRUE(GrantEasterEgg(archive, purse, tables, 2));
  EXPECT_FALSE(GrantEasterEgg(archive, purse, tables, 2));
  EXPECT_EQ(ToJson(purse), ToJson(EncryptedData{.PetalNum = 20, .KeyNum = 1, .HomeList = {2}}));
  // The refused chapter 5 must not be marked as received.
  EXPECT_THAT(archive.ReceivedLevels, ElementsAre(4));
}

TEST(Granting, BuyingNeedsThePriceAndAnItemNotOwned) {
  const Tables tables = SampleTables();
  EncryptedData purse{.PetalNum = 49};
  // Home 1 costs 20 and leaves 29. The repeat is refused because the item is owned, and apparel 1
  // because its price of 30 is one petal too much.
  EXPECT_TRUE(Buy(purse, tables, {1, Home}));
  EXPECT_FALSE(Buy(purse, tables, {1, Home}));
  EXPECT_FALSE(Buy(purse, tables, {1, Apparel}));
  EXPECT_EQ(ToJson(purse), ToJson(EncryptedData{.PetalNum = 29, .HomeList = {1}}));
}

TEST(Granting, AnswersAboutPackagesAndSkins) {
  const Tables tables = SampleTables();
  // Package 2 holds nothing but petals, so nothing in it can be lacking and it counts as owned
  // even by an empty purse.
  EXPECT_TRUE(Owns({}, tables, {2, ItemPackage}));
  // Skin 1 is still lacking here. With it the package is complete, though its keys and the inner
  // package are not held.
  EXPECT_FALSE(Owns({.HomeList = {1, 2}}, tables, {1, ItemPackage}));
  EXPECT_TRUE(Owns({.HomeList = {1, 2}, .CardiacBoySkinList = {1}}, tables, {1, ItemPackage}));
  // Only the conversion value of home 1 counts; the 7 petals of the inner package are not added.
  EXPECT_EQ(PetalWorth(tables, {1, ItemPackage, 1}), 5);
  // Order in the list decides, not the ID: skin 1 was added after skin 2, so its icon 11 wins, and
  // skin 3 belongs to another lead. A lead without a skin gives -1.
  EXPECT_EQ(LatestSkinIcon({.CardiacBoySkinList = {2, 1, 3}}, tables, CardiacValue_DaYao), 11);
  EXPECT_EQ(LatestSkinIcon({.CardiacBoySkinList = {2, 1, 3}}, tables, CardiacValue_ZhuoZong), -1);
}

TEST(Affection, MovesOnlyWhatThereIs) {
  GameSaveData archive;
  EncryptedData purse{.CanUseCardiacValue = 3};
  // The steps share one pool of 3: 4 points are too many, lead 5 does not exist, 3 points empty
  // the pool, lead 2 cannot give back 4 of its 3, and giving back 2 refills the pool to 2.
  const struct {
    int lead, points;
    bool moved;
    int pool;
  } steps[] = {{2, 4, false, 3}, {5, 1, false, 3}, {2, 3, true, 0}, {2, -4, false, 0}, {2, -2, true, 2}};
  for (const auto& [lead, points, moved, pool] : steps) {
    EXPECT_EQ(MoveAffection(archive, purse, lead, points), moved) << points << " to " << lead;
    EXPECT_EQ(purse.CanUseCardiacValue, pool);
    // Points only change sides, so the total stays 3 after a refused move as well as after one
    // that went through.
    EXPECT_EQ(TotalAffection(archive, purse), 3);
  }
  // An edited record's counts, each at the limit, add up to no more than it.
  archive.CardiacData = {{1, kMostOfACount}, {2, kMostOfACount}, {3, kMostOfACount}};
  purse.CanUseCardiacValue = kMostOfACount;
  // Four counts at the limit would add up to four times as much, so the sum has to be capped too.
  EXPECT_EQ(TotalAffection(archive, purse), kMostOfACount);
}

// A tie goes to the lead that comes first, as with 9 and 9 for leads 2 and 3. Only when all three
// stand at 0 is the choice random.
TEST(Affection, TheFavouriteIsTheFirstOfTheBestOrAnyone) {
  const std::pair<Map<int, int>, std::set<int>> cases[] = {{{{1, 4}, {2, 4}, {3, 1}}, {1}},
                                                           {{{1, 5}, {2, 9}, {3, 9}}, {2}},
                                                           {{{1, 0}, {2, 0}, {3, 2}}, {3}},
                                                           {{{1, 0}, {2, 0}, {3, 0}}, {1, 2, 3}}};
  RandomSource random;
  for (const auto& [affection, expected] : cases) {
    std::set<int> seen;
    // Fifty tries, so that a random choice shows all three leads and a fixed one shows that it
    // does not waver.
    for (int i = 0; i < 50; ++i) seen.insert(FavouriteLead({.CardiacData = affection}, random));
    EXPECT_EQ(seen, expected);
  }
}

TEST(Routes, TheFreeOneIsFixedOnceAndOthersCostTwoKeys) {
  RandomSource random;
  GameSaveData archive{.CardiacData = {{1, 0}, {2, 9}, {3, 0}}};
  EncryptedData purse{.KeyNum = 5};
  EXPECT_TRUE(SettleRouteSlot(archive, 27, random));
  // Lead 1 now overtakes lead 2, yet the slot of chapter 27 must keep the favourite it was settled
  // with.
  archive.CardiacData[1] = 20;
  EXPECT_FALSE(SettleRouteSlot(archive, 27, random));
  EXPECT_TRUE(BuyRoute(archive, purse, 27, CardiacValue_DaBai, random));
  EXPECT_FALSE(BuyRoute(archive, purse, 27, CardiacValue_DaBai, random));
  // Chapter 28 was not settled beforehand, so the purchase settles it too, with lead 1 as the
  // favourite by now. That leaves 1 key, too few for chapter 29, which gets no record at all.
  EXPECT_TRUE(BuyRoute(archive, purse, 28, CardiacValue_DaYao, random));
  EXPECT_FALSE(BuyRoute(archive, purse, 29, CardiacValue_DaYao, random));
  EXPECT_EQ(purse.KeyNum, 1);
  EXPECT_EQ(ToJson(archive.BranchUnlockData), R"([{"ID":27,"DefUnlock":2,"UnlockCharacters":[3]},)"
                                              R"({"ID":28,"DefUnlock":1,"UnlockCharacters":[2]}])");
}

TEST(Wheel, ShufflesAllButTheLastCellAndFillsThemFromThePools) {
  // The home item with ID 0 is a blank to be filled from the pool, here with 7 or 8. The last cell
  // has two candidates, of which one is drawn.
  const TurntableInfo wheel{.Items = {{{{2, Petal, 5}}}, {{{0, Home, 1}}}, {{{3, Key, 1}, {3, Key, 2}}}}};
  RandomSource random;
  std::set<std::string> firsts, lasts;
  // Enough rounds for each possible outcome to turn up. The keys must not appear among the first
  // cells, since the last cell keeps its place.
  for (int i = 0; i < 100; ++i) {
    const List<Item> prizes = PrizesOf(BuildWheel(wheel, {.HomeItemIDs = {7, 8}}, random));
    firsts.insert(fmt::format("{} {}", NameOf(prizes[0].Type), prizes[0].ID));
    lasts.insert(fmt::format("{} x{}", NameOf(prizes[2].Type), prizes[2].Num));
  }
  EXPECT_THAT(firsts, ElementsAre("Home 7", "Home 8", "Petal 2"));
  EXPECT_THAT(lasts, ElementsAre("Key x1", "Key x2"));
  // A cell that cannot be filled, for want of a pool or of candidates, empties the whole wheel
  // instead of leaving it one cell short.
  EXPECT_TRUE(BuildWheel(wheel, {}, random).empty());
  EXPECT_TRUE(BuildWheel({.Items = {TurntableItemSilhouette()}}, {}, random).empty());
}

TEST(Wheel, AllowsSoManyDrawsADay) {
  using enum DrawKind;
  const TurntableInfo wheel{
      .FreeDailyTimes = 1, .PetalExtractionTimes = 1, .ConsumptionPetalNum = 20, .AdExtractionTimes = 1};
  // Each kind of draw has its own allowance, and a refused one takes no petals: 59 falls to 39,
  // and to 19 on the 6th. On the 7th the allowance is fresh, but 19 petals do not pay a price of
  // 20.
  const struct {
    const char* day;
    DrawKind kind;
    bool allowed;
    int petals;
  } steps[] = {{"20300305", kFree, true, 59},      {"20300305", kFree, false, 59},
               {"20300305", kForPetals, true, 39}, {"20300305", kForPetals, false, 39},
               {"20300305", kAfterAd, true, 39},   {"20300305", kAfterAd, false, 39},
               {"20300304", kFree, false, 39},     {"20300306", kFree, true, 39},
               {"20300306", kAfterAd, true, 39},   {"20300306", kForPetals, true, 19},
               {"20300307", kForPetals, false, 19}};
  GameSaveData archive;
  EncryptedData purse{.PetalNum = 59};
  for (const auto& [day, kind, allowed, petals] : steps) {
    SCOPED_TRACE(fmt::format("{} kind {}", day, static_cast<int>(kind)));
    // Has to be asked before the draw, which uses up the very thing it reports.
    if (kind == kFree) EXPECT_EQ(HasFreeDraw(archive, wheel, day), allowed);
    EXPECT_EQ(TakeDraw(archive, purse, wheel, kind, day), allowed);
    EXPECT_EQ(purse.PetalNum, petals);
  }
}

// Draws made with the clock put back, or after a save from a later day, count against that later day.
TEST(Wheel, TheClockPutBackGivesNoDayItsDrawsTwice) {
  using enum DrawKind;
  const TurntableInfo wheel{.FreeDailyTimes = 1, .PetalExtractionTimes = 2, .ConsumptionPetalNum = 1};
  // The petal draw made on the 5th uses one of the two that belong to the 6th, so the 6th has one
  // left and its second is refused.
  const struct {
    const char* day;
    DrawKind kind;
    bool allowed;
  } steps[] = {{"20300306", kFree, true},  {"20300305", kFree, false},     {"20300305", kForPetals, true},
               {"20300306", kFree, false}, {"20300306", kForPetals, true}, {"20300306", kForPetals, false},
               {"20300307", kFree, true}};
  GameSaveData archive;
  EncryptedData purse{.PetalNum = 9};
  for (const auto& [day, kind, allowed] : steps) {
    SCOPED_TRACE(fmt::format("{} kind {}", day, static_cast<int>(kind)));
    EXPECT_EQ(TakeDraw(archive, purse, wheel, kind, day), allowed);
  }
  EXPECT_EQ(archive.LastLotteryTime, "20300307");
  EXPECT_EQ(purse.PetalNum, 7);
}

TEST(Wheel, TheChanceFallsByWeightAndNeverOnAPhysicalPrize) {
  // Eight equal shares of 0.1 cover 0 to 0.8, and a chance on a border belongs to the lower cell.
  // 0.35 falls in the share of cell 3 and goes on to 4; 0.75 falls in that of cell 7, the last,
  // and goes back to 6. 0.95 lies past all the shares and gives cell 0.
  WheelCells cells(8, {{{2, Petal, 1}}, 0.1f});
  cells[3].TurntableItems = cells[7].TurntableItems = {{1, RealThing, 1}};
  const std::pair<float, int> cases[] = {{0, 0}, {0.1f, 0}, {0.15f, 1}, {0.35f, 4}, {0.75f, 6}, {0.95f, 0}};
  for (const auto& [chance, cell] : cases) EXPECT_EQ(WinningCell(cells, chance), cell) << chance;
}

TEST(Wheel, RemembersTheLastTwentyPrizes) {
  GameSaveData archive;
  // The newest prize goes in front, so the 21st pushes out ID 1 and the list runs from 21 down to
  // 2.
  for (int id = 1; id <= 21; ++id) RememberPrize(archive, {id}, "2030-03-05");
  EXPECT_EQ(archive.SaveLotteryDataList.front().Item.ID, 21);
  EXPECT_EQ(archive.SaveLotteryDataList.back().Item.ID, 2);
}

TEST(Daily, TimedChatsCountOnlyWhileOneIsTodays) {
  const DatedChats chats = {{7, "20300304"}, {8, "20300305"}, {9, "20300305"}};
  // The answer is the first chat of the day that is not in the given list: 8, then 9, then -1 when
  // both are listed. With 20300306 as the last argument the answer is -1 although no chat is
  // listed.
  EXPECT_EQ(FirstChatOn(chats, "20300305", {}, "20300305"), 8);
  EXPECT_EQ(FirstChatOn(chats, "20300305", {8}, "20300305"), 9);
  EXPECT_EQ(FirstChatOn(chats, "20300305", {8, 9}, "20300305"), -1);
  EXPECT_EQ(FirstChatOn(chats, "20300305", {}, "20300306"), -1);
}

TEST(Daily, TheNextFeedTierMustBeInReachAndOpenMore) {
  // With 4 chapters completed the first tier's 5 is out of reach, and after tier 3 the next one
  // waits for chapter 10. The last tier asks for the same chapter as the one before it and is not
  // offered once 6 is unlocked.
  const FriendCircleUnlockInfo tiers{CharacterType::Character_muzi, {{3, 5, 10}, {6, 10, 20}, {9, 10, 30}}};
  const struct {
    int completed, unlocked, next;
  } cases[] = {{4, 0, 0}, {5, 0, 3}, {12, 0, 3}, {9, 3, 0}, {12, 3, 6}, {12, 6, 0}};
  for (const auto& [completed, unlocked, next] : cases) {
    const GameSaveData archive{.comChapter = completed, .FriendCircleUnlockData = {{tiers.Type, unlocked}}};
    EXPECT_EQ(NextFeedTier(archive, tiers).value_or(FriendCircleInfo()).Max, next)
        << completed << " " << unlocked;
  }
}

TEST(Daily, CheckingInPaysOnceADay) {
  GameSaveData archive;
  EncryptedData purse;
  // The 5th and the 6th pay 5 petals each. The repeat pays nothing, and neither does the 4th,
  // which lies before the last check-in.
  for (const char* day : {"20300305", "20300305", "20300304", "20300306"}) CheckIn(archive, purse, 5, day);
  EXPECT_EQ(purse.PetalNum, 10);
  // A purse at its limit stays there.
  purse.PetalNum = kMostOfACount - 2;
  EXPECT_TRUE(CheckIn(archive, purse, 5, "20300307"));
  EXPECT_EQ(purse.PetalNum, kMostOfACount);
}

// A later day keeps it until it has passed; a day spoilt in the file keeps nothing.
TEST(Daily, ANewDayComesAfterTheLastOrInPlaceOfOneSpoilt) {
  // Eight digits are enough to count as a day, so 99999999 holds although no calendar has it,
  // while 2030O305 has a letter O among its digits and is spoilt.
  const struct {
    const char* last;
    bool comes;
  } cases[] = {{"", true},          {"20300304", true}, {"20300305", false}, {"20300306", false},
               {"99999999", false}, {"garbage", true},  {"2030O305", true}};
  for (const auto& [last, comes] : cases) EXPECT_EQ(IsNewDay(last, "20300305"), comes) << last;
  GameSaveData archive{.LastCheckInTime = "garbage"};
  EncryptedData purse;
  EXPECT_TRUE(CheckIn(archive, purse, 5, "20300305"));
  // The check-in has replaced the spoilt text, so the next comparison has a real day to go by.
  EXPECT_EQ(archive.LastCheckInTime, "20300305");
}

TEST(Daily, AMailChangedAfterReadingIsUnread) {
  const DateTime first{2000, 1, 1}, later{2000, 1, 2};
  GameSaveData archive;
  // Without a record a mail is unread, even when it carries no date of its own.
  EXPECT_FALSE(IsMailRead(archive, 1, {}));
  MarkMailRead(archive, 1, first);
  // The time is kept as text holding a count of ticks, which has more digits than a double can
  // carry exactly.
  EXPECT_EQ(ToJson(archive.SavedMailboxReadInfoList), R"([{"ID":1,"LastUpdatedAt":"630822816000000000"}])");
  EXPECT_FALSE(IsMailRead(archive, 1, later));
  MarkMailRead(archive, 1, later);
  // Marking with the older time must not pull the record back, or the mail would turn unread
  // again. It also adds no second record for the same mail.
  MarkMailRead(archive, 1, first);
  EXPECT_TRUE(IsMailRead(archive, 1, later));
  EXPECT_EQ(archive.SavedMailboxReadInfoList->count(), 1);
}

TEST(Tables, TheLaterOfTwoWheelsWinsAndPeriodsIncludeTheirEnds) {
  // Both wheels cover 1 to 5 March, and the second wins there up to and including its last day.
  // After the year's end neither applies, and the answer is a row with ID 0.
  const Tables tables{._turntableInfos = {{.ID = 1, .StartTime = "20300101", .EndTime = "20301231"},
                                          {.ID = 2, .StartTime = "20300301", .EndTime = "20300305"}}};
  const std::pair<const char*, int> cases[] = {
      {"20300301", 2}, {"20300305", 2}, {"20300306", 1}, {"20310101", 0}};
  for (const auto& [day, wheel] : cases) EXPECT_EQ(tables.WheelOn(day).ID, wheel) << day;
}

TEST(Tables, AreAdjustedAfterLoading) {
  Tables tables = SampleTables();
  tables._publishingPlatformList = {{EPublishingPlatformType::Zuzeza, {{1, Home, 1}, {1, Apparel, 1}}}};
  // Home 1 stays because the platform's list has the same entry. Apparel 1 goes, as its count of 2
  // differs from the 1 listed there, and home 2 is not listed at all. ID 9 matches no row and
  // changes nothing.
  tables._allExclusiveItems = {{1, Home, 1}, {2, Home, 1}, {1, Apparel, 2}, {9, Home, 1}};
  tables.AllClothing = {{StyleTyoe::Type_Def, 0, {{108}, {109}}}, {StyleTyoe::Type_Sell, 0, {{200}}}};
  tables.RemoveExclusiveItem();
  tables.InitAllClothing();
  EXPECT_THAT(tables._homeItems, ElementsAre(testing::Field(&ItemRow::ID, 1)));
  EXPECT_TRUE(tables._spparelItems.empty());
  // Clothing 109 has moved from the first group to the end of the second, leaving 108 as the last
  // of the first.
  EXPECT_EQ(tables.AllClothing[0].Clothings.back().ID, 108);
  EXPECT_EQ(tables.AllClothing[1].Clothings.back().ID, 109);
}

}  // namespace
}  // namespace sixkeys
