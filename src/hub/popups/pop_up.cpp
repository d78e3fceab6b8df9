#include "hub/popups/pop_up.h"

namespace sixkeys {

COMPONENT(PopUp, Component);

void PopUp::SetClosing(bool closing) {
  closing_ = closing;
  GetOrAdd<AlphaGroup>()->interactable = !closing;
  // Whichever tween was running would fight the next over the card's scale.
  for (const Ref<Tweener>& tween : card_->GetAll<Tweener>()) {
    tween->auto_play = false;
    tween->Kill();
  }
}

// It mostly opens under a finger that has just tapped, and the second tap of a quick double tap would close
// it unread, or, while the card grows, open it again.
void PopUp::PlayOpenAnim() {
  SetActive(true);
  SetClosing(false);
  HoldTapsIn(node());
  TapOpened();
  Tweener::WithId(card_, "1")->Play();
}

void PopUp::PlayCloseAnim(Action then) {
  if (closing_) return;
  SetClosing(true);
  const Ref<Tweener> tween = Tweener::WithId(card_, "3");
  tween->on_complete.Set(std::move(then));
  tween->Play();
}

void PopUp::CloseSelf() {
  PlayCloseAnim(Own([this] { Delay(linger_, &PopUp::PlayCloseAnimEnd); }));
}

void PopUp::PlayCloseAnimEnd() {
  SetActive(false);
  Destroy(node());
  OnClosed();
}

}  // namespace sixkeys
