// Sits on a strip's scroll view. Its head room keeps the home button's corner clear of words at the start; at
// the end, where the screen's height decides what lies in that corner, the strip ends lower by as much as
// keeping it clear takes, and the words that would have been under the button have gone out at the top.
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "story/flow/page.h"

namespace sixkeys {

class ClearEnd : public Component {
  void OnUpdate() override {
    const Ref<ScrollView> view = Get<ScrollView>();
    const Ref<Node> content = view->content, column = content->TryFind(column_);
    // Any page's, of the older base as of the newer.
    const Ref<PageBase> page = GetInParents<PageBase>();
    const Ref<Node> home = page ? page->TryFind(kHome) : Ref<Node>();
    // A strip with stops keeps its length, which they fix.
    if (!home || !column || content->anchor_min().y != content->anchor_max().y) return;
    const float height = Viewport(*view).rect().size().y;
    if (height == fitted_for_) return;
    fitted_for_ = height;
    Lengthen(*content, *column, Lowering(*view, *home) - added_);
  }

  // How much lower the strip must end, in its own units.
  float Lowering(const ScrollView& view, const Node& home) const {
    const Node& content = *view.content;
    const Rect screen = Viewport(view).WorldBounds(), corner = home.WorldBounds().Grown(kMargin);
    const float scale = content.WorldBounds().size().y / content.rect().size().y;
    // How far the content then moves up from where it lies now, in the world.
    const float end = screen.min.y - content.WorldBounds().min.y - added_ * scale;
    List<Rect> words;
    for (const Ref<Text>& text : content.GetAllInChildren<Text>()) {
      Ref<Node> part = text->node();
      while (part && part.get() != &content && !part->name.starts_with("Words") &&
             !part->name.starts_with("Narration"))
        part = part->parent();
      if (!part || part.get() == &content) continue;
      // A bubble's tail reaches out of its box.
      Rect all = part->WorldBounds();
      for (const Ref<Graphic>& piece : part->GetAllInChildren<Graphic>())
        all = all.Joined(piece->node()->WorldBounds());
      words.push_back(all);
    }
    float lower = 0;
    for (bool moved = true; moved && lower * scale < screen.size().y / 2;) {
      moved = false;
      for (const Rect& rect : words) {
        const float bottom = rect.min.y + end + lower * scale, top = rect.max.y + end + lower * scale;
        const bool under = rect.max.x > corner.min.x && rect.min.x < corner.max.x && top > corner.min.y &&
                           bottom < screen.max.y;
        if (!under) continue;
        lower += (screen.max.y - bottom) / scale;
        moved = true;
      }
    }
    return lower * scale < screen.size().y / 2 ? lower : 0;
  }

  void Lengthen(Node& content, Node& column, float by) {
    if (by == 0) return;
    added_ += by;
    content.SetSizeDelta(content.size_delta() + Vec2(0, by));
    column.SetSizeDelta(column.size_delta() + Vec2(0, by));
  }

  const Node& Viewport(const ScrollView& view) const { return view.viewport ? *view.viewport : *node(); }

  static constexpr const char* kHome = "Zoom_V/But_/Button_BackHone";
  static constexpr float kMargin = 24;

  std::string column_ = "box";
  FIELDS(column_);

  float fitted_for_ = 0, added_ = 0;
};

COMPONENT(ClearEnd, Component);

}  // namespace sixkeys
