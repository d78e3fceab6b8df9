/*
 * Holds what chapters share: Wire hands a page its two callbacks, which lead back to
 * NotifyEnterNextStep and Bt_BackHone, and EnterNextChapter completes the chapter, opens the
 * reward screen and moves on once that reports back. Showing the pages is up to the subclasses,
 * since NotifyEnterNextStep is empty here.
 */
#include "story/flow/chapter_manager_base.h"

namespace sixkeys {

COMPONENT(ChapterManagerBase, Component);

Ref<ChapterManagerBase> ChapterManagerBase::Of(const Ref<Node>& node) {
  Ref<Node> root = node;
  while (root->parent()) root = root->parent();
  return root->GetInChildren<ChapterManagerBase>(true);
}

void ChapterManagerBase::Wire(const Ref<PageBase>& page) {
  page->NextCallback = Own(&ChapterManagerBase::NotifyEnterNextStep);
  page->BackHoneCallback = Own(&ChapterManagerBase::Bt_BackHone);
}

void ChapterManagerBase::Bt_BackHone(Ref<Node> page) {
  GotoHoneObj = page;
  GameManage::Instance ? Game().GoHomeFrom(page) : page->Park();
}

void ChapterManagerBase::NotifyEnterLastStep(int lead) {
  roleIndex = lead;
  --CurStep;
  NotifyEnterNextStep();
}

bool ChapterManagerBase::IsNeedReset() const {
  if (!GameManage::Instance) return CurStep > 0;
  // In ChapterManager, CurStep is the module to come: 0 before the first page shows, and -1 on a
  // page that ends the chapter.
  return Game().isNeedReset && (CurStep == -1 || CurStep > 0);
}

void ChapterManagerBase::EnterNextChapter() {
  // Marked as ended even without a GameManage, so a second call does nothing.
  if (std::exchange(ended_, true) || !GameManage::Instance) return;
  const int chapter = Game().ArchiveData.curChapter;
  Game().CompleteLevel({}, chapter);
  Game().OpenBillingInterface(chapter, Own(&ChapterManagerBase::BillingInterfaceCallback), node()->parent(),
                              true);
}

void ChapterManagerBase::BillingInterfaceCallback(bool) { Game().Notify_EnterNextChaper(); }

void ChapterManagerBase::Bt_BuriedPointFunc(int ID) {
  if (GameManage::Instance) Game().BuriedPointFunc(ID);
}

void ChapterManagerBase::ChangeCanvsSortOrder(int order) { GetInParents<Canvas>()->sort_order = order; }

}  // namespace sixkeys
