// Says "tap to go on" when a scripted page has stood still for a moment (kit/TapPrompt).
#include "story/pages/story_page.h"

namespace sixkeys {

class TapPrompt : public Component {
  void OnStarted() override { page_ = GetInParents<StoryPage>(); }
  void OnUpdate() override {
    constexpr float kPatience = 0.5f;
    waited_ = page_ && page_->awaits_tap() ? waited_ + FrameTime() : 0;
    Find("Pill")->SetActive(waited_ > kPatience);
  }

  Ref<StoryPage> page_;
  float waited_ = 0;
};
COMPONENT(TapPrompt, Component);

}  // namespace sixkeys
