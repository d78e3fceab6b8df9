// The walk over the canvases that makes a frame's draw list.
#include <typeinfo>

#include "engine/render/painter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"

namespace sixkeys {
namespace {

enum class Role { kNone, kGraphic, kControl, kAlphaGroup, kRectMask, kPictureMask, kOutline, kCanvas };

// The first match wins, so a class that derived from two of these would be taken for the earlier
// one. A component of some other class is kNone, which Note passes over.
Role FindRole(const Component* component) {
  if (dynamic_cast<const Graphic*>(component)) return Role::kGraphic;
  if (dynamic_cast<const Control*>(component)) return Role::kControl;
  if (dynamic_cast<const AlphaGroup*>(component)) return Role::kAlphaGroup;
  if (dynamic_cast<const RectMask*>(component)) return Role::kRectMask;
  if (dynamic_cast<const PictureMask*>(component)) return Role::kPictureMask;
  if (dynamic_cast<const Outline*>(component)) return Role::kOutline;
  if (dynamic_cast<const Canvas*>(component)) return Role::kCanvas;
  return Role::kNone;
}

// Remembered by class: the casts would take longer than all the rest of the walk.
Role RoleOf(const Component& component) {
  static std::array<std::pair<const std::type_info*, Role>, 1021> known;
  const std::type_info* type = &typeid(component);
  // Two classes that share a slot push each other out. That costs the casts again but gives no
  // wrong role, as the slot's type is compared first. The table has no lock, so two threads must
  // not walk at once.
  auto& slot = known[reinterpret_cast<uintptr_t>(type) % known.size()];
  if (slot.first != type) slot = {type, FindRole(&component)};
  return slot.second;
}

// What a node's components ask of the walk.
struct Parts {
  explicit Parts(const Node& node) {
    for (const auto& component : node.raw_components())
      if (!component->destroyed() && component->enabled()) Note(*component);
  }

  void Note(const Component& component) {
    const Role role = RoleOf(component);
    // Of two canvases, controls, picture masks or outlines on one node the later is kept, while
    // alphas multiply: groups of 0.5 and 0.4 leave 0.2.
    if (role == Role::kCanvas) canvas = static_cast<const Canvas*>(&component);
    if (role == Role::kGraphic) draws = true;
    if (role == Role::kControl) control = static_cast<const Control*>(&component);
    if (role == Role::kAlphaGroup) alpha *= static_cast<const AlphaGroup&>(component).alpha();
    if (role == Role::kRectMask) rect_mask = true;
    if (role == Role::kPictureMask) picture_mask = static_cast<const PictureMask*>(&component);
    if (role == Role::kOutline) outline = static_cast<const Outline*>(&component);
  }

  const Canvas* canvas = nullptr;
  const Control* control = nullptr;
  const PictureMask* picture_mask = nullptr;
  const Outline* outline = nullptr;
  float alpha = 1;
  bool draws = false, rect_mask = false;
};

void ShowFeedback(const Control& control, const Node& node, Painter::Scope& scope) {
  scope.tint = scope.tint * control.FeedbackTint();
  if (const float scale = control.FeedbackScale(); scale != 1) {
    const Vec2 centre = node.ToWorld(node.rect().centre());
    // The node's centre stays put: with a scale of 0.9 and a centre at 100 the origin is 10, and
    // 100 * 0.9 + 10 is 100 again. The scaling stands on the right because it works in world
    // units, before they become pixels.
    scope.world_to_pixels = scope.world_to_pixels * Transform{{scale, 0}, {0, scale}, centre * (1 - scale)};
  }
}

void PaintGraphics(const Node& node, Painter& painter) {
  for (const auto& component : node.raw_components()) {
    if (component->destroyed() || !component->enabled() || RoleOf(*component) != Role::kGraphic) continue;
    const auto& graphic = static_cast<const Graphic&>(*component);
    painter.UseMaterial(graphic.material);
    graphic.Paint(painter);
  }
}

void PaintNode(const Node& node, const Parts& parts, Painter& painter) {
  const Rect rect = node.rect();
  painter.subject = {rect, painter.scope.world_to_pixels * node.world_transform()};
  if (parts.outline) painter.subject.rim = {parts.outline->color, parts.outline->width};
  // A picture mask that hides its picture silences all the node's graphics. They are painted
  // before MaskBy is called, so the node's own masks are meant for its children.
  if (parts.draws && (!parts.picture_mask || parts.picture_mask->show_picture)) PaintGraphics(node, painter);
  if (parts.rect_mask) painter.MaskBy({rect});
  if (parts.picture_mask) {
    const Ref<Image> image = node.Get<Image>();
    painter.MaskBy(image ? image->PatchIn(rect) : Patch{rect});
  }
}

// A parent is painted before its children. They inherit the scope as changed here, and it is put
// back at the end; the early returns come before it is touched.
void Walk(const Node& node, Painter& painter, const Canvas* layer) {
  const Parts parts(node);
  // The layer's own canvas must pass, or one with its own order would be left out even of the walk
  // that starts at it.
  if (parts.canvas && parts.canvas != layer && parts.canvas->own_order) return;
  if (parts.alpha <= 0) return;
  const Painter::Scope outer = painter.scope;
  painter.scope.tint.a *= parts.alpha;
  if (parts.control) ShowFeedback(*parts.control, node, painter.scope);
  if (parts.draws || parts.rect_mask || parts.picture_mask) PaintNode(node, parts, painter);
  if (!painter.scope.clip.empty())
    for (const auto& child : node.raw_children())
      if (child->active()) Walk(*child, painter, layer);
  painter.scope = outer;
}

// A canvas that sorts on its own escapes the masks above it, but still fades with its groups.
float AlphaAbove(const Node& node) {
  // The node's own groups are left out, since Walk multiplies them in itself and they would fade
  // it twice.
  const Node* parent = node.raw_parent();
  return parent ? Parts(*parent).alpha * AlphaAbove(*parent) : 1;
}

const Material* EffectOn(const CanvasLayer& layer) {
  return layer.camera && layer.camera->effect.shader == Shader::Ripple ? &layer.camera->effect : nullptr;
}

}  // namespace

void BuildDrawList(Vec2 target_size, DrawList& list) {
  Painter painter(list, target_size);
  const Transform screen_to_pixels{{target_size.x / ScreenSize().x, 0}, {0, target_size.y / ScreenSize().y}};
  const std::vector<CanvasLayer> layers = CanvasLayers();
  for (auto layer = layers.begin(); layer != layers.end(); ++layer) {
    const Node& node = *layer->canvas->node();
    const Material* effect = EffectOn(*layer);
    if (effect) painter.BeginLayer();
    // Set afresh for each layer, so that no mask or tint carries over from the canvas before.
    painter.scope = {
        screen_to_pixels * layer->world_to_screen, Color().WithAlpha(AlphaAbove(node)), {{}, target_size}};
    painter.canvas_density = (painter.scope.world_to_pixels * node.world_transform()).y_axis.Length();
    Walk(node, painter, layer->canvas);
    // Neighbouring layers with the same effect share one EndLayer, after the last of them, so that
    // a ripple runs across them together. Addresses are compared: two cameras with equal settings
    // still end separately.
    if (effect && (layer + 1 == layers.end() || EffectOn(layer[1]) != effect)) painter.EndLayer(*effect);
  }
  painter.Finish();
}

}  // namespace sixkeys
