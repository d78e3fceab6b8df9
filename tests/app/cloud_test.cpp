// The cloud client in the real start scene, against the embedded store and a loopback server.
#include <gmock/gmock.h>

#include "app/backend/database.h"
#include "app/phone/analytics_log.h"
#include "core/config_data.h"
#include "core/game_data_controller.h"
#include "core/game_manage.h"
#include "engine/device/scripted_device.h"
#include "engine/engine.h"
#include "engine/one_answer.h"
#include "engine/time_passes.h"
#include "services/cloud/cloud_client.h"

namespace sixkeys {
namespace {

using namespace testing;
using Lead = CardiacValueCharacterType;

// Puts each test in the main scene, logged in, at noon on 5 March 2030. Tests call the client, let
// time go by with Pass or Await, then look at the store through Stored, at the scene through
// FindNode, and at `answers_`, which counts the calls of `count_`.
class Cloud : public Test {
 protected:
  Cloud() {
    SetNow({2030, 3, 5, 12});
    ConfigData::SetChatConfig({});
    LoadSceneNow(kMainScene);
    Pass(0.1f);
    Game().LoginCompletedLoadArchive();
  }
  // A test that leaves an error behind fails here, even if its own checks passed.
  void TearDown() override { EXPECT_THAT(TakeErrors(), IsEmpty()); }

  // Steps the world through this much game time. Use it for what the world's own clock drives,
  // such as retries and dialogs.
  void Pass(float seconds) { StepSeconds(world_, seconds); }
  // For answers that come over a socket and so take real time. It sleeps a millisecond between
  // steps and gives up after 10000 of them, at least ten seconds. The ASSERT returns from this
  // function only, so the calling test goes on after a failure.
  void Await(const std::function<bool()>& done) {
    for (int step = 0; step < 10000 && !done(); ++step, usleep(1000)) world_.Step();
    ASSERT_TRUE(done());
  }
  static std::string PathOf(const std::string& file) { return TheDevice().DataFolder() + "/" + file; }
  // Through a connection of its own, so it sees only what was written.
  static List<Database::Row> Sql(const std::string& sql) {
    return Database(PathOf("cloud.sqlite"), "").Run(sql);
  }
  // The fields of the first row of the class, so it suits classes of which a test stores one
  // object. Without a row the index would be out of range.
  static Value Stored(const std::string& class_name = kUserClass) {
    return ParseJson(Sql("SELECT fields FROM objects WHERE class = '" + class_name + "'")[0][0]);
  }
  // Saves an object straight through the backend, with no callback, and steps the world once
  // before the test goes on.
  void Put(const std::string& class_name, const std::string& json) {
    Backend().Save({class_name, ParseJson(json)}, {});
    world_.Step();
  }
  // Renaming the table makes each request that needs it fail while its rows stay intact, so that
  // after Mend the same request can succeed.
  static void Break() { Sql("ALTER TABLE objects RENAME TO away"); }
  static void Mend() { Sql("ALTER TABLE away RENAME TO objects"); }
  static CloudClient& Client() { return *CloudClient::Instance; }

