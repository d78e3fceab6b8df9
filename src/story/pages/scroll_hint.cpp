// Sits on a strip's scroll view, and shows a hint to a player who has not scrolled it after a while.
#include "story/flow/page.h"

namespace sixkeys {

class ScrollHint : public Component {
  void OnUpdate() override {
    const Ref<ScrollView> view = Get<ScrollView>();
    const Ref<TiaoMan_Controller_Chapter> page = GetInParents<TiaoMan_Controller_Chapter>();
    if (page && page->waiting()) return;
    const bool can_scroll = view->enabled() && view->vertical && view->Range().y > 0;
    if (can_scroll) wait_ -= FrameTime();
    scrolled_ = scrolled_ || (can_scroll && view->position().y < 1);
    hint_->SetActive(can_scroll && !scrolled_ && wait_ <= 0);
  }

  Ref<Node> hint_;
  float wait_ = 4;
  FIELDS(hint_, wait_);

  bool scrolled_ = false;
};

COMPONENT(ScrollHint, Component);

}  // namespace sixkeys
