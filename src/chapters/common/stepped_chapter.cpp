#include "chapters/common/stepped_chapter.h"

#include "core/game_manage.h"
#include "engine/ui/controls.h"

namespace sixkeys {

COMPONENT(SteppedChapter, Component);

void ChapterEnding::Run(const Ref<Node>& parent, Action leave) {
  if (std::exchange(*under_way_, true)) return;
  const int chapter = Game().ArchiveData.curChapter;
  const Callback<bool> closed = Unowned([under_way = under_way_, leave] {
    *under_way = false;
    leave();
  });
  Game().CompleteLevel({}, chapter);
  Game().OpenBillingInterface(chapter, closed, parent, true);
}

void SteppedChapter::Bt_BackHone(Ref<Node> obj) { Game().GoHomeFrom(obj); }

void SteppedChapter::Bt_BuriedPointFunc(int ID) { Game().BuriedPointFunc(ID); }

bool SteppedChapter::StartsOver(int step) {
  return std::exchange(Game().isNeedReset, false) || Game().curStep < step;
}

void SteppedChapter::RewindStrip(const Ref<Node>& page) {
  const Ref<ScrollView> strip = page->GetInChildren<ScrollView>(true);
  if (!strip) return;
  strip->StopMovement();
  strip->SetVerticalPosition(1);
}

void SteppedChapter::ShowOnly(const Ref<Node>& page, const List<Ref<Node>>& pages) {
  for (const Ref<Node>& other : pages)
    if (other != page) other->SetActive(false);
  const bool comes_up = !page->active();
  page->SetActive(true);
  // The step before mostly ends with a tap, and this page comes up under the finger: the second tap of a
  // quick double tap must not work one of its controls unseen, nor put away its first words unread.
  if (comes_up) HoldTapsIn(page);
}

}  // namespace sixkeys
