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
// their size, a bubble or a caption, count as the whole box. It also keeps two thirds of what it points at,
// the smallest picture under its fingertip, in sight: where no turn does, it draws back along its finger, its
// fingertip still on that picture, by the least that does. Where nothing does, it takes the least turn that
// hides no words, and where no turn does that either, it keeps the template's. It looks again whenever the
// hint has moved.
class HintHand : public Component {
  void OnCreated() override {
    tilt_ = node()->angle();
    start_ = node()->local_position();
  }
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
    const Ref<Node> hint = node()->parent();
    const Vec2 at = hint ? hint->world_transform()(start_) : node()->world_position();
    if (placed_at_ && Distance(*placed_at_, at) < 1) return;
    placed_at_ = at;
    Place();
  }

  void Place() {
    Ref<Node> page = node();
    while (page->parent() && page->tag != "Page") page = page->parent();
    Ref<Node> top = page;
    while (top->parent()) top = top->parent();
    const Vec2 scale = node()->scale(), tip = placed_at_.value();
    node()->SetScale(1);
    node()->SetAngle(tilt_);
    node()->SetLocalPosition(start_);
    const Ref<Image> target = Target(*page);
    const float most_back = target ? kMostBack * std::min(target->node()->WorldBounds().size().x,
                                                          target->node()->WorldBounds().size().y)
                                   : 0;
    // Whatever the turn, the hand lies within this of its fingertip.
    const Rect still = node()->WorldBounds();
    const float reach = most_back + std::max({Distance(still.min, tip), Distance(still.max, tip),
                                              Distance({still.min.x, still.max.y}, tip),
                                              Distance({still.max.x, still.min.y}, tip)});
    const Rect around{tip - Vec2{reach, reach}, tip + Vec2{reach, reach}};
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
    const auto leaves_target = [&] { return !target || hand.Hides(*target) <= kMostOfTarget; };
    // The least turn, drawn back by `back`, that keeps the hand on the screen and passes the test, if any.
    const auto turn_until = [&](float back, const auto& passes) {
      for (float turn = 0; turn <= 180; turn += kStep) {
        for (const float side : {1.f, -1.f}) {
          node()->SetAngle(tilt_ + turn * side);
          node()->SetWorldPosition(tip);
          // Back along the finger, away from its tip.
          const Vec2 along = node()->WorldBounds().centre() - tip;
          if (back > 0 && along.Length() > 0) node()->SetWorldPosition(tip + along.Normalized() * back);
          if (((turn == 0 && back == 0) || screen.Contains(node()->WorldBounds())) && passes()) return true;
        }
      }
      return false;
    };
    bool found = false;
    for (int step = 0; step <= (target ? kBackSteps : 0) && !found; ++step)
      found = turn_until(most_back * step / kBackSteps, [&] { return hides_none() && leaves_target(); });
    if (!found && !turn_until(0, hides_none)) node()->SetAngle(tilt_);
    if (!found) node()->SetLocalPosition(start_);
    node()->SetScale(scale);
  }

  // What it points at: the smallest picture of the page under its fingertip, outside the hint.
  Ref<Image> Target(Node& page) const {
    const Ref<Node> hint = node()->parent();
    Ref<Image> found;
    float least = std::numeric_limits<float>::max();
    for (const Ref<Image>& image : page.GetAllInChildren<Image>()) {
      if (image->color.a <= 0.01f || (hint && image->node()->IsInside(*hint))) continue;
      const Rect bounds = image->node()->WorldBounds();
      const float area = bounds.size().x * bounds.size().y;
      if (bounds.Contains(placed_at_.value()) && area > 0 && area < least) {
        found = image;
        least = area;
      }
    }
    return found;
  }

  // Of what it points at, it hides at most this share of its pixels; to keep it so, it draws back by at most
  // this share of that picture's width or height, whichever is less, in so many steps.
  static constexpr float kMostHidden = 0.05f, kMostOfTarget = 1 / 3.f, kMostBack = 0.4f, kStep = 15;
  static constexpr int kBackSteps = 4;

  float tilt_ = 0;
  Vec2 start_;
  std::optional<Vec2> placed_at_;
};

COMPONENT(HintHand, Component);

}  // namespace sixkeys
