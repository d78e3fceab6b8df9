// Rewarded advertisements and analytics events, which go to the publisher's services.
#include "core/audio.h"
#include "core/first_row.h"
#include "core/game_manage.h"
#include "core/roles.h"
#include "core/screens/canvas_setup.h"
#include "core/screens/interface_controller.h"
#include "engine/assets/content.h"
#include "engine/device/device.h"

namespace sixkeys {
namespace {

// A row of content/tables/AnalyticsEvents.yaml. "{}" stands for the number or the text that comes with it.
struct AnalyticsEvent {
  int ID = 0;
  std::string Name, Desc;
  FIELDS(ID, Name, Desc);
};

// The two lists are searched apart: the int overload of BuriedPointFunc looks in with_number, the
// string overload in with_text.
struct AnalyticsEvents {
  List<AnalyticsEvent> with_number, with_text;
  FIELDS(with_number, with_text);
};

// Read on the first call and kept until the program ends, so later reports don't load the table
// again.
const AnalyticsEvents& Events() {
  static const auto events = LoadData<AnalyticsEvents>("tables/AnalyticsEvents");
  return events;
}

void Report(const List<AnalyticsEvent>& events, int id, const std::string& detail) {
  if (!PublisherServices::Current) return;
  AnalyticsEvent event = RowWithId(events, id);
  // An ID of 0 is taken as no row found. Id 7 with detail "3" then goes out as event "default:3",
  // labelled "默认打点：3".
  if (event.ID == 0) event = {id, "default:{}", "默认打点：{}"};
  const std::string name = fmt::format(fmt::runtime(event.Name), detail);
  PublisherServices::Current->Logevent(name, {{name, fmt::format(fmt::runtime(event.Desc), detail)}});
}

}  // namespace

void GameManage::BuriedPointFunc(int ID, int BuyID) {
  Report(Events().with_number, ID, std::to_string(BuyID));
}
void GameManage::BuriedPointFunc(int ID, const std::string& name) { Report(Events().with_text, ID, name); }

// The caller's callback runs last, after the sound is back on and the wait screen is closed. With
// no publisher service the failure path runs before this method returns: event 501, then 503, the
// failure screen and callback(false).
void GameManage::RequestToOpenAd(Callback<bool> callback, const Ref<Node>& requestTrans, ADSpaceType type) {
  // The pet's screens lie sideways, but the video is upright.
  const bool sideways = type == ADSpaceType::ADSpace_Pet;
  const Action begin = Own([=] {
    AudioManager::Instance->SetMute(true);
    if (sideways) RequestOrientation(Orientation::Portrait);
  });
  const Callback<bool> end = Own([=, this](bool watched) {
    AudioManager::Instance->SetMute(false);
    if (sideways) RequestOrientation(LandscapeOrientation());
    CloseWait_LoadingUI();
    BuriedPointFunc(watched ? 502 : 503);
    if (!watched) InterfaceController::_instance->OpenADFailedInterface();
    callback(watched);
  });
  BuriedPointFunc(501);
  OpenWait_LoadingUI(requestTrans ? requestTrans->parent() : nullptr);
  PublisherServices::Current ? PublisherServices::Current->OpenAD(sideways, end, begin) : end(false);
}

// An empty url falls back to the LockScreenURL of the build settings.
void GameManage::InitLockScreenURL(std::string url) {
  if (PublisherServices::Current)
    PublisherServices::Current->StartLockScreenService(url.empty() ? BuildSetting("LockScreenURL") : url);
}

// The service is told before the device quits; with no service the game just quits.
void GameManage::QuitGame() {
  if (PublisherServices::Current) PublisherServices::Current->QuitGame();
  TheDevice().Quit();
}

}  // namespace sixkeys
