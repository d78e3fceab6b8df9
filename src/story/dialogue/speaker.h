// The look of a speaker in a dialogue (kit/Speaker). It keeps the bubble on screen and clear of other
// bubbles, with its tail at the speaker, and dims the portrait while someone else speaks.
#pragma once

#include "engine/ui/graphic.h"

namespace sixkeys {

class Speaker : public Component {
 public:
  float portrait_scale = 1;

  // Places this part of the "DialogBox", whose own position is where the tail points.
  void Say(const Ref<Node>& body);

  void OnUpdate() override;

 private:
  bool speaking() const { return body_ && body_->active(); }
  bool has_portrait() const;
  List<Ref<Speaker>> Others() const;
  void ChooseBubble() const;
  void Arrange();
  // All three in the space of the speaker's node.
  Rect KeptOnScreen(Rect body) const;
  Rect ClearOfOthers(Rect body) const;
  Rect BodySeenBy(const Speaker& other) const;
  void PlaceTail(const Ref<Node>& tail, Rect body) const;
  void Dim();

  bool below_ = false;        // The bubble hangs under the face, for those who stand in front of others.
  Picture speech_, thought_;  // A text in full-width brackets is a thought.
  FIELDS(portrait_scale, below_, speech_, thought_);

  Ref<Node> body_;
  List<Ref<Speaker>> others_;
  Rect placed_;
  Vec2 placed_at_;
  long placed_in_frame_ = -1;
  float brightness_ = 1;
};

}  // namespace sixkeys
