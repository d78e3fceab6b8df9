// Chapter 1: the letter with the key (step 1), the pick of a room, and the room editor (step 2), which is
// also the home page's.
#include "chapters/common/stepped_chapter.h"
#include "core/game_manage.h"
#include "home/room/room_arrangement.h"

namespace sixkeys {

class Chapter1Manager : public SteppedChapter {
  void NotifyOpenStep(int step) override { step == 1 ? NotifyOpenTiaoManUI() : NotifyOpenMyRoom(); }

  void NotifyOpenTiaoManUI() {
    Show(_TiaoManUI);
    RewindStrip(_TiaoManUI);
  }

  void NotifyOpenMyRoom() {
    const bool starts_over = StartsOver(2);
    if (const Ref<RoomArrangement> room = RoomArrangement::Instance) {
      // A return to the room pick starts the room over once, and not again at every visit after it.
      const bool picked_again = std::exchange(room->isBackChooseRoom, false);
      if (starts_over || picked_again) room->StateReset(false);
    }
    Show(MyRoomUI);
  }

  void Bt_ChooseRoom() {
    Game().EnterChooseRoomUI();
    Show(ChooseRoomUI);
  }

  void Bt_InMyRoom() { Game().EnterMyRoom(); }

  void Show(const Ref<Node>& page) { ShowOnly(page, {_TiaoManUI, ChooseRoomUI, MyRoomUI}); }

  Ref<Node> _TiaoManUI, ChooseRoomUI, MyRoomUI;
  FIELDS(_TiaoManUI, ChooseRoomUI, MyRoomUI);
  METHODS(Bt_ChooseRoom, Bt_InMyRoom);
};
COMPONENT(Chapter1Manager, SteppedChapter);

}  // namespace sixkeys
