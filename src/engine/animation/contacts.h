// 2D boxes that report when they touch. There are no dynamics.
#pragma once

#include "engine/scene/component.h"

namespace sixkeys {

class ContactBox : public Component {
 public:
  std::optional<Vec2> size;  // The node's rectangle unless set.
  Vec2 offset;
  FIELDS(size, offset);

  Rect WorldBounds() const;

  void OnCreated() override;
};

// A component on a box's node derives from this too. Both boxes are told, on the fixed tick. Hiding a
// box is an exit for the other; destroying or parking one is not.
class ContactHandler {
 public:
  virtual void OnContactEnter(const Ref<Node>& /*other*/) {}
  virtual void OnContactStay(const Ref<Node>& /*other*/) {}
  virtual void OnContactExit(const Ref<Node>& /*other*/) {}

 protected:
  ~ContactHandler() = default;
};

}  // namespace sixkeys
