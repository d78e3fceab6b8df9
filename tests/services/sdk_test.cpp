#include <gmock/gmock.h>

#include "engine/device/scripted_device.h"
#include "engine/engine.h"
#include "services/sdk/java_bridge.h"
#include "services/sdk/sdk_facade.h"

namespace sixkeys {
namespace {

using namespace testing;

// Static and instance calls share one list, so their order relative to each other is kept. An
// entry is the method name followed by its arguments as JSON, such as setRepeatTime[7]; the class
// or object called is left out. Every call returns ready, whatever it asks.
struct RecordingJava : JavaBridge {
  Value CurrentActivity() override { return "activity"; }
  Value CallStatic(std::string_view, std::string_view method, const List<Value>& arguments) override {
    calls.push_back(fmt::format("{}{}", method, ToJson(arguments)));
    return ready;
  }
  Value Call(const Value&, std::string_view method, const List<Value>& arguments) override {
    return CallStatic("", method, arguments);
  }

  List<std::string> calls;
  bool ready = true;
};

class Sdk : public Test {
 protected:
  Sdk() {
    Provided<JavaBridge>::Replace(java_);
    InstantiateYaml("SdkFuc: {}");
  }
  // An error left over at the end fails the test, even where all its own checks held.
  void TearDown() override { EXPECT_THAT(TakeErrors(), IsEmpty()); }

  void Tell(const std::string& message, std::string text = "") {
    EXPECT_TRUE(FindNode("OsselMobile")->Send(message, text)) << message;
  }
  void OpenAd() {
    SdkBase::instance->OpenAD(false, Unowned([this](bool watched) { heard_ += watched ? "yes " : "no "; }),
                              Unowned([this] { heard_ += "begin "; }));
  }

  World world_;
  std::shared_ptr<RecordingJava> java_ = std::make_shared<RecordingJava>();
  std::string heard_;
};

TEST_F(Sdk, StartsReportsAndQuitsWithTheCallsThatJavaExpects) {
  EXPECT_THAT(java_->calls, ElementsAre("getInstance[]", "setRepeatTime[0]", StartsWith("initApi"),
                                        StartsWith("initAds"), "autoLoad[]"));
  java_->calls.clear();
  OsselMobile::InitializeSdk({.AndroidVideoID = {"v"},
                              .RepeatTime = 7,
                              .AndroidUmengAppid = "u",
                              .AndroidPangleAppID = "p",
                              .AndroidFacebookID = "f",
                              .AndroidGameId = "id",
                              .AndroidGameSecret = "secret",
                              .APPSFLYER_DEV_KEY = "key",
                              .umengChannel = " "});
  SdkBase::instance->Logevent("Tap", {{"Tap", "点"}});
  FindNode("OsselMobile")->Send("OnApplicationPause", true);
  SdkBase::instance->QuitGame();
  // The ids travel as JSON inside a string, so WriteJson quotes them a second time. Kinds without
  // ids are sent as empty lists.
  const std::string units =
      R"({"bannerIds":[],"interstIds":[],"videoIds":["v"],"rewardedInterstitiaIds":[],"openIds":[]})";
  EXPECT_THAT(
      java_->calls,
      ElementsAre("setRepeatTime[7]", R"(initApi["id","secret","activity"])",
                  R"(initAds["activity",)" + WriteJson(units) + R"(,"f","key","u","GooglePlay","","p"])",
                  R"(customEvent["Tap","{\"Tap\":\"点\"}"])", "onMopubPause[]", "finish[]", "exit[0]"));
  EXPECT_TRUE(ScriptedDevice::Current().quit);
}

TEST_F(Sdk, AVideoIsAnsweredOnceAndYesOnlyWhenItsRewardCameFirst) {
  // The order of the cases matters. The second ends with a reward that arrives after the close,
  // and the third expects "no", so a late reward must not count for the next video. The last case
  // gets a reward but no close, and therefore no answer yet.
  const std::pair<List<std::string>, std::string> cases[] = {
      {{"onRewardedVideoCompleted", "onRewardedVideoClosed", "onRewardedVideoClosed"}, "begin yes "},
      {{"onRewardedVideoClosed", "onRewardedVideoCompleted"}, "begin no "},
      {{"rewardedVideoDidDisappear"}, "begin no "},
      {{"rewardedVideoAdShouldReward", "EmitRewardedVideoClosedEvent"}, "begin yes "},
      {{"onRewardedVideoFailed"}, "begin no "},
      {{"onRewardedVideoFailed", "onRewardedVideoClosed"}, "begin no "},
      {{"onRewardedVideoStarted", "onRewardedVideoClicked", "EmitRewardedVideoReceivedRewardEvent"},
       "begin "}};
  // A close that nobody asked for must leave nothing behind for the first case.
  Tell("onRewardedVideoClosed");
  for (const auto& [messages, expected] : cases) {
    OpenAd();
    for (const std::string& message : messages) Tell(message);
    EXPECT_EQ(std::exchange(heard_, ""), expected) << ToJson(messages);
  }
  // When Java says no video is ready, the answer is "no" at once, without a "begin".
  java_->ready = false;
  OpenAd();
  EXPECT_EQ(heard_, "no ");
}

TEST_F(Sdk, ARequestMadeInsideAnAnswerGetsItsOwn) {
  // The first close answers the outer request, whose callback opens a second video and notes
  // "begin". The reward and close of the next round then answer that one with "yes". A request
  // cleared after its callback instead of before would wipe out the inner one.
  SdkBase::instance->OpenAD(false, Unowned([this] { OpenAd(); }), {});
  for (int video = 0; video < 2; ++video) {
    if (video == 1) Tell("onRewardedVideoCompleted");
    Tell("onRewardedVideoClosed");
  }
  EXPECT_EQ(heard_, "begin yes ");
}

TEST_F(Sdk, AccountAnswersSucceedOnlyWith200AndStayOutOfTheLog) {
  // Code 200 answers 1 with Data; anything else answers 2 with Msg, or with empty text when there
  // is none. Broken JSON counts as a failed answer and must raise no error, since TearDown looks
  // for them.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"Code":200,"Data":"token","Msg":"fine"})", "1 token"},
      {R"({"Code":500,"Msg":"down"})", "2 down"},
      {"{}", "2 "},
      {"[token", "2 "}};
  internal::CaptureStderr();
  for (const auto& [json, expected] : cases) {
    OsselSdkSe::Instance->LoadFromCloud(
        Unowned([this](int code, const std::string& text) { heard_ = fmt::format("{} {}", code, text); }));
    Tell("loadGame", json);
    EXPECT_EQ(std::exchange(heard_, ""), expected);
  }
  EXPECT_THAT(internal::GetCapturedStderr(), AllOf(HasSubstr("云存档数据Load:200"), Not(HasSubstr("token"))));
}

}  // namespace
}  // namespace sixkeys
