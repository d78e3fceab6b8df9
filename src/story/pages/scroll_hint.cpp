// Sits on a strip's scroll view, and shows a hint to a player who has not scrolled it after a while.
#include "engine/animation/tween.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "story/flow/page.h"
#include "story/flow/shorthand.h"

namespace sixkeys {

class ScrollHint : public Component {
  void OnUpdate() override {
    const Ref<ScrollView> view = Get<ScrollView>();
    const Ref<TiaoMan_Controller_Chapter> page = GetInParents<TiaoMan_Controller_Chapter>();
    if (page && page->waiting()) return;
    const bool can_scroll = view->enabled() && view->vertical && view->Range().y > 0;
    if (can_scroll) wait_ -= FrameTime();
    scrolled_ = scrolled_ || (can_scroll && view->position().y < 1);
    const bool show = can_scroll && !scrolled_ && wait_ <= 0;
    if (show && !hint_->active_self()) Place(*view);
    hint_->SetActive(show);
  }

  // The hand strokes upwards from its place, which is a point of the screen, and the strip may have words
  // there: then it takes the other side, or a place higher up, where its stroke and its words cross none.
  // Words in a box that takes their size, a caption or a bubble, count as the whole box.
  void Place(const ScrollView& view) {
    if (!home_) home_ = hint_->anchored_position();
    List<Rect> words;
    for (const Ref<Text>& text : view.content->GetAllInChildren<Text>()) {
      if (const Ref<Node> box = text->node()->parent(); box && box->Get<SizeFitter>()) {
        words.push_back(box->WorldBounds());
        continue;
      }
      for (const Rect& line : text->BoxesOf(0, text->text().size()))
        words.push_back(text->node()->world_transform().Bounds(line));
    }
    const Rect screen = view.node()->WorldBounds();
    for (float rise = 0; rise <= kHighest; rise += kStep) {
      for (const float side : {1.f, -1.f}) {
        hint_->SetAnchoredPosition({home_->x * side, home_->y + rise});
        const Rect stroke = Stroke();
        if (screen.Contains(stroke) &&
            std::ranges::none_of(words, [&](const Rect& line) { return line.Overlaps(stroke); }))
          return;
      }
    }
    hint_->SetAnchoredPosition(*home_);
  }

  // All that the hint shows, over the whole of its hand's stroke.
  Rect Stroke() const {
    Vec2 reach;
    for (const Ref<Tweener>& move : hint_->GetAllInChildren<Tweener>(true))
      if (move->kind == TweenKind::AnchoredMove) reach = ReadOr(move->to, Vec2());
    const Vec2 by = hint_->ToWorld(reach) - hint_->ToWorld({});
    std::optional<Rect> all;
    const auto add = [&](const Rect& rect) {
      for (const Vec2 corner : {rect.min, rect.max, rect.min + by, rect.max + by})
        all = all ? Rect{{std::min(all->min.x, corner.x), std::min(all->min.y, corner.y)},
                         {std::max(all->max.x, corner.x), std::max(all->max.y, corner.y)}}
                  : Rect{corner, corner};
    };
    for (const Ref<Graphic>& part : hint_->GetAllInChildren<Graphic>(true)) add(part->node()->WorldBounds());
    return all.value_or(Rect{});
  }

  static constexpr float kStep = 200, kHighest = 1000;

  Ref<Node> hint_;
  float wait_ = 4;
  FIELDS(hint_, wait_);

  bool scrolled_ = false;
  std::optional<Vec2> home_;
};

COMPONENT(ScrollHint, Component);

}  // namespace sixkeys
