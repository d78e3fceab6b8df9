/*
 * Turns each OsselMobile function into a call through the Java bridge. Advertisement calls go
 * either to the ad manager's class or to its one object, which is kept for the world; game-service
 * calls fetch their object each time. InitializeSdk has to run first, since it also makes the
 * receiver of the messages. Apart from the question whether a video is ready, results are not
 * returned here: they come later through OsselMobileManger.
 */
#include "services/sdk/ossel_mobile.h"

#include "services/sdk/java_bridge.h"
#include "services/sdk/ossel_mobile_manger.h"

namespace sixkeys {
namespace {

using namespace java_classes;

// The second argument of the login activity's "jump", by which Java tells the two sign-ins apart.
// Both sides must agree on the numbers.
constexpr int kFacebookSignIn = 0, kGoogleSignIn = 1;

// Made once for each world, through World::Service. The initializer makes the Java call, so the
// bridge must exist before the first use.
struct Handles {
  Value AdClass = Java().CallStatic(kAdManager, "getInstance");
};

const Value& AdClass() { return World::Service<Handles>().AdClass; }
// Asked for at each call and not kept like AdClass, because Android may destroy an activity and
// create another while the process lives on.
Value Activity() { return Java().CurrentActivity(); }

// Drops what Java returns. Sign-in, saving, loading and scores are answered by messages, which
// OsselSdkSe matches to its waiting callbacks.
void CallGames(std::string_view method, const List<Value>& arguments = {}) {
  Java().Call(Java().CallStatic(kGames, "getInstance"), method, arguments);
}

}  // namespace

void OsselMobile::InitializeSdk(const AdManagerSettings& settings) {
  // Called for its effect: the first use makes Java create the ad manager, ahead of the calls
  // below.
  AdClass();
  // The receiver must stand before initApi and initAds, or a message sent during start-up would
  // find no object.
  OsselMobileManger::InitManager();
  Log("json字符串的值{}", settings.AdJsonString());
  Java().CallStatic(kAdManager, "setRepeatTime", {settings.RepeatTime});
  Java().CallStatic(kSdk, "initApi", {settings.AndroidGameId, settings.AndroidGameSecret, Activity()});
  // Java takes these by position. Nearly all are texts, so the compiler would not notice two that
  // changed places.
  Java().CallStatic(
      kSdk, "initAds",
      {Activity(), settings.AdJsonString(), settings.AndroidFacebookID, settings.APPSFLYER_DEV_KEY,
       settings.AndroidUmengAppid, settings.AnalyticsChannel(), "", settings.AndroidPangleAppID});
}

// Pause and resume go to the class and need no AdClass handle. OsselMobileManger calls them when
// the application's state changes.
void OsselMobile::onPause() { Java().CallStatic(kAdManager, "onMopubPause"); }
void OsselMobile::onResume() { Java().CallStatic(kAdManager, "onMopubResume"); }

void OsselMobile::autoLoadAd() { Java().Call(AdClass(), "autoLoad"); }
// Asks Java at the moment of the call, so the answer holds only for now: ask again before each
// showing.
bool OsselMobile::_HasRewardedVideo() { return Java().Call(AdClass(), "hasRewardedVideo").AsBool(); }
void OsselMobile::_ShowRewardedVideoAd() { Java().Call(AdClass(), "showRewardedVideoAd"); }

void OsselMobile::_CustomEvent(const std::string& key, const Map<std::string, std::string>& lable) {
  // The labels travel as one JSON text: a label "chapter" with value "3" arrives as
  // {"chapter":"3"}.
  Java().CallStatic(kStatistics, "customEvent", {key, ToJson(lable)});
}
void OsselMobile::_StartLevel(const std::string& level) {
  Java().CallStatic(kStatistics, "startLevel", {level});
}
void OsselMobile::_FinishLevel(const std::string& level) {
  Java().CallStatic(kStatistics, "finishLevel", {level});
}
void OsselMobile::_FailLevel(const std::string& level) {
  Java().CallStatic(kStatistics, "failLevel", {level});
}

void OsselMobile::_LoginUseGoogle() {
  // Only opens the sign-in. The outcome comes as the message loginUseGoogleDidComplete, and for
  // the function below as loginUseFacebookDidComplete.
  Java().CallStatic(kLoginActivity, "jump", {Activity(), kGoogleSignIn});
}
void OsselMobile::_LoginUseFacebook() {
  Java().CallStatic(kLoginActivity, "jump", {Activity(), kFacebookSignIn});
}
void OsselMobile::_LogOutGoogle() { Java().CallStatic(kLoginUtils, "loginOutToGoogle", {Activity()}); }
void OsselMobile::_LogOutFacebook() { Java().CallStatic(kLoginUtils, "loginOutToFacebook"); }

void OsselMobile::_GameLogin() { CallGames("loginGame", {Activity()}); }
void OsselMobile::_LoadGame(const std::string& name) { CallGames("loadGame", {Activity(), name}); }
// The name picks the slot, so _LoadGame must be given the same one to find this data again.
void OsselMobile::_SavedGame(const std::string& name, const std::string& data) {
  CallGames("saveGame", {Activity(), name, data});
}
void OsselMobile::_ShowLeaderBoard() { CallGames("showLeaderBoard"); }
void OsselMobile::_ShowLeaderBoard(const std::string& id, TimeSpan span) {
  CallGames("showLeaderBoard", {id, static_cast<int>(span)});
}
// Shows nothing; the score comes as the message PlayerLeaderboardScore.
void OsselMobile::_LoadLeaderBoard(const std::string& id, TimeSpan span) {
  CallGames("loadLeaderBoard", {id, static_cast<int>(span)});
}
void OsselMobile::_SubmitLeaderBoardScore(const std::string& id, long long score) {
  CallGames("submitLeaderBoardScore", {id, score});
}

}  // namespace sixkeys
