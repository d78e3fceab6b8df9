// Chapter 1's pick of a room on the house's two floors. The pick is not kept: it only frees the way in.
// A room that is lived in says so when tapped.
#include "engine/engine.h"
#include "story/photos/photo_taker.h"

namespace sixkeys {

class ChooseRoom_PlayerUI : public Component {
  void OnEnabled() override { StateReset(); }

  void StateReset() {
    ShowFloor(1);
    Select(0);
  }

  void ShowFloor(int floor) {
    for (const Ref<Node>& first : {Floor1, Bt_First, Bt_Second_an}) first->SetActive(floor == 1);
    for (const Ref<Node>& second : {Floor2, Bt_Second, Bt_First_an}) second->SetActive(floor == 2);
  }

  // A second tap on the chosen room lets it go, but not the second tap of a quick double tap.
  void ChooseRoom(int RoomNum) {
    Select(RoomNum == curRoomNum ? 0 : RoomNum);
    chosen_marks[RoomNum - 1]->parent()->Get<Button>()->HoldTaps();
  }

  void RoomTaken() { ShowBriefly(taken_notice, kNoticeSeconds); }

  void Select(int room) {
    curRoomNum = room;
    for (int i = 0; i < chosen_marks.count(); ++i) chosen_marks[i]->SetActive(i + 1 == room);
    Bt_InRoom->interactable = room != 0;
    Bt_InRoom->Get<Image>()->SetEnabled(room != 0);
    Bt_InRoom_NotChoose->SetActive(room == 0);
  }

  static constexpr float kNoticeSeconds = 1.5f;

  Ref<Node> Floor1, Floor2, Bt_First, Bt_First_an, Bt_Second, Bt_Second_an, Bt_InRoom_NotChoose, taken_notice;
  Ref<Button> Bt_InRoom;
  List<Ref<Node>> chosen_marks;  // Of rooms 1 and up.
  int curRoomNum = 0;
  FIELDS(Floor1, Floor2, Bt_First, Bt_First_an, Bt_Second, Bt_Second_an, Bt_InRoom, Bt_InRoom_NotChoose,
         taken_notice, chosen_marks);
  METHODS(ShowFloor, ChooseRoom, RoomTaken);
};
COMPONENT(ChooseRoom_PlayerUI, Component);

}  // namespace sixkeys
