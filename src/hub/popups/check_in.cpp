// The daily check-in: a few petals, or twice as many after an advertisement. The core keeps the day's limit.
#include "core/game_manage.h"
#include "core/roles.h"
#include "hub/popups/item_view.h"
#include "hub/popups/pop_up.h"

namespace sixkeys {
namespace {

// Both ways to check in end in CheckIn, which tells the caller true; closing by the button tells
// it false. The callback is called untested, so InitDailyCollection must come before any tap.
class DailyCollectionInterfaceController : public PopUp, public CheckInDialog {
  void InitDailyCollection(Callback<bool> callback) override {
    DailyCollectionCallback = std::move(callback);
  }
  void OnCreated() override {
    _itemNum->SetText(std::to_string(_defPetalNum));
    const bool night = Game().ArchiveData.isOpenSummerFlaming;
    by_day->SetActive(!night);
    by_night->SetActive(night);
  }

  void Click_but_CheckIn() {
    if (busy()) return;
    Game().BuriedPointFunc(303);
    Log("签到领取 Click_but_CheckIn");
    CheckIn(false);
  }

  void Click_but_ADCheckIn() {
    if (busy()) return;
    // Set before the request, as an answer that came at once would otherwise clear the flag too
    // early and leave the buttons dead.
    awaiting_ad_ = true;
    Game().BuriedPointFunc(319);
    Game().RequestToOpenAd(Own(&DailyCollectionInterfaceController::OpenAdCallback), node(),
                           ADSpaceType::ADSpace_DoubleReward);
  }

  void OpenAdCallback(bool isSuccess) {
    // Cleared after a failure too, so the player can try again, take the plain reward or close.
    awaiting_ad_ = false;
    if (isSuccess) CheckIn(true);
  }

  // Paid or refused, today's check-in is done.
  void CheckIn(bool doubled) {
    // Passes the undoubled number along with the flag. The result is kept for OnClosed, which
    // shows the success notice once the dialog has gone.
    _isSuccessCallback = Game().UpdateDailyCheckInDataToLocal({}, _defPetalNum, doubled);
    DailyCollectionCallback(true);
    if (HomeScreen::Current) HomeScreen::Current->ShowPetalAndCardiacValue();
    CloseSelf();
  }

  void Click_But_Close() {
    if (busy()) return;
    DailyCollectionCallback(false);
    CloseSelf();
  }

  void OnClosed() override {
    if (_isSuccessCallback) Game().OpenInsufficientInterface(kSuccessNotice, node()->parent());
  }

  // Guards the three buttons, so that a second tap during the closing or the advertisement cannot
  // check in twice.
  bool busy() const { return closing() || awaiting_ad_; }

  int _defPetalNum = 1;
  Ref<Text> _itemNum;
  Ref<Node> by_day, by_night;  // The picture, as the home looks.
  Callback<bool> DailyCollectionCallback;
  bool _isSuccessCallback = false, awaiting_ad_ = false;
  FIELDS(_defPetalNum, _itemNum, by_day, by_night);
  METHODS(Click_but_CheckIn, Click_but_ADCheckIn, Click_But_Close);
};
COMPONENT(DailyCollectionInterfaceController, PopUp);

}  // namespace
}  // namespace sixkeys
