/*
 * Joins the game's requests to the SDK's later messages. A request files its callback in
 * _dicActions under its kind and then calls OsselMobile; the answering message raises an event of
 * OsselMobileManger, and the listener set up in OnCreated passes a code and a text to DefaultCall,
 * which empties the slot and runs the callback. Each kind has one slot, so a second request made
 * before the answer replaces the first callback, which then never runs. Videos need two messages:
 * the reward sets _addShowSuccess, and the close reads it.
 */
#include "services/sdk/ossel_sdk.h"

#include "services/sdk/ossel_mobile_manger.h"

namespace sixkeys {
namespace {

using Message = OsselMobileManger::Message;

// The "Code" of an answer that succeeded.
constexpr int kAccepted = 200;

template <class... Args>
void ShowLog(fmt::format_string<Args...> format, Args&&... args) {
  // The text is formatted first and then passed as an argument, so braces inside an SDK message
  // are not taken for placeholders.
  Log("OsselSdk:{}", fmt::format(format, std::forward<Args>(args)...));
}

// An answer that cannot be read is a refusal like any other.
Value ReadAnswer(const std::string& json) try {
  const Value answer = ParseJson(json);
  // Valid JSON of another shape, such as [1], is turned into null too, so the caller gets either a
  // map or null.
  return answer.is_map() ? answer : Value();
} catch (const DataError&) {
  return {};
}

// Makes a field comparable whatever its type: the number 200 and the text "200" both give "200", a
// missing field gives "", and a nested map is written back as JSON.
std::string TextOf(const Value& field) {
  if (field.is_null()) return "";
  return field.is_scalar() ? field.AsText() : WriteJson(field);
}

}  // namespace

COMPONENT(OsselSdkSe, Component);

void OsselSdkSe::Init() {
  if (!Instance) Node::Create("OsselSdk")->Add<OsselSdkSe>();
}

void OsselSdkSe::OnCreated() {
  Instance = this;
  // Has to come first: it makes OsselMobileManger::Instance, which both Listen functions
  // dereference.
  OsselMobile::InitializeSdk();
  OsselMobile::autoLoadAd();
  ListenToVideos();
  ListenToAccounts();
}

void OsselSdkSe::ListenToVideos() {
  OsselMobileManger& sdk = *OsselMobileManger::Instance;
  sdk.MOnRewardedVideoClosedEvent.Add(Own([this] { EndVideo(_addShowSuccess); }));
  // A broken-off video is answered as not finished, even if a reward was reported before.
  sdk.MOnRewardedVideoFailedEvent.Add(Own([this] { EndVideo(false); }));
  sdk.MOnRewardedVideoClickedEvent.Add([](Message text) { ShowLog("广告内点击:{}", text); });
  sdk.MOnRewardedVideoReceivedRewardEvent.Add(Own([this](Message unit, Message label, float amount) {
    ShowLog("广告奖励领取:{}, {}, {}", unit, label, amount);
    // Only noted here. The callback waits for the close, so the game goes on when the video is
    // gone.
    _addShowSuccess = true;
  }));
  sdk.MOnImpressionDataEvent.Add([](Message text) { ShowLog("当前广告数据:{}", text); });
}

void OsselSdkSe::ListenToAccounts() {
  // Builds one listener for each kind of answer. The listener keeps log_prefix as a view, so pass
  // only literals, which outlive it.
  const auto answer = [this](EOzzCallCode call, std::string_view log_prefix) {
    return Own([=, this](Message json) { AnswerFromJson(call, log_prefix, json); });
  };
  OsselMobileManger& sdk = *OsselMobileManger::Instance;
  sdk.MloginDidCompleteEvent.Add(answer(EOzzCallCode::AppleLogin, "Apple登录结果:"));
  sdk.MloginUseGoogleEvent.Add(answer(EOzzCallCode::GoogleLogin, "google登录结果:"));
  sdk.MloginUseFacebookEvent.Add(answer(EOzzCallCode::FacebookLogin, "Facebook登录结果:"));
  sdk.MloginGameEvent.Add(answer(EOzzCallCode::GameLogin, "游戏登录数据："));
  sdk.MsaveGameEvent.Add(answer(EOzzCallCode::GameSaveCloud, "云存档数据Save:"));
  sdk.MloadGameEvent.Add(answer(EOzzCallCode::GameLoadCloud, "云存档数据Load:"));
  sdk.MPlayerLeaderboardScoreEvent.Add(Own([this](Message text) {
    DefaultCall(EOzzCallCode::GameLeaderboard, text.empty() ? kSdkFailure : kSdkSuccess, text);
  }));
}

void OsselSdkSe::AnswerFromJson(EOzzCallCode callCode, std::string_view log_prefix, const std::string& json) {
  const Value answer = ReadAnswer(json);
  // Only the code: the rest may hold the player's name or a token.
  ShowLog("{}{}", log_prefix, TextOf(answer["Code"]));
  // On a load, {"Code":200,"Data":"x"} answers (1, "x"), and {"Code":404,"Msg":"none"} answers (2,
  // "none"). Other kinds pass on the whole JSON, and text that cannot be parsed is a failure.
  const bool accepted = TextOf(answer["Code"]) == std::to_string(kAccepted);
  const bool is_load = callCode == EOzzCallCode::GameLoadCloud;
  DefaultCall(callCode, accepted ? kSdkSuccess : kSdkFailure,
              is_load ? TextOf(answer[accepted ? "Data" : "Msg"]) : json);
}

void OsselSdkSe::DefaultCall(EOzzCallCode callCode, int code, const std::string& msg) {
  // A message for which no request of its kind was ever made is logged and dropped.
  if (!_dicActions.Contains(callCode)) return ShowLog("_dicActions 注册回调中没有这个方法");
  // The slot is emptied before the callback runs. If the callback files a new request of the same
  // kind, that one is kept and not wiped afterwards.
  std::exchange(_dicActions[callCode], {})(code, msg);
}

void OsselSdkSe::OpenAd(const std::string& adPos, SdkAnswer action, Action shoeBegin) {
  ShowLog("打开广告:{}", adPos);
  // Answers at once and files nothing, so a callback already waiting for a video keeps its slot.
  if (!IsAdReady()) return action(kSdkAdNotReady, "广告没有准备好");
  shoeBegin();
  // Filed before the video is shown, so that its messages find the callback.
  _dicActions[EOzzCallCode::RewardVideoAd] = action;
  // A reward that came after the last video had ended is not this one's.
  _addShowSuccess = false;
  OsselMobile::_ShowRewardedVideoAd();
}

// Shared by close and failure. Without a reward the code is kSdkAdNotFinished, which callers can
// tell from kSdkAdNotReady.
void OsselSdkSe::EndVideo(bool rewarded) {
  DefaultCall(EOzzCallCode::RewardVideoAd, rewarded ? kSdkSuccess : kSdkAdNotFinished,
              rewarded ? "广告播放完成" : "广告没有播放完成");
}

void OsselSdkSe::LogEvent(const std::string& eventId, const Map<std::string, std::string>& label) {
  OsselMobile::_CustomEvent(eventId, label);
}

void OsselSdkSe::OutLevel(const std::string& level, bool bSuccess) {
  bSuccess ? OsselMobile::_FinishLevel(level) : OsselMobile::_FailLevel(level);
}

void OsselSdkSe::GameLogin(SdkAnswer action) {
  _dicActions[EOzzCallCode::GameLogin] = action;
  OsselMobile::_GameLogin();
}

void OsselSdkSe::SaveToCloud(const std::string& data, SdkAnswer action) {
  _dicActions[EOzzCallCode::GameSaveCloud] = action;
  // Saving and loading use the same _saveName64; changing it would leave earlier saves out of
  // reach.
  OsselMobile::_SavedGame(_saveName64, data);
}

void OsselSdkSe::LoadFromCloud(SdkAnswer action) {
  _dicActions[EOzzCallCode::GameLoadCloud] = action;
  OsselMobile::_LoadGame(_saveName64);
}

void OsselSdkSe::ShowLeaderBoard(const std::string& lbid, TimeSpan timeSpan) {
  // Without an id the time span is ignored.
  lbid.empty() ? OsselMobile::_ShowLeaderBoard() : OsselMobile::_ShowLeaderBoard(lbid, timeSpan);
}

void OsselSdkSe::SubmitLeaderBoardScore(const std::string& lbid, long long scores) {
  OsselMobile::_SubmitLeaderBoardScore(lbid, scores);
}

void OsselSdkSe::LoadLeaderBoard(const std::string& lbid, TimeSpan timeSpan, SdkAnswer action) {
  _dicActions[EOzzCallCode::GameLeaderboard] = action;
  OsselMobile::_LoadLeaderBoard(lbid, timeSpan);
}

void OsselSdkSe::LoginUseGoogle(SdkAnswer action) {
  _dicActions[EOzzCallCode::GoogleLogin] = action;
  OsselMobile::_LoginUseGoogle();
}

void OsselSdkSe::LoginUseFacebook(SdkAnswer action) {
  _dicActions[EOzzCallCode::FacebookLogin] = action;
  OsselMobile::_LoginUseFacebook();
}

void OsselSdkSe::Logout() {
  // Signs out of both, since no record is kept of which one was used.
  OsselMobile::_LogOutGoogle();
  OsselMobile::_LogOutFacebook();
}

}  // namespace sixkeys
