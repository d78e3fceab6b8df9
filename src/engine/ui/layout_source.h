// What layout asks of the components that have a size of their own.
#pragma once

namespace sixkeys {

class Node;

class LayoutSource {
 public:
  // Axis 0 is the width; axis 1 the height at the node's present width. Negative means no wish.
  virtual float PreferredSize(int axis) const = 0;

 protected:
  ~LayoutSource() = default;
};

// Something that the node's preferred size depends on has changed.
void MarkLayoutStale(Node& node);

}  // namespace sixkeys
