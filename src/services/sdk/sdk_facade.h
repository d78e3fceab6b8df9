// The game's one door to the publisher's SDK: `SdkBase::instance`. In a program with no Java side, such as a
// folder's own tests, no video is ever ready and events are only logged.
#pragma once

#include <string>

#include "core/roles.h"
#include "core/sys_define.h"
#include "services/sdk/ossel_sdk.h"

namespace sixkeys {

class SdkFuc;

// What is asked of the phone itself.
class SdkBase : public Component, public PublisherServices {
 public:
  static inline Ref<SdkFuc> instance;

  void QuitGame() override;
  void StartLockScreenService(std::string url) override;
};

class SdkEditor : public SdkBase {
 public:
  std::string GetChannelName() const { return sixkeys::GetChannelName(); }
  // The video is always upright.
  void OpenAD(bool isLandscape, Callback<bool> callback, Action showBegin) override;
  void Logevent(std::string eventid, Map<std::string, std::string> labels) override;

  // What other stores' builds do with their own SDKs; this one has fixed answers.
  void ShowGameRecommendView(const std::string& /*code*/) const { Log("显示更多游戏"); }
  void Oppo_JumpLeisureSubject() const { Log("跳转休闲游戏专区 oppo"); }
  bool IsShowButSpringDay() const { return true; }
  void OnClickSpringDay() const {}
  bool IsClientValid(const List<std::string>& /*akp*/) const { return false; }
  bool IsClientWechat() const { return false; }
  bool IsChannelExit() const { return false; }
  void Login(SdkAnswer callback) const { callback(kSdkSuccess, "模拟数据"); }
  void LoginApple(SdkAnswer callback) const { Login(callback); }
  void LoginWx(SdkAnswer callback) const { callback(kSdkSuccess, ""); }
};

class SdkFuc : public SdkEditor {
  void OnCreated() override;
};

}  // namespace sixkeys
