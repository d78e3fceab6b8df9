/*
 * Opens a phone chat from a story page and carries the story on once the chat is left. A strip
 * enables its button when scrolled to the end, hides itself after opening the chat, and reports
 * its end from the chat's callback. The other page returns with its picture changed, then moves
 * on.
 */
#include "story/pages/chat_pages.h"

#include "story/flow/chapter_manager_base.h"

namespace sixkeys {

COMPONENT(ChatEntryPage, StoryPage);
COMPONENT(DrivingInteractionBase, TiaoMan_Controller_Chapter);

void ChatEntryPage::Initial() {
  // A strip that fits the screen never scrolls.
  if (_scrollRect->Range().y <= 0) SlidingDetection(0);
}

void ChatEntryPage::SlidingDetection(float value) {
  if (value > 0.01f || !_isInitial) return;
  if (_clickBtn) _clickBtn->SetEnabled(true);
  // It comes to rest at the very end.
  if (std::exchange(_scrollRect->vertical, false)) _scrollRect->SetVerticalPosition(0);
}

void ChatEntryPage::Clic_OpenChat() {
  // The -1 test comes first, so a page without a chat leaves the flag alone. Later taps are
  // ignored until ResetLogic.
  if (ChatNum == -1 || std::exchange(chat_opened_, true)) return;
  const Ref<ChapterManagerBase> manager = ChapterManagerBase::Of(node());
  if (manager) manager->ChangeCanvsSortOrder(-1);
  if (GameManage::Instance) {
    Game().NewEnterMessageUI(ChatNum, Own([this, manager] {
                               if (manager) manager->ChangeCanvsSortOrder(0);
                               ReportEnd();
                             }));
  }
  Delay(1, &PageBase::HideSelf);
}

void ChatEntryPage::ClickBtn() {
  if (const Ref<ChapterManagerBase> manager = ChapterManagerBase::Of(node()))
    manager->ChangeCanvsSortOrder(0);
  Click_But_Next();
}

void DrivingInteractionBase::Clic_OpenChat() {
  if (ChatNum == -1) return;
  if (GameManage::Instance) Game().NewEnterMessageUI(ChatNum, Own(&DrivingInteractionBase::OpenChatComeback));
  HideSelf();
}

void DrivingInteractionBase::OpenChatComeback() {
  // HideSelf ran when the chat opened, so the page has to be made active again first.
  ShowRead();
  Click_But_Next();
}

void DrivingInteractionBase::ShowRead() {
  SetActive(true);
  if (!But_Tips || ChatNum == -1) return;
  But_Tips->Find<Image>("")->picture = Image_Tips->Find<Image>("")->picture;
  CallForAttention(false);
}

void DrivingInteractionBase::CallForAttention(bool calling) const {
  if (const Ref<Animator> animator = But_Tips ? But_Tips->Get<Animator>() : Ref<Animator>())
    animator->SetBool("isPlayTipsAnim", calling);
}

}  // namespace sixkeys
