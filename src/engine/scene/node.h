// A named rectangle in the scene's tree. Sibling order is drawing and hit order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/value.h"
#include "engine/scene/scene_object.h"

namespace sixkeys {

class Node final : public SceneObject {
 public:
  ~Node() override;
  // An empty, shown node of 100 by 100. With no parent it is a root of the active scene.
  static Ref<Node> Create(std::string name, const Ref<Node>& parent = {});

  std::string name;
  std::string tag;

  bool active_self() const { return active_self_; }
  // Itself and through all its ancestors.
  bool active() const { return active_; }
  // Hides the node, but holds the routines, delays, tweens and animators in it until it is shown again.
  void Park();
  bool parked() const { return parked_; }

  // Empty for a root.
  Ref<Node> parent() const;
  // With `keep_world` the node stays where it is on screen; without, it keeps its local values.
  void SetParent(const Ref<Node>& parent, bool keep_world = false);
  bool IsInside(const Node& ancestor) const;
  int child_count() const { return static_cast<int>(children_.size()); }
  Ref<Node> Child(int index, SourceLine line = SourceLine::current()) const;
  List<Ref<Node>> Children() const;
  void DestroyChildren();
  int sibling_index() const;
  void SetSiblingIndex(int index);
  void BringToFront() { SetSiblingIndex(1 << 30); }
  void SendToBack() { SetSiblingIndex(0); }

  // From the parent's pivot to this node's.
  Vec2 local_position() const;
  void SetLocalPosition(Vec2 position);
  // From the anchors.
  Vec2 anchored_position() const { return place_.position; }
  void SetAnchoredPosition(Vec2 position);
  Vec2 world_position() const { return world_transform().origin; }
  void SetWorldPosition(Vec2 position);

  // The real size, whatever the anchors. It may be negative.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  // What is added to the span of the anchors; the same as the size when they meet.
  Vec2 size_delta() const { return place_.size_delta; }
  void SetSizeDelta(Vec2 size_delta);
  Vec2 anchor_min() const { return place_.anchor_min; }
  Vec2 anchor_max() const { return place_.anchor_max; }
  void SetAnchors(Vec2 min, Vec2 max);
  // From the lower left anchor to that corner, and likewise the upper right.
  Vec2 offset_min() const;
  Vec2 offset_max() const;
  void SetOffsets(Vec2 min, Vec2 max);
  void FillParent();
  Vec2 pivot() const { return place_.pivot; }
  void SetPivot(Vec2 pivot);

  Vec2 scale() const { return place_.scale; }
  void SetScale(Vec2 scale);
  void SetScale(float scale) { SetScale({scale, scale}); }
  // Degrees about x, y and z, read back in 0..360.
  Vec3 rotation() const { return place_.rotation; }
  void SetRotation(Vec3 degrees);
  // The turn about z alone, anticlockwise.
  float angle() const { return place_.rotation.z; }
  void SetAngle(float degrees) { SetRotation({place_.rotation.x, place_.rotation.y, degrees}); }

  // In its own space, around the pivot.
  Rect rect() const { return {-size_ * place_.pivot, size_ - size_ * place_.pivot}; }
  const Transform& world_transform() const;
  Vec2 ToWorld(Vec2 local) const { return world_transform()(local); }
  Vec2 ToLocal(Vec2 world) const { return world_transform().Inverse()(world); }
  Rect WorldBounds() const { return world_transform().Bounds(rect()); }
  // Lower left, upper left, upper right, lower right.
  List<Vec2> WorldCorners() const;

  // Calls every METHODS member of that name on this node; Broadcast on all shown nodes below it too.
  // They give whether anything was called.
  bool Send(std::string_view method, const Value& argument = {});
  bool Broadcast(std::string_view method, const Value& argument = {});

  // For the engine's own walks, during which the tree must not change.
  const std::vector<std::unique_ptr<Node>>& raw_children() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& raw_components() const { return components_; }
  Node* raw_parent() const { return parent_ && !parent_->is_scene_ ? parent_ : nullptr; }

 private:
  friend class Component;
  friend class SceneObject;
  friend class Tree;

  struct Placement {
    Vec2 anchor_min{0.5f, 0.5f}, anchor_max{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 position, size_delta{100, 100}, scale{1, 1};
    Vec3 rotation;
  };

  explicit Node(std::string name);
  Vec2 AnchorPoint() const;
  Transform LocalTransform() const;
  void Moved();
  void Reshaped();
  void Notify(void (Component::*hook)());
  void ChildrenChanged();

  Placement place_;
  Vec2 size_{100, 100};
  mutable Transform world_;
  mutable bool world_stale_ = true;
  bool active_self_ = true, active_ = false, parked_self_ = false, parked_ = false, is_scene_ = false,
       dying_ = false;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Copies a live subtree with its declared fields; references into it follow. The name gains "(Clone)".
Ref<Node> Instantiate(const Ref<Node>& original, const Ref<Node>& parent = {});

}  // namespace sixkeys