  World world_;
  int answers_ = 0;
  const Action count_ = Unowned([this] { ++answers_; });
};

TEST_F(Cloud, UploadsStoreTheLocalRecordsUnderTheBackendsNames) {
  // Neither loading the scene nor logging in has opened the store; the first upload creates the
  // file.
  EXPECT_FALSE(FileExists(PathOf("cloud.sqlite")));
  Game().EncryptedData() = {.CanUseCardiacValue = 4, .PetalNum = 30, .KeyNum = 2, .HomeList = {4001}};
  GameSaveData& archive = Game().ArchiveData;
  archive.ReceivedLevels = {1, 2};
  archive.FriendCircleUnlockData = {{CharacterType::Character_baize, 8},
                                    {CharacterType::Character_zhuoziyu, 6}};
  archive.BranchUnlockData = {{1, Lead(2), {Lead(3), Lead(1)}}, {2, Lead(1), {Lead(2)}}, {3}};
  // The quote in the nickname would end an SQL string if the value were pasted into a statement.
  GameDataController::PetServerInfo = {
      .dogFood = 7, .dogNickName = "豆'豆", .unlockMapList = {1, 2}, .level = 3};

  Client().UpdateDataToServer(count_, true, false);
  Pass(0.1f);
  // Compared whole, since this upload must leave out the home list, the friend circle and the
  // branches, which are already set locally and have uploads of their own below.
  EXPECT_EQ(Stored(), ParseJson(R"({"KeyNum":2,"PetalNum":30,"UseCardiacValue":4,"AlreadyReceivedDialogue":[],
                                    "ReceivedLevels":[1,2],"ReceivedEasterEgg":[]})"));
  for (const auto upload :
       {&CloudClient::UnlockHomeToServer, &CloudClient::UpdateFriendCircleDataToServer,
        &CloudClient::UpdateBranchUnlockDataToServer, &CloudClient::UpdatePetDataToServer}) {
    (Client().*upload)(count_);
    Pass(0.1f);
  }
  EXPECT_EQ(answers_, 5);
  EXPECT_FALSE(FindNode("WaitLoading(Clone)"));
  // The friend circle becomes an array with a slot per character: 6 for zhuoziyu at index 1, 8 for
  // baize at index 4, and 0 for the rest. The branches are turned on their side: entry i of each
  // array belongs to branch i + 1. Branch 1, with lead 2 and then 3 and 1, gives the first entries
  // 2, 3 and 1; branch 3 has nothing and gives zeros.
  const Value expected = ParseJson(R"({"HomeList":[4001],"FriendCircleUnlockData":[0,6,0,0,8,0],
      "DefBranchUnlockPlot":[2,1,0],"SecondBranchUnlockPlot":[3,2,0],"ThirdBranchUnlockPlot":[1,0,0]})");
  // Field by field, because the user also holds what the earlier upload stored.
  for (const auto& [field, value] : expected.entries())
    EXPECT_EQ(WriteJson(Stored()[field]), WriteJson(value)) << field;
  Game().TransferData();
  EXPECT_EQ(ToJson(Game()._transferPetData), ToJson(GameDataController::PetServerInfo));

