// The SDK wrapper. It starts the SDK, keeps one waiting callback for each kind of request, and turns the
// SDK's messages into a result code and a text for it.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "services/sdk/ossel_mobile.h"

namespace sixkeys {

enum class EOzzCallCode {
  GameLogin,
  GameSaveCloud,
  GameLoadCloud,
  GameLeaderboard,
  AppleLogin,
  GoogleLogin,
  FacebookLogin,
  RewardVideoAd
};

enum SdkResult { kSdkSuccess = 1, kSdkFailure = 2, kSdkAdNotReady = 5, kSdkAdNotFinished = 6 };
using SdkAnswer = Callback<int, const std::string&>;

class OsselSdkSe : public Component {
 public:
  using TimeSpan = OsselMobile::TimeSpan;
  static inline Ref<OsselSdkSe> Instance;

  static void Init();
  // Answers the waiting callback, once. That may make a new request.
  void DefaultCall(EOzzCallCode callCode, int code, const std::string& msg);

  bool IsAdReady() const { return OsselMobile::_HasRewardedVideo(); }
  // Succeeds when the SDK reports the reward before the close. `shoeBegin` runs only if a video is ready.
  void OpenAd(const std::string& adPos, SdkAnswer action, Action shoeBegin);

  void LogEvent(const std::string& eventId, const Map<std::string, std::string>& label);
  void StartLevel(const std::string& level) { OsselMobile::_StartLevel(level); }
  void OutLevel(const std::string& level, bool bSuccess);

  void GameLogin(SdkAnswer action);
  void SaveToCloud(const std::string& data, SdkAnswer action);
  void LoadFromCloud(SdkAnswer action);
  // With no id, all of them.
  void ShowLeaderBoard(const std::string& lbid, TimeSpan timeSpan);
  void SubmitLeaderBoardScore(const std::string& lbid, long long scores);
  void LoadLeaderBoard(const std::string& lbid, TimeSpan timeSpan, SdkAnswer action);
  // The Android side has no such sign-in; the callback only waits for its message.
  void LoginUseAppleSign(SdkAnswer action) { _dicActions[EOzzCallCode::AppleLogin] = action; }
  void LoginUseGoogle(SdkAnswer action);
  void LoginUseFacebook(SdkAnswer action);
  void Logout();

 private:
  void OnCreated() override;
  void ListenToVideos();
  void ListenToAccounts();
  void EndVideo(bool rewarded);
  void AnswerFromJson(EOzzCallCode callCode, std::string_view log_prefix, const std::string& json);

  Map<EOzzCallCode, SdkAnswer> _dicActions;
  std::string _saveName64;  // The saved game's slot: the unnamed one.
  bool _addShowSuccess = false;
};

}  // namespace sixkeys
