// How hints keep out of each other's way, and out of the way of words.
#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/lookup.h"
#include "engine/ui/text.h"

namespace sixkeys {

// Sits on a hint of a group. Of the group's hints that are shown, only the most urgent shows its hand, and of
// equally urgent ones the one shown last; the others wait, faded out, until it has gone.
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

// Sits on a tapping hint's hand. Its fingertip is on what it points at, and where the hand, as the template
// turns it, would lie over words of its page (the label under a button, the hint's own caption), it turns
// about the fingertip by the least that lies over none and keeps it on the screen. Words in a box that takes
// their size, a bubble or a caption, count as the whole box. Where no turn does, it keeps the template's. It
// looks again whenever the hint has moved.
class HintHand : public Component {
  void OnCreated() override { tilt_ = node()->angle(); }
  // Shown by a delayed call or a routine, after this step's updates, it is placed before it is drawn.
  void OnEnabled() override {
    placed_at_.reset();
    Start(PlaceBeforeDrawing());
  }
  Routine PlaceBeforeDrawing() {
    co_await EndOfFrame();
    OnUpdate();
  }
  void OnUpdate() override {
    const Vec2 at = node()->world_position();
    if (placed_at_ && Distance(*placed_at_, at) < 1) return;
    placed_at_ = at;
    Place();
  }

  void Place() {
    Ref<Node> page = node();
    while (page->parent() && page->tag != "Page") page = page->parent();
    Ref<Node> top = page;
    while (top->parent()) top = top->parent();
    const Vec2 scale = node()->scale();
    node()->SetScale(1);
    node()->SetAngle(tilt_);
    // Whatever the turn, the hand lies within this of its fingertip.
    const Rect still = node()->WorldBounds();
    const float reach =
        std::max({Distance(still.min, placed_at_.value()), Distance(still.max, placed_at_.value()),
                  Distance({still.min.x, still.max.y}, placed_at_.value()),
                  Distance({still.max.x, still.min.y}, placed_at_.value())});
    const Rect around{*placed_at_ - Vec2{reach, reach}, *placed_at_ + Vec2{reach, reach}};
    List<Ref<Text>> words;
    List<Ref<Node>> boxes;
    for (const Ref<Text>& text : page->GetAllInChildren<Text>()) {
      if (text->node()->IsInside(*node()) || !text->node()->WorldBounds().Overlaps(around)) continue;
      if (const Ref<Node> box = text->node()->parent(); box && box->Get<SizeFitter>()) {
        boxes.push_back(box);
      } else {
        words.push_back(text);
      }
    }
    const Rect screen = top->WorldBounds();
    const Image& hand = *Get<Image>();
    const auto hides_none = [&] {
      return std::ranges::none_of(words,
                                  [&](const Ref<Text>& text) { return hand.Hides(*text) > kMostHidden; }) &&
             std::ranges::none_of(boxes, [&](const Ref<Node>& box) {
               return hand.Hides(box->rect(), box->world_transform()) > kMostHidden;
             });
    };
    bool found = hides_none();
    for (float turn = kStep; turn <= 180 && !found; turn += kStep) {
      for (const float side : {1.f, -1.f}) {
        node()->SetAngle(tilt_ + turn * side);
        if ((found = screen.Contains(node()->WorldBounds()) && hides_none())) break;
      }
    }
    if (!found) node()->SetAngle(tilt_);
    node()->SetScale(scale);
  }

  static constexpr float kMostHidden = 0.05f, kStep = 15;

  float tilt_ = 0;
  std::optional<Vec2> placed_at_;
};

COMPONENT(HintHand, Component);

}  // namespace sixkeys
