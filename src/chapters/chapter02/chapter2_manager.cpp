// Chapter 2: the card draw (step 1), the photo booth (step 2) and, from the album, the comic with the record
// player.
#include "chapters/common/stepped_chapter.h"
#include "core/game_manage.h"
#include "home/booth/take_a_photo.h"
#include "minigames/cards/playing_cards_ui.h"

namespace sixkeys {

class Chapter2Manager : public SteppedChapter {
  // Steps other than 1 and 2 open the comic, which has no number of its own here.
  void NotifyOpenStep(int step) override {
    if (step == 1) return NotifyOpenPlayingCardsUI();
    step == 2 ? NotifyOpenTakeAPhoto() : NotifyOpenDressUpComicUI();
  }

  // The callbacks are set at each opening, and the reset comes last, on a page that is already
  // shown.
  void NotifyOpenPlayingCardsUI() {
    Show(_PlayingCardsUI);
    const Ref<PlayingCardsUI> cards = _PlayingCardsUI->Get<PlayingCardsUI>();
    cards->NextCallback = Own(&Chapter2Manager::Bt_PlayingCardsUINext);
    cards->BackHoneCallback = Own(&Chapter2Manager::Bt_BackHone);
    if (StartsOver(1)) cards->StateReset();
  }

  void Bt_PlayingCardsUINext() { Game().EnterTakeAPhoto(); }

  void NotifyOpenTakeAPhoto() {
    // There may be no booth yet, in which case the page is simply shown. Coming from step 1 or
    // earlier resets the booth and asks for its entrance; at step 2 it keeps its state and the
    // flag is cleared.
    if (const Ref<TakeAPhoto> booth = TakeAPhoto::Instance) {
      booth->isNeedPlayEnterAnim = Game().curStep <= 1;
      if (Game().curStep <= 1) booth->StateReset();
    }
    Show(TakeAPhotoUI);
  }

  void NotifyOpenDressUpComicUI() { Show(DressUpComicUI); }

  // A new page must join this list as well as FIELDS, or it is not among those ShowOnly is given.
  void Show(const Ref<Node>& page) { ShowOnly(page, {_PlayingCardsUI, TakeAPhotoUI, DressUpComicUI}); }

  Ref<Node> _PlayingCardsUI, TakeAPhotoUI, DressUpComicUI;
  FIELDS(_PlayingCardsUI, TakeAPhotoUI, DressUpComicUI);
};
COMPONENT(Chapter2Manager, SteppedChapter);

}  // namespace sixkeys
