/*
 * Drives the game's saving from the outside: a test plants files in the data folder or calls a few
 * of the game's methods, then reads back the JSON that lies on disk. While a FileFaults object
 * lives, its callback sees each file operation and answers true to make it fail, which is how
 * broken disks and sudden ends are played out. FinishWrites has to come before a look at the disk
 * wherever a write may still be under way. The last two tests need no running game and call the
 * cloud transfer and the cipher directly.
 */
#include <mutex>
#include <thread>

#include "core/config_data.h"
#include "core/game_test.h"
#include "core/rules/cloud_transfer.h"
#include "core/saves/encrypted_string.h"
#include "core/saves/save_file.h"

namespace sixkeys {
namespace {

using testing::ElementsAre;
using Saves = GameTest;

// Compares the raw text, so the order of keys, null as against an empty list, and the final
// newline all count. A field added to a record, or moved within it, must be added or moved here
// too.
TEST_F(Saves, AFirstRunWritesExactlyTheseFiles) {
  Launch();
  // Launching alone writes nothing; the files appear only on entering the game.
  EXPECT_THAT(ListFiles(TheDevice().DataFolder()), testing::IsEmpty());
  Enter();
  EXPECT_EQ(
      ReadFile(PathOf("GameArchive.json")),
      R"({"isScore":false,"Music":true,"Sound":true,"isOpenSummerFlaming":false,"isClosePlayerChatTips":false,)"
      R"("SwitchSummerFlamingTime":"","curChapter":1,"comChapter":0,"PhotoNum":0,"Album":{},)"
      R"("CanUseCardiacValue":0,"CardiacData":{"1":0,"2":0,"3":0},"TarotCardID":0,"isPositive":false,)"
      R"("lastOpenCardTime":"","DressUpData":{"ItemNum_hairstyle":0,"ItemNum_coat":0,"ItemNum_Bottoms":0,)"
      R"("ItemNum_dress":0,"ItemNum_shoe":0},"ObtainedPackages":[],"ReadChatContentIDs":{},)"
      R"("GetChatContentIDs":{},"UserName":null,"Password":null,"SavedMailboxReadInfoList":null,)"
      R"("EnterGameNum":1,"isNeedCircleOfFriends":false,"AlbumTipsType":0,"LotteryTips":false,"PetalNum":0,)"
      R"("KeyNum":0,"ReceivedLevels":[],"AlreadyReceivedDialogue":[],"ReceivedEasterEgg":[],)"
      R"("LastLotteryTime":null,"UsedPetalExtractionTimes":0,"UsedAdExtractionTimes":0,"LastFreeDrawTimes":[],)"
      R"("LastCheckInTime":null,"FriendCircleUnlockData":{},"BranchUnlockData":[],"SaveLotteryDataList":[],)"
      R"("PlayerRealThingList":[],"UnlockFanWai":[],"IsFanWaiGuide":false,"OpenFanWai":[],"LotteryItems":[],)"
      R"("LastRefreshLotteryItems":null,"OpenTuiATime":"20200305","UseTuiANum":0,"UpdateFurnitureDraw":0,)"
      R"("UnclaimedLotteryPrizes":[]})"
      "\n");
  EXPECT_EQ(ReadFile(PathOf("EnctyptedData.Json")),
            R"({"CanUseCardiacValue":0,"PetalNum":0,"KeyNum":0,"UnlockFanWai":[],"NewObtainedPackages":[],)"
            R"("HomeList":[],"ApparelList":[],"CardiacBoySkinList":[]})"
            "\n");
  EXPECT_EQ(ReadFile(PathOf("IndependentSaveConfig.Json")),
            R"({"NewObtainedPackages":[],"HomeList":[],"ApparelList":[],"CardiacBoySkinList":[]})"
            "\n");
  // Also catches a temporary file that a write has left behind.
  EXPECT_EQ(ListFiles(TheDevice().DataFolder()).count(), 3);
}

// Round by round, a later file operation fails: the first in round 0, the second in round 1, and
// so on. The loop ends after the first round with more countdown than operations, as countdown
// then never falls below zero.
TEST_F(Saves, WhicheverOperationFailsTheFileIsOldOrNew) {
  Enter();
  int failed_saves = 0;
  for (int step = 0, countdown = -1; countdown < 0; ++step) {
    // Written with no faults in force, so that each round starts from a known old value, 1,
    // whatever the round before left.
    Game().UpdatePetalNum(1);
    countdown = step;
    {
      // Only the operation that finds countdown at exactly 0 fails; those after it find it
      // negative and go through.
      const FileFaults faults([&](FileOperation, const std::string&) { return countdown-- == 0; });
      Game().UpdatePetalNum(2);
    }
    const long long petals = Saved("EnctyptedData.Json")["PetalNum"].AsInteger();
    EXPECT_THAT(petals, testing::AnyOf(1, 2)) << "step " << step;
    failed_saves += petals == 1;
  }
  EXPECT_GE(failed_saves, 4);  // Creating, writing, syncing and renaming.
  // The last round met no fault, so the new value must have arrived.
  EXPECT_EQ(Saved("EnctyptedData.Json")["PetalNum"], 2);
}

// Killed at any step of a claim's writes, the game has not paid a reward that can be claimed again.
TEST_F(Saves, AClaimCutShortIsNeverPaidTwice) {
  EnterAfterChapter(12);
  for (int step = 0, countdown = -1; countdown < 0; ++step) {
    // Takes back both the claim and the petals, and waits for the disk, so that the faults below
    // strike only the writes of the claim itself.
    Game().ArchiveData.ReceivedLevels.clear();
    Game().UpdatePetalNum(0);
    Game().GameSaveArchiveData();
    FinishWrites();
    countdown = step;
    {
      // Unlike the test above, this one fails every operation from the chosen one on, as if the
      // process were gone.
      const FileFaults faults([&](FileOperation, const std::string&) { return countdown-- <= 0; });
      Game().CompleteLevelReceiveItems({}, 1, false);
      // Must stay within the life of the faults, or writes still waiting would go through after
      // the supposed end.
      FinishWrites();
    }
    TakeErrors();
    const bool paid = Saved("EnctyptedData.Json")["PetalNum"].AsInteger() > 0;
    const bool claimed = WriteJson(Saved("GameArchive.json")["ReceivedLevels"]) == "[1]";
    // A claim recorded without its reward is let pass; only petals on disk without the claim fail.
    // So the claim has to reach the disk before the petals do.
    EXPECT_TRUE(claimed || !paid) << "step " << step;
  }
  // The last round ran without a fault. Without this line, a game that never paid at all would
  // pass.
  EXPECT_EQ(Saved("EnctyptedData.Json")["PetalNum"], 10);
}

// Four kinds of damage: text cut off in the middle, a value of the wrong type, a list where an
// object belongs, and bytes that are not UTF-8.
TEST_F(Saves, WhatCannotBeReadIsKeptBesideAFreshRecord) {
  const Map<std::string, std::string> damaged = {{"GameArchive.json", R"({"comChapter":12,"Alb)"},
                                                 {"EnctyptedData.Json", R"({"PetalNum":"many"})"},
                                                 {"IndependentSaveConfig.Json", "[1]"},
                                                 {"OtherData.json", "\xff\xfe"}};
  for (const auto& [file, text] : damaged) WriteFile(PathOf(file), text);
  // Takes the name that the damaged file would get, so that the new one has to go to ".damaged2".
  WriteFile(PathOf("OtherData.json.damaged"), "an earlier one");
  Enter();
  for (const auto& [file, text] : damaged)
    EXPECT_EQ(ReadFile(PathOf(file + (file == "OtherData.json" ? ".damaged2" : ".damaged"))), text) << file;
  // The cut text still shows chapter 12, but nothing is salvaged from it: the new record starts at
  // 0.
  EXPECT_EQ(Saved("GameArchive.json")["comChapter"], 0);
}

TEST_F(Saves, AFileThatFailsToOpenIsNotOverwritten) {
  WriteFile(PathOf("GameArchive.json"), R"({"comChapter":12})");
  {
    // Only reading the archive fails. Its contents are sound and it can still be renamed, so it
    // must turn up whole under the other name.
    const FileFaults faults([](FileOperation operation, const std::string& path) {
      return operation == FileOperation::kRead && path.ends_with("GameArchive.json");
    });
    Enter();
  }
  EXPECT_EQ(Saved("GameArchive.json.damaged")["comChapter"], 12);
}

// Covers several repairs in one start: a chapter out of range is lowered, null gives way to the
// default, and an unknown key is dropped.
TEST_F(Saves, OlderFilesAreRepairedAndMigrated) {
  WriteFile(PathOf("GameArchive.json"),
            R"({"comChapter":99,"Album":null,"CardiacData":null,"Gone":1,)"
            R"("ObtainedPackages":[3,5],"FriendCircleUnlockData":{"Character_muzi":4}})");
  WriteFile(PathOf("IndependentSaveConfig.Json"), R"({"NewObtainedPackages":[5],"HomeList":null})");
  WriteFile(PathOf("EnctyptedData.Json"), R"({"PetalNum":5,"HomeList":null})");
  Enter();
  const Value archive = Saved("GameArchive.json");
  EXPECT_EQ(archive["comChapter"], 4);
  EXPECT_EQ(WriteJson(archive["CardiacData"]), R"({"1":0,"2":0,"3":0})");
  EXPECT_EQ(WriteJson(archive["FriendCircleUnlockData"]), R"({"Character_muzi":4})");
  EXPECT_EQ(WriteJson(archive["ObtainedPackages"]), "[]");
  EXPECT_FALSE(archive.Find("Gone"));
  // The packages move out of the archive and go behind those already here, [5] and then [3,5]. The
  // repeated 5 is kept.
  EXPECT_EQ(WriteJson(Saved("IndependentSaveConfig.Json")["NewObtainedPackages"]), "[5,3,5]");
  // A null list in the same file does not cost the player the other values in it.
  EXPECT_EQ(Game().EncryptedData().PetalNum, 5);
}

TEST_F(Saves, PathsStayInsideTheDataFolder) {
  const auto path = GameDataController::GetSaveDataPath;
  WriteFile(PathOf("shared.json"), "{}");
  GameDataController::LoginInfo.ObjectID = "u1";
  EXPECT_EQ(path("shared.json", false), PathOf("shared.json"));
  EXPECT_EQ(path("shared.json", true), PathOf("u1/shared.json"));
  // A name that climbs, is absolute, is empty or holds a backslash gives an empty path.
  for (const char* name : {"../x", "/etc/passwd", "..", "", "a\\b"}) EXPECT_EQ(path(name, true), "") << name;
  // An ID that would lead out of the folder is left out of the path, and the file is taken from
  // the shared place.
  GameDataController::LoginInfo.ObjectID = "../other";
  EXPECT_EQ(path("shared.json", true), PathOf("shared.json"));
}

TEST_F(Saves, LoggingOutLeavesNothingOfTheOldGame) {
  EnterAfterChapter(1);
  const TemporaryFolder elsewhere;
  const std::string stranger = elsewhere.path() + "/precious.png";
  for (const std::string& file : {stranger, PathOf("Screenshot0.png")}) WriteFile(file, "png");
  Game().JoinAlbum(0, "Screenshot0.png");
  // Climbs seven levels and then goes down to the file elsewhere. Logging out removes the album's
  // pictures, and this entry must not take it beyond the data folder.
  Game().JoinAlbum(1, "../../../../../../.." + stranger);
  Game().UpdateKeyNum(3);
  Game().SavePetData();
  Game().SaveRoomData();
  Game().ClickRoom(false);
  Pass(3);
  Game().EnterTakeAPhoto();

  Game().LogoutAccount();
  Pass(1);
  // ElementsAre demands the whole list, so any other file left behind fails the test.
  EXPECT_THAT(ListFiles(TheDevice().DataFolder()), ElementsAre("LoginInfo.Json"));
  EXPECT_TRUE(FileExists(stranger));
  EXPECT_FALSE(IsSceneLoaded("Chapter2"));
  EXPECT_EQ(Game().curStep, 1);
  Enter();
  EXPECT_TRUE(FindNode("BeginUI(Clone)"));
  EXPECT_EQ(Saved("EnctyptedData.Json")["KeyNum"], 0);
}

// A slow disk's sync would hold the frame that asked for the write. Logging out writes the login record at
// once, as ever.
TEST_F(Saves, NothingIsSyncedOnTheMainThreadWhilePlaying) {
  SaveAfterChapter(1);
  // The callback may run on a writing thread while this one goes on, so the list is locked on both
  // sides.
  std::mutex mutex;
  std::vector<std::pair<std::string, bool>> synced;
  // Answers false each time, so nothing fails; it only notes which thread did each sync.
  const FileFaults watch(
      [&, main = std::this_thread::get_id()](FileOperation operation, const std::string& path) {
        const std::lock_guard lock(mutex);
        if (operation == FileOperation::kSync) synced.emplace_back(path, std::this_thread::get_id() == main);
        return false;
      });
  Enter();
  TheDevice().SetPreference("seen", 1);
  Game().UpdateKeyNum(3);
  Game().SaveRoomData();
  Game().ClickRoom(false);
  Pass(3);
  FinishWrites();
  const std::lock_guard lock(mutex);
  // These two come first because Each also passes on an empty list.
  EXPECT_THAT(synced, testing::Contains(testing::Pair(testing::HasSubstr("preferences.json"), false)));
  EXPECT_THAT(synced, testing::Contains(testing::Pair(testing::HasSubstr("EnctyptedData.Json"), false)));
  EXPECT_THAT(synced, testing::Each(testing::Field(&std::pair<std::string, bool>::second, false)));
}

TEST_F(Saves, TheRoomIsRebuiltFromTheChoicesAtEachSave) {
  struct Editor : Component, RoomEditor {
    // Puts the item's own value into its position, so the saved x tells which item the editor was
    // asked about: 7.0 for the bed, 4.0 for the cabinet.
    void DescribePlacement(NewItemBaseData& item) override { item.itempos.x = item.value; }
    void InformationReviewCompleted() override {}
  };
  using enum DecorationType;
  Enter();
  RoomEditor::Current = Node::Create("Editor")->Add<Editor>();
  Game().UpdateRoomChooseList(1, Deco_Curtain, 2);
  Game().UpdateRoomChooseList(1, Deco_Cabinet, 9);
  Game().UpdateRoomChooseList(1, Deco_Bed, 7);
  Game().SaveRoomData();
  // The cabinet's 9 gives way to 4. The files below hold no trace of 9, though the first save came
  // after it was chosen.
  Game().UpdateRoomChooseList(3, Deco_Cabinet, 4, 9);
  Game().SaveRoomData();
  EXPECT_EQ(WriteJson(Saved("RoomChooseData.json")), R"({"value_room":-1,"value_Curtain":2})");
  EXPECT_EQ(
      WriteJson(Saved("OtherData.json")),
      R"({"NewOtherDatas":[{"type":2,"value":7,"itemlayer":-1,"itempos":{"x":7.0,"y":0.0,"z":0.0},"Dir":0},)"
      R"({"type":3,"value":4,"itemlayer":-1,"itempos":{"x":4.0,"y":0.0,"z":0.0},"Dir":0}]})");
}

TEST_F(Saves, AChatConfigurationNeedsAVersion) {
  WriteFile(PathOf("CharacterCharConfig.json"),
            R"({"VersionNumber":"2","AllMessageList":[{"ID":4,"Name":"家"}]})");
  EnterAfterChapter(3);
  // Has no version, so loading it changes nothing and message 4 keeps its name from the first
  // file.
  WriteFile(PathOf("CharacterCharConfig.json"), R"({"AllMessageList":[]})");
  Game().LoadChatConfig();
  EXPECT_EQ(ConfigData::GetMessageListInfo(4).Name, "家");
  EXPECT_TRUE(ConfigData::IsNeedShow_CharacterChat({3, 0, "20300305"}));
  EXPECT_FALSE(ConfigData::IsNeedShow_CharacterChat({4, 0, "20300305"}));
  EXPECT_FALSE(ConfigData::IsNeedShow_CharacterChat({0, 2, "20300305"}));
  EXPECT_FALSE(ConfigData::IsNeedShow_CharacterChat({0, 0, "20300304"}));
}

// After a launch alone there is no archive, so the first record is taken and saved. The second
// finds chapter 7 in place and does not replace it.
TEST_F(Saves, AMigratedRecordIsKeptWhenThereIsNoArchiveToPrefer) {
  Launch();
  Game().ServerUpdateLocalData({.comChapter = 7});
  EXPECT_EQ(Saved("GameArchive.json")["comChapter"], 7);
  Game().ServerUpdateLocalData({.comChapter = 2});
  EXPECT_EQ(Game().ArchiveData.comChapter, 7);
}

TEST(CloudTransfer, MapsTheUsersFieldsAndDefaultsTheRest) {
  const Value user = ParseJson(
      R"({"comChapter":54,"PetalNum":"x","CardiacData":[1,2],"LastLotteryTime":"20300304","UsedAdExtractionTimes":2,)"
      R"("DefBranchUnlockPlot":[1,2],"SecondBranchUnlockPlot":[2,0],"ThirdBranchUnlockPlot":[3,3],"dogLevel":4})");
  // Starts from a value that the transfer has to overwrite, so a field it passed over would show.
  GameSaveData archive{.curChapter = 99};
  TransferArchive(user, "20300305", 54, archive);
  EXPECT_EQ(archive.curChapter, 54);
  EXPECT_EQ(archive.PetalNum, 0);
  EXPECT_EQ(archive.UsedAdExtractionTimes, 0);
  EXPECT_EQ(ToJson(archive.CardiacData), R"({"1":0,"2":0,"3":0})");
  // Entry n of the three lists makes the branch with ID n. In the second, 0 in the middle list
  // leaves the characters empty, though the third list holds 3.
  EXPECT_EQ(ToJson(archive.BranchUnlockData), R"([{"ID":1,"DefUnlock":1,"UnlockCharacters":[2,3]},)"
                                              R"({"ID":2,"DefUnlock":2,"UnlockCharacters":[]}])");
  // The count of 2 belongs to the day in LastLotteryTime. For the day after, above, it was 0; for
  // the same day it is kept.
  TransferArchive(user, "20300304", 54, archive);
  EXPECT_EQ(archive.UsedAdExtractionTimes, 2);
  // The user has no field for the food, so the 3 set here must survive.
  PetServerData pet{.dogFood = 3};
  TransferPet(user, pet);
  EXPECT_EQ(std::pair(pet.level, pet.dogFood), std::pair(4, 3));
}

TEST(EncryptedString, MatchesAKnownCipherText) {
  // The text mixes characters of three bytes and of one, 15 bytes in UTF-8, so the result also
  // depends on how text is turned into bytes.
  EXPECT_EQ(EncryptedString::Encrypt("六把钥匙 ok", "test"), "SjLmhmJN/ySmWeXBgQXrgQ==");
  EXPECT_EQ(EncryptedString::Decrypt("SjLmhmJN/ySmWeXBgQXrgQ==", "test"), "六把钥匙 ok");
  EXPECT_FALSE(EncryptedString::Decrypt("bm90IGl0", "test"));
  EXPECT_FALSE(EncryptedString::Encrypt("text", "too long"));
}

}  // namespace
}  // namespace sixkeys
