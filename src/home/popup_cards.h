// Pop-ups that stay in their screen and are only shown and hidden. Each child of such a pop-up is a card with
// the tweens "1" (open) and "3" (close).
#pragma once

#include "engine/animation/tween.h"

namespace sixkeys {

inline void OpenCard(const Ref<Node>& popup) {
  popup->SetActive(true);
  popup->Child(0)->SetActive(true);
  Tweener::WithId(popup->Child(0), "1")->Restart();
}

// The close's end hides the pop-up only while that card is still shown: a card that a tap during the close
// put in its place, as the next page of the pop-up, stays.
inline void CloseCard(const Ref<Node>& popup, int card = 0) {
  const Ref<Node> closing = popup->Child(card);
  const Ref<Tweener> close = Tweener::WithId(closing, "3");
  if (close->playing()) return;
  close->on_complete.Set(popup->Own([popup, closing] {
    if (closing->active_self()) popup->SetActive(false);
  }));
  close->Restart();
}

}  // namespace sixkeys
