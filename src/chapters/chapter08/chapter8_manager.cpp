// Chapter 8: a comic that goes on only once its message is read (step 1), packing (step 2) and the flight
// (step 3).
#include "chapters/common/stepped_chapter.h"
#include "core/game_manage.h"
#include "minigames/flight/on_the_way_controller.h"
#include "minigames/luggage/picking_up_luggage_controller.h"
#include "story/tools/loading.h"

namespace sixkeys {

class Chapter8Manager : public SteppedChapter {
  static constexpr int kEasterEgg = 2;

  void NotifyOpenStep(int step) override {
    if (step == 1) return NotifyOpenTiaoman_Chapter8();
    // A step other than 1 or 2 opens the flight.
    step == 2 ? NotifyOpenPickingUpLuggage_Chapter8() : NotifyOpenOnTheWay_Chapter8();
  }

  void NotifyOpenTiaoman_Chapter8() {
    Show(Chapter8_tiaoman);
    if (StartsOver(1)) Tiaoman_StateReset();
  }

  void Tiaoman_StateReset() {
    SetMessageRead(false);
    RewindStrip(Chapter8_tiaoman);
  }

  // Opening the message does not yet count as reading it: isNeedOpenMessage stays set until
  // MessageComeback runs.
  void OpenMessage() {
    Game().EnterMessageUI();
    Chapter8_tiaoman->SetActive(false);
  }

  void MessageComeback() { SetMessageRead(true); }

  // Keeps the flag and the buttons in agreement, so change them here together. The tip is hidden
  // in both cases, which also clears one left by an early tap on setting off.
  void SetMessageRead(bool read) {
    isNeedOpenMessage = !read;
    MessageTips->SetActive(false);
    But_Message->SetActive(!read);
    But_Message_none->SetActive(read);
    But_SetOff->SetActive(read);
  }

  void But_SetOff_Tiaoman() {
    if (isNeedOpenMessage) return MessageTips->SetActive(true);
    Game().NotifyOpenPickingUpLuggage_Chapter8();
  }

  void OpenSurprised() {
    Log("彩蛋");
    GameTools::OpenEasterEggPopUp(kEasterEgg, Chapter8_tiaoman);
  }

  // Instance can be empty, and then there is no game to reset. The reset comes before Show, so the
  // page does not appear in its old state.
  void NotifyOpenPickingUpLuggage_Chapter8() {
    const Ref<PickingUpLuggageController> game = PickingUpLuggageController::Instance;
    if (StartsOver(2) && game) game->StateReset();
    Show(Chapter8_PickingUpLuggage);
  }

  // The reset is skipped while Instance is empty, but the end action and the background sound are
  // set at each opening. EndAction is in place before the page shows, so the flight has somewhere
  // to report its end.
  void NotifyOpenOnTheWay_Chapter8() {
    const Ref<OnTheWayController> flight = Chapter8_OnTheWay->Get<OnTheWayController>();
    if (StartsOver(3) && OnTheWayController::Instance) flight->StateReset();
    flight->EndAction = Own(&Chapter8Manager::EndChapter);
    PlayBackground(flight->NeedPlaySound);
    Show(Chapter8_OnTheWay);
  }

  // Reached through the flight's EndAction. The flight page stays up until ending_ runs the
  // callback, which hides it and then moves to the next chapter.
  void EndChapter() {
    ending_.Run(node(), Own([this] {
                  Chapter8_OnTheWay->SetActive(false);
                  Game().Notify_EnterNextChaper();
                }));
  }

  void Show(const Ref<Node>& page) {
    ShowOnly(page, {Chapter8_tiaoman, Chapter8_PickingUpLuggage, Chapter8_OnTheWay});
  }

  ChapterEnding ending_;
  // Starts as SetMessageRead(false) would leave it, so setting off is refused until the message
  // has been read.
  bool isNeedOpenMessage = true;

  Ref<Node> Chapter8_tiaoman, Chapter8_PickingUpLuggage, Chapter8_OnTheWay;
  Ref<Node> But_Message, But_Message_none, But_SetOff, MessageTips;
  FIELDS(Chapter8_tiaoman, Chapter8_PickingUpLuggage, Chapter8_OnTheWay, But_Message, But_Message_none,
         But_SetOff, MessageTips);
  METHODS(OpenMessage, MessageComeback, But_SetOff_Tiaoman, OpenSurprised);
};
COMPONENT(Chapter8Manager, SteppedChapter);

}  // namespace sixkeys
