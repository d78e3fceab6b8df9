// Sits on a hint of a group. Of the group's hints that are shown, only the most urgent shows its hand, and of
// equally urgent ones the one shown last; the others wait, faded out, until it has gone.
#include "engine/engine.h"
#include "engine/ui/lookup.h"

namespace sixkeys {

class HintTurn : public Component {
  void OnCreated() override { Roll<HintTurn>::Add(this); }
  void OnEnabled() override { shown_at_ = ++shown_; }
  void OnUpdate() override {
    const bool waits = std::ranges::any_of(Roll<HintTurn>::Members(), [&](const Ref<HintTurn>& other) {
      return other.get() != this && other->enabled() && other->node()->active() && other->group == group &&
             std::pair(other->urgency, other->shown_at_) > std::pair(urgency, shown_at_);
    });
    Get<AlphaGroup>()->SetAlpha(waits ? 0 : 1);
  }

  std::string group;
  int urgency = 0;
  FIELDS(group, urgency);

  long shown_at_ = 0;
  static inline long shown_ = 0;
};

COMPONENT(HintTurn, Component);

}  // namespace sixkeys
