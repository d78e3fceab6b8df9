// Chapter 3: an outfit (step 1) and the music festival (step 2). The scene also holds the home page's
// wardrobe.
#include "chapters/common/stepped_chapter.h"
#include "core/game_manage.h"
#include "home/wardrobe/dress_up_controller.h"
#include "minigames/festival/music_festival_controller.h"

namespace sixkeys {

class Chapter3Manager : public SteppedChapter {
  void NotifyOpenStep(int step) override { step == 1 ? NotifyOpenDressUpUI() : NotifyOpenMusicFestivalUI(); }

  // The home page's wardrobe is a separate copy made with Type_All, so using it leaves the story's
  // page and its Type_Def setup alone.
  void NotifyOpenDressUpUI() {
    if (Game().isIndependentEntrance) return OpenHomeWardrobe();
    Show(DressUpUI);
    DressUpUI->Get<DressUpController>()->Notify_InitUI(StyleTyoe::Type_Def);
  }

  void OpenHomeWardrobe() {
    // Made and set up once, then reused for as long as it stays the page on show.
    if (!NewDressUp) {
      NewDressUp = Instantiate(NewDressUp_Pre, node()->parent());
      NewDressUp->Get<DressUpController>()->Notify_InitUI(StyleTyoe::Type_All);
    }
    Show(NewDressUp);
  }

  void NotifyOpenMusicFestivalUI() {
    Show(MusicFestivalUI);
    const Ref<MusicFestivalController> festival = MusicFestivalUI->Get<MusicFestivalController>();
    // Set at each opening, and before the reset, so the festival has its way out from the start.
    festival->EndAction = Own(&Chapter3Manager::EndChapter);
    if (StartsOver(2)) festival->StateReset();
  }

  void Show(const Ref<Node>& page) {
    // Going to another page destroys the home wardrobe, so the next visit from home builds a fresh
    // one. The comparison keeps OpenHomeWardrobe from destroying the copy it is about to show.
    if (page != NewDressUp) DestroyNow(NewDressUp);
    ShowOnly(page, {DressUpUI, MusicFestivalUI});
  }

  void EndChapter() {
    // The festival stays on screen until the ending calls back; only then is it hidden and chapter
    // 4 entered.
    ending_.Run(node()->parent(), Own([this] {
                  MusicFestivalUI->SetActive(false);
                  Game().EnterShopping_TiaoManUI();
                }));
  }

  ChapterEnding ending_;
  Ref<Node> NewDressUp;

  Ref<Node> DressUpUI, MusicFestivalUI;
  Template NewDressUp_Pre;
  FIELDS(DressUpUI, MusicFestivalUI, NewDressUp_Pre);
};
COMPONENT(Chapter3Manager, SteppedChapter);

}  // namespace sixkeys