  // The balance is 4. A change of 3 must give 7, so 6 is refused; a change of -5 does give -1, but
  // a balance below zero is refused too. Only the third call goes through, and `count_` runs for
  // it alone, which makes the sixth answer.
  EXPECT_FALSE(Client().UpdateCardiacValueToServer(count_, 6, 3));
  EXPECT_FALSE(Client().UpdateCardiacValueToServer(count_, -1, -5));
  EXPECT_TRUE(Client().UpdateCardiacValueToServer(count_, 7, 3));
  Pass(0.1f);
  EXPECT_EQ(Stored()["UseCardiacValue"], 7);
  EXPECT_EQ(answers_, 6);
}

TEST_F(Cloud, AFailedRequestIsTriedFiveTimesThenOffersToReconnect) {
  Put("MailboxConfig", R"({"RequestFrequency":3})");
  // Users are rows of the same table, so the current one is looked up before Break takes it away.
  Backend().CurrentUser();
  const std::function<void()> requests[] = {
      [&] { Client().UpdateKeyNumToServer(count_); },
      [&] { Client().GetMailboxConfig(Unowned([this] { ++answers_; })); },
      [&] { Client().SetSaveRealThingAddressInfoValue(9, "someone", "555-0100", "Elm Road", count_); }};
  // Failed requests may be logged, but the name, phone number and address in the third one must
  // not show up there.
  internal::CaptureStderr();
  for (const auto& request : requests) {
    Break();
    request();
    // The dialog must not be up after 7.5 seconds. By 9 the last try must be over: the store works
    // again from then on, and a further try would bring an answer during the next 5 seconds.
    Pass(7.5f);
    EXPECT_FALSE(FindNode("NetworkError(Clone)"));
    Pass(1.5f);
    Mend();
    Pass(5);
    EXPECT_EQ(answers_, 0);
    FindNode("NetworkError(Clone)")->Send("Click_But_Reconnect");
    Pass(1);
    // Reconnecting runs the request once more and answers once. The count goes back to 0 for the
    // next request in the loop.
    EXPECT_EQ(std::exchange(answers_, 0), 1);
    EXPECT_FALSE(FindNode("WaitLoading(Clone)") || FindNode("NetworkError(Clone)"));
  }
  EXPECT_THAT(internal::GetCapturedStderr(), Not(ContainsRegex("someone|555-0100|Elm Road")));
  EXPECT_EQ(Stored("RealThingAddressInfo")["userID"], Backend().CurrentUser().id);
  EXPECT_THAT(Game().ArchiveData.PlayerRealThingList, ElementsAre(9));
}

// A save and a query that fail together: one spinner, still, from the first failure to the dialog, which none
// covers, and the one reconnect tries both again.
TEST_F(Cloud, FailuresAtOnceWaitUnderOneSpinnerForOneDialog) {
  Put("MailboxConfig", R"({"RequestFrequency":3})");
  Backend().CurrentUser();
  Break();
  Client().UpdateKeyNumToServer(count_);
  Client().GetMailboxConfig(Unowned([this] { ++answers_; }));
  Pass(0.1f);
  const Ref<Node> spinner = FindNode("WaitLoading(Clone)");
  ASSERT_TRUE(spinner);
  Ref<Node> dialog;
  // Ten seconds in steps of 0.1, enough to see the change from spinner to dialog. Comparing with
  // the node found first, and not just for presence, catches a spinner or dialog that is taken
  // down and put up again between two steps.
  for (int step = 0; step < 100; ++step) {
    Pass(0.1f);
    if (!dialog) dialog = FindNode("NetworkError(Clone)");
    if (dialog) {
      EXPECT_FALSE(FindNode("WaitLoading(Clone)")) << step;
      EXPECT_EQ(FindNode("NetworkError(Clone)"), dialog) << step;
    } else {
      EXPECT_EQ(FindNode("WaitLoading(Clone)"), spinner) << step;
    }
  }
  ASSERT_TRUE(dialog);
  Mend();
  dialog->Send("Click_But_Reconnect");
  Pass(1);
  // One click answers both the save and the query.
  EXPECT_EQ(answers_, 2);
  EXPECT_FALSE(FindNode("WaitLoading(Clone)") || FindNode("NetworkError(Clone)"));
  EXPECT_EQ(Stored()["KeyNum"], Game().EncryptedData().KeyNum);
}

// What fails while the dialog is up waits with it, under no spinner; a reconnect that fails again waits again
// and comes back to one dialog, which still holds both.
TEST_F(Cloud, WhatFailsUnderTheDialogAndAFailedReconnectComeBackToIt) {
  Put("MailboxConfig", R"({"RequestFrequency":3})");
  Backend().CurrentUser();
  Break();
  Client().UpdateKeyNumToServer(count_);
  // Longer than the 9 seconds within which the five tries are over, so the first dialog is up
  // before the query is sent.
  Pass(10);
  ASSERT_TRUE(FindNode("NetworkError(Clone)"));
  Client().GetMailboxConfig(Unowned([this] { ++answers_; }));
  Pass(3);
  EXPECT_FALSE(FindNode("WaitLoading(Clone)"));
  // The table is still away, so this reconnect fails as well: the dialog makes room for the
  // spinner, then returns once the tries are used up.
  FindNode("NetworkError(Clone)")->Send("Click_But_Reconnect");
  Pass(1);
  EXPECT_TRUE(FindNode("WaitLoading(Clone)"));
  EXPECT_FALSE(FindNode("NetworkError(Clone)"));
  Pass(10);
  ASSERT_TRUE(FindNode("NetworkError(Clone)"));
  EXPECT_FALSE(FindNode("WaitLoading(Clone)"));
  Mend();
  FindNode("NetworkError(Clone)")->Send("Click_But_Reconnect");
  Pass(1);
  // The save has now been through two rounds of tries and the query has joined later, yet each is
  // answered exactly once.
  EXPECT_EQ(answers_, 2);
  EXPECT_FALSE(FindNode("WaitLoading(Clone)") || FindNode("NetworkError(Clone)"));
}

// A save that comes offline while the dialog is up waits with it. Given up, it leaves no spinner behind: the
// next wait's goes as soon as the network is back.
TEST_F(Cloud, ASaveGivenUpUnderTheDialogLeavesNoSpinnerBehind) {
  Backend().CurrentUser();
  // Here the device is offline, where the other tests break the store.
  ScriptedDevice::Current().network = false;
  Client().UpdateKeyNumToServer(count_);
  Pass(10);
  const Ref<Node> dialog = FindNode("NetworkError(Clone)");
  ASSERT_TRUE(dialog);
  Client().UpdateKeyNumToServer(count_);
  Pass(1);
  EXPECT_FALSE(FindNode("WaitLoading(Clone)"));
  // Closing gives up the save that raised the dialog and the one that joined it. Neither calls
  // `count_`, so the single answer at the end belongs to NoNetworkOperation.
  dialog->Send("Click_But_Close");
  Pass(1);
  EXPECT_FALSE(FindNode("WaitLoading(Clone)") || FindNode("NetworkError(Clone)"));
  Game().NoNetworkOperation(count_);
  Pass(1);
  EXPECT_TRUE(FindNode("WaitLoading(Clone)"));
  ScriptedDevice::Current().network = true;
  Pass(2);
  EXPECT_EQ(answers_, 1);
  EXPECT_FALSE(FindNode("WaitLoading(Clone)"));
}

TEST_F(Cloud, TheMigrationMarksPaidStagesAndKeepsWhatIsOwned) {
  Game().ArchiveData.comChapter = 3;
  Game().UpdateCanUseCardiacValue(3);
  Game().AddHomeList(4002);
  Client().DefUpdateCloudUser("木子", "");
  Pass(0.1f);
  // Compared whole: the empty second argument adds no field, and the balance set above is not
  // uploaded here. The three completed chapters appear as dialogues 1, 2 and 3.
  EXPECT_EQ(Stored(),
            ParseJson(R"({"Player_Nickname":"木子","GameVersion":41,"AlreadyReceivedDialogue":[1,2,3],
                                    "HomeList":[4002]})"));
  EXPECT_THAT(Game().ArchiveData.AlreadyReceivedDialogue, ElementsAre(1, 2, 3));
  EXPECT_THAT(Game().IndependentData.HomeList, ElementsAre(4002));

  Game().UpdateCanUseCardiacValue(9);
  // Versions 1 and 40 are raised to 41, while 50 is higher already and stays. The received
  // dialogues remain three each time, although the balance has changed since.
  for (const auto& [version, after] : {std::pair(1, 41), {40, 41}, {50, 50}}) {
    Backend().CurrentUser().fields.Set("GameVersion", version);
    Client().DefUpdateCloudUser("", "");
    Pass(0.1f);
    EXPECT_EQ(Stored()["GameVersion"], after);
    EXPECT_EQ(Stored()["AlreadyReceivedDialogue"].items().size(), 3);
  }
}

TEST_F(Cloud, QueriesMatchValuesExactlyAndFollowTheMail) {
  Put("RealThingAddressInfo", R"({"id":1,"playerObjectID":"a"})");
  // This player's id reads like a piece of SQL. Pasted into a condition it would match other
  // players' rows too; taken as a plain value it finds object 2 alone.
  Put("RealThingAddressInfo", R"({"id":2,"playerObjectID":"' OR '1'='1"})");
  Put("RealThingAddressInfo", R"({"id":3,"playerObjectID":"a"})");
  Put(kUserClass, R"({"authData":{"weixin":{"openid_1":"a"}}})");
  List<List<int>> found;
  for (const char* player : {"a", "' OR '1'='1", "b"})
    Client().GetRealThingAddressInfo(player, Unowned([&](const List<int>& ids) { found.push_back(ids); }));
  Client().CountUsers("authData.weixin.openid_1", "a", Unowned([&](int users) { found.push_back({users}); }));
  Pass(0.1f);
  // The answers come in the order of the requests. Player b has no objects and still gets an
  // answer, an empty list. The last entry is a number of users and not an id: the one user put
  // above, found by a dotted path into its nested fields.
  EXPECT_EQ(ToJson(found), "[[1,3],[2],[],[1]]");

  Put("MailboxConfig", R"({"RequestFrequency":3})");
  Put("Mailbox", R"({"ID":7})");
  Client().GetMailboxConfig(Client().Own(&CloudClient::RequestMailboxDataComplete));
  // A little longer than the configured RequestFrequency of 3, so that the mail has arrived;
  // front() needs at least one entry.
  Pass(3.5f);
  const DateTime sent = Client().mailboxList.front().updated_at;
  // Mail counts as new if its id is unknown or its time is later than the one on record. Being
  // known does not make it read: mail 7 is unread until its id and time are recorded below.
  EXPECT_FALSE(Client().IsNewMailInfo(7, sent));
  EXPECT_TRUE(Client().IsNewMailInfo(7, sent.PlusSeconds(1)) && Client().IsNewMailInfo(8, sent));
  EXPECT_TRUE(Client().HasUnreadMailboxInfo(Client().mailboxList));
  Game().SetMailboxReadInfo(7, sent);
  EXPECT_FALSE(Client().HasUnreadMailboxInfo(Client().mailboxList));
}

TEST_F(Cloud, TheNewestChatConfigurationThatIsDueIsFetchedOnce) {
  const OneAnswer server("200 OK", R"({"VersionNumber":"2030030502"})");
  // On 5 March 2030 the entry for the 6th is not due yet, and "soon" is no number. Of the two that
  // share the highest remaining version, the one put first is taken, and only its address leads to
  // the server.
  for (const auto& [version, address] : {std::pair<std::string, std::string>("2030030409", "older"),
                                         {"2030030502", server.url},
                                         {"2030030502", "second"},
                                         {"2030030601", "tomorrow"},
                                         {"soon", "no number"}})
    Put("GeneralConfig",
        fmt::format(R"({{"FileName":"CharacterCharConfig.json","VersionNumber":"{}","Address":"{}"}})",
                    version, address));
  // Due, and with a higher number than the expected one, but it is for another file and must not
  // be chosen.
  Put("GeneralConfig", R"({"FileName":"Other.json","VersionNumber":"2030030509"})");
  Client().FindGeneralConfig();
  Pass(0.1f);
  Client().EnterLoadConfig();
  Await([] { return ConfigData::GetChatConfig().VersionNumber == "2030030502"; });
  // The version just loaded is found again, but must not be queued a second time.
  Client().FindGeneralConfig();
  Pass(0.1f);
  EXPECT_EQ(Client().NeedLoadG_Configs.count(), 1);
}

TEST_F(Cloud, ABadDownloadWritesNothing) {
  WriteFile(PathOf("kept"), "old");
  // With this folder in place, "inner/../kept" is a working path to the old file, so only a check
  // of the name can keep it from being overwritten.
  MakeFolder(PathOf("inner"));
  // In turn: an error status, a body of 3 bytes where 99 were announced, a status other than 200
  // that is no error, and a good answer under a name that leads out of a folder.
  const std::pair<const char*, const char*> cases[] = {{"kept", "404 Not Found"},
                                                       {"kept", "200 OK\r\nContent-Length: 99"},
                                                       {"kept", "304 Not Modified"},
                                                       {"inner/../kept", "200 OK"}};
  for (const auto& [name, status] : cases) {
    const OneAnswer server(status, "new");
    const Running download = Client().Start(Client().Download(name, server.url));
    Await([&] { return !download; });
    EXPECT_EQ(ReadFile(PathOf("kept")), "old") << name << " " << status;
  }
}

TEST_F(Cloud, TheLoginLinkIsRemovedByOnePutWhoseKeysGoNowhereElse) {
  // Points the client at the given server, sends the removal and waits for the result. If none
  // comes, Await has already failed the test, and the empty default avoids reading an unset
  // optional.
  const auto remove = [&](const OneAnswer& server) {
    std::optional<Downloaded> answer;
    Client().settings = {server.url, "app", "key"};
    Client().DeleteWeiXingUid(Unowned([&](const Downloaded& given) { answer = given; }));
    Await([&] { return answer.has_value(); });
    return answer.value_or(Downloaded());
  };
  // `elsewhere` has to come before `moved`, whose Location header holds its address. A client that
  // followed the 307 would repeat the PUT there, keys and session included.
  const OneAnswer server("200 OK", "done"), elsewhere("200 OK", ""),
      moved("307 Moved\r\nLocation: " + elsewhere.url, "");
  EXPECT_EQ(remove(server).body, "done");
  EXPECT_THAT(
      server.Request(),
      AllOf(StartsWith("PUT /1.1/users/" + Backend().CurrentUser().id + " "),
            HasSubstr("Content-Type: application/json\r\nX-App-Id: app\r\nX-App-Key: key\r\nX-App-Session: " +
                      Backend().SessionToken()),
            EndsWith(R"({"authData._weixin_unionid":{"__op":"Delete"}})")));
  EXPECT_NE(remove(moved).error, "");
  // The redirect ends in an error and the second server has heard nothing.
  EXPECT_EQ(elsewhere.Request(), "");
}

TEST_F(Cloud, SwitchingAccountsNeedsTheNetworkAndGivesANewUser) {
  const std::string first = Backend().CurrentUser().id;
  // Offline goes first, while the user is still `first`. The callback must come in both cases,
  // since an empty optional equals neither false nor true.
  for (const bool online : {false, true}) {
    ScriptedDevice::Current().network = online;
    std::optional<bool> answer;
    Client().SwitchAccountLogOut(Unowned([&](bool given) { answer = given; }));
    Pass(0.1f);
    EXPECT_EQ(answer, online);
    EXPECT_EQ(Backend().CurrentUser().id != first, online);
  }
}

TEST(AnalyticsLog, KeepsTheNewestLinesWithinItsBound) {
  World world;
  // Each number is padded to 1000 characters, so the 500 lines come to about half a megabyte, more
  // than the two files may keep.
  for (int line = 0; line < 500; ++line) AppendToAnalyticsLog(fmt::format("{:>1000}", line));
  const std::string folder = TheDevice().DataFolder() + "/";
  EXPECT_THAT(ListFiles(folder), ElementsAre("analytics.log", "analytics.log.old"));
  for (const std::string& file : ListFiles(folder))
    EXPECT_LT(ReadFile(folder + file)->size(), kLargestAnalyticsLog + 1100);
  EXPECT_THAT(*ReadFile(folder + "analytics.log"), EndsWith(" 499\n"));
}

}  // namespace
}  // namespace sixkeys
