// A screen for pages and dialogue widgets.
#pragma once

#include "engine/assets/content.h"
#include "engine/screen_test.h"

namespace sixkeys {

class PageTest : public ScreenTest {
 protected:
  PageTest() { UseTestContent(); }

  // The texts that are showing, but for name tags, joined by "|".
  std::string Words() const {
    std::string words;
    for (const Ref<Text>& text : canvas_->GetAllInChildren<Text>())
      if (!text->text().empty() && text->node()->parent()->name != "Name")
        words += (words.empty() ? "" : "|") + text->text();
    return words;
  }
  // Taps, and lets the bubbles come to rest.
  std::string Read(Vec2 at = {}) {
    Tap(at);
    Step(30);
    return Words();
  }
  std::string Read(std::string_view label) {
    for (const Ref<Text>& text : canvas_->GetAllInChildren<Text>())
      if (text->text() == label) return Read(ScreenPositionOf(text->node()) - ScreenSize() / 2);
    return "no such label";
  }
};

}  // namespace sixkeys
