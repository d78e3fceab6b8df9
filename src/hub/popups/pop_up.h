// What the hub's pop-ups share: a card that its tweens "1" and "2" open and "3" closes. From the moment it
// begins to close it takes no more input, so nothing is paid twice and no answer changes.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

class PopUp : public Component {
 protected:
  bool closing() const { return closing_; }
  // Closes, runs OnClosed, and destroys the node.
  void CloseSelf();
  virtual void OnClosed() {}

  // For one that is kept and shown again.
  void PlayOpenAnim();
  void PlayCloseAnim(Action then);

  Ref<Node> card_;
  float linger_ = 0;  // Seconds between the end of the closing tween and OnClosed.
  FIELDS(card_, linger_);
  METHODS(CloseSelf);

 private:
  void SetClosing(bool closing);
  void PlayCloseAnimEnd();

  bool closing_ = false;
};

}  // namespace sixkeys
