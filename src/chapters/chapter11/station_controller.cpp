// The station: four farewells, a call, and a taxi to pull up at the kerb. The animator's events lead from
// each to the next, and the home button is away while a state plays.
#include "chapters/common/step_machine.h"
#include "core/game_manage.h"
#include "engine/device/device.h"
#include "story/flow/page.h"
#include "story/widgets/drag_items.h"

namespace sixkeys {

// Leads the station scene through the animator: Play starts a state, and the events in its clip
// call back into the methods listed in METHODS, which open the next thing to do. Taps go through
// the farewells, the last one hands over to the phone, the end of the chat to the taxi, and the
// parked taxi to the end of the page. The flags and IsDrag keep input shut until the running state
// has reported its end.
class Station_Controller : public TiaoMan_Controller {
  static constexpr int kPeople = 4;
  static constexpr int kChatStage = 7;
  static constexpr float kStopMark = -143;

  void Click_Switch_Players() {
    // The stage test comes first, so a tap after the fifth stage leaves the flag alone. The
    // exchange uses the flag up, and further taps do nothing until PlayAnimEnd_Players sets it
    // again. Stages 1 to 4 bring a person each; stage 5 only sends the fourth away.
    if (curShowPlayer > kPeople + 1 || !std::exchange(isClick_bg, false)) return;
    const int stage = curShowPlayer++;
    Play(stage <= kPeople ? fmt::format("Station_Player{}_Anim", stage) : "Station_Player4_Hide_Anim");
  }

  void ShowPlayer(int number) { Image_Players[number - 1]->SetActive(true); }

  void HidePlayer(int number) {
    Image_Players[number - 1]->SetActive(false);
    // Only the fourth person's leaving goes on to the phone; 1 to 3 are just hidden.
    if (number < kPeople) return;
    Play("Station_MobilePhone_Anim");
    TheDevice().Vibrate();
  }

  void PlayAnimEnd_Players() {
    But_BackHone->SetActive(true);
    isClick_bg = true;
  }

  void ShowMobilePhone() {
    MobilePhone->SetActive(true);
    MobilePhone->interactable = false;
  }

  void PlayAnimEnd_MobilePhone() {
    MobilePhone->interactable = true;
    But_BackHone->SetActive(true);
  }

  void But_MobilePhone() {
    MobilePhone->SetActive(false);
    Game().NewEnterMessageUI(kChatStage, Own(&Station_Controller::ChatEndCallback));
    HideSelf();
  }

  void ChatEndCallback() {
    if (StepMachine::Instance) StepMachine::Instance->PlaySound();
    // The page was hidden for the chat, so it is shown again before its animator is asked to play.
    SetActive(true);
    Play("Station_Taxi_Anim");
  }

  void ShowTaxi() {
    Image_Taxi->SetActive(true);
    // Locked until PlayAnimEnd_Taxi, so that the taxi can't be dragged while it is still driving
    // in.
    Image_Taxi->IsDrag = false;
    Image_Taxi->DragHandleEvent = Own(&Station_Controller::OnDragHandle_Taxi);
    // A quick drag may cross the mark only as the finger lifts.
    Image_Taxi->EndDragHandleEvent = Image_Taxi->DragHandleEvent;
  }

  void PlayAnimEnd_Taxi() {
    Play("Station_Taxi_Tips_Anim");
    Image_Taxi->IsDrag = true;
  }

  void OnDragHandle_Taxi(int, Ref<Node> item) {
    // The first drag finds the animator enabled and stops the hint; later ones skip this. It comes
    // before the mark is tested, so a drag that arrives at once still ends with the home button
    // hidden.
    if (Get<Animator>()->enabled()) StopHint();
    // The taxi comes from the right: at -100 it is still on its way, at -150 it is put back to
    // -143, with its height kept.
    if (item->anchored_position().x > kStopMark) return;
    item->SetAnchoredPosition({kStopMark, item->anchored_position().y});
    Image_Taxi->IsDrag = false;
    But_BackHone->SetActive(false);
    Arrived->SetActive(true);
    Delay(2, &Station_Controller::Station_End);
  }

  void StopHint() {
    But_BackHone->SetActive(true);
    Get<Animator>()->SetEnabled(false);
    TaxiHint->SetActive(false);
  }

  void Station_End() {
    Log("车站事件结束 回调进入章节逻辑");
    Click_But_Next();
  }

  void Play(const std::string& state) {
    But_BackHone->SetActive(false);
    Get<Animator>()->Play(state);
  }

  int curShowPlayer = 1;
  bool isClick_bg = true;

  List<Ref<Node>> Image_Players;
  Ref<Button> MobilePhone;
  Ref<DragItem_Horizontal> Image_Taxi;
  Ref<Node> TaxiHint, Arrived;
  FIELDS(Image_Players, MobilePhone, Image_Taxi, TaxiHint, Arrived);
  METHODS(Click_Switch_Players, ShowPlayer, HidePlayer, PlayAnimEnd_Players, ShowMobilePhone,
          PlayAnimEnd_MobilePhone, But_MobilePhone, ShowTaxi, PlayAnimEnd_Taxi);
};
COMPONENT(Station_Controller, TiaoMan_Controller);

}  // namespace sixkeys
