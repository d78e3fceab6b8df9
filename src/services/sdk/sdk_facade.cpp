/*
 * Sets up the game-facing services and passes requests on to OsselSdkSe, which exists only where
 * the program supplies a Java bridge.
 */
#include "services/sdk/sdk_facade.h"

#include "engine/device/device.h"
#include "services/sdk/java_bridge.h"

namespace sixkeys {

COMPONENT(SdkFuc, Component);

void SdkFuc::OnCreated() {
  // A second component changes nothing, so the SDK is started once.
  if (instance) return;
  instance = this;
  PublisherServices::Current = instance;
  // Without a bridge OsselSdkSe::Instance stays empty, and the functions below that test it do
  // without the SDK.
  if (Provided<JavaBridge>::Exists()) OsselSdkSe::Init();
  Log("Sdk初始化");
}

void SdkBase::QuitGame() {
  if (OsselSdkSe::Instance && TheDevice().platform() == Platform::kAndroid) {
    Java().Call(Java().CurrentActivity(), "finish");
    // Ends the Java process with status 0, after the activity has been told to finish.
    Java().CallStatic(java_classes::kSystem, "exit", {0});
  }
  TheDevice().Quit();
}

void SdkBase::StartLockScreenService(std::string url) {
  Java().CallStatic(java_classes::kLockScreen, "StartService", {Java().CurrentActivity(), url});
  Log("InitScreenLock End");
}

void SdkEditor::OpenAD(bool, Callback<bool> callback, Action showBegin) {
  if (!OsselSdkSe::Instance) return callback(false);
  OsselSdkSe::Instance->OpenAd(
      "", Own([callback](int code, const std::string&) { callback(code == kSdkSuccess); }), showBegin);
}

void SdkEditor::Logevent(std::string eventid, Map<std::string, std::string> labels) {
  Log("事件统计-{}", eventid);
  if (OsselSdkSe::Instance) OsselSdkSe::Instance->LogEvent(eventid, labels);
}

}  // namespace sixkeys
