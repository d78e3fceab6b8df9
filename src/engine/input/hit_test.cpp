/*
 * Finds which node lies under a screen point, and which node answers for it. HitTest walks the
 * canvas layers from last to first and searches each tree with Topmost; HandlerNodeFor then climbs
 * from the hit to the nearest ancestor whose live handler wants the event.
 */
#include "engine/input/pointer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/lookup.h"

namespace sixkeys {
namespace {

// A node scaled to zero on an axis has no inverse transform, so it is ruled out before ToLocal.
bool Covers(const Node& node, Vec2 world) {
  return node.world_transform().Determinant() != 0 && !node.rect().empty() &&
         node.rect().Contains(node.ToLocal(world));
}

bool SortsOnItsOwn(const Node& node) {
  const Canvas* canvas = EnabledOn<Canvas>(node);
  return canvas && canvas->own_order;
}

// A canvas that sorts on its own escapes the masks above it, but not the alpha groups.
bool Reaches(const Node& node, Vec2 world) {
  bool masks_apply = true;
  for (const Node* above = &node; above; above = above->raw_parent()) {
    if (const auto* group = EnabledOn<AlphaGroup>(*above); group && !group->takes_hits) return false;
    const bool masks = EnabledOn<RectMask>(*above) || EnabledOn<PictureMask>(*above);
    if (masks_apply && masks && !Covers(*above, world)) return false;
    // Cleared only after this node's own mask was tested, so a canvas still obeys a mask on
    // itself.
    if (SortsOnItsOwn(*above)) masks_apply = false;
  }
  return true;
}

bool TakesHits(const Node& node) {
  return std::ranges::any_of(node.raw_components(), [](const auto& component) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    return graphic && graphic->live() && graphic->takes_hits;
  });
}

// Later siblings win over earlier ones, and children over their parent, even where they stick out
// of its rect. A hit under a child canvas with its own order is dropped, and the search goes on.
Node* Topmost(Node& node, Vec2 world) {
  const auto& children = node.raw_children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (!(*child)->active()) continue;
    // The rare case is asked about last, since this walks the whole tree.
    if (Node* hit = Topmost(**child, world); hit && !SortsOnItsOwn(**child)) return hit;
  }
  return Covers(node, world) && TakesHits(node) && Reaches(node, world) ? &node : nullptr;
}

}  // namespace

Ref<Node> HitTest(Vec2 screen) {
  if (!Rect{{}, ScreenSize()}.Contains(screen)) return {};
  const std::vector<CanvasLayer> layers = CanvasLayers();
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
    if (Node* hit = Topmost(*layer->canvas->node(), layer->world_to_screen.Inverse()(screen))) return hit;
  return {};
}

// One shared bit in the events mask is enough; a null hit gives a null result.
Ref<Node> HandlerNodeFor(const Ref<Node>& hit, unsigned events) {
  for (Node* node = hit.get(); node; node = node->raw_parent()) {
    for (const auto& component : node->raw_components()) {
      const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
      if (handler && component->live() && (handler->HandledEvents() & events)) return node;
    }
  }
  return {};
}

}  // namespace sixkeys
