// Components that place and size nodes. Layout is redone, before drawing, only where something that it
// depends on has changed, so code may move laid-out children meanwhile.
#pragma once

#include "engine/ui/text.h"

namespace sixkeys {

// In templates: one number, [horizontal, vertical] or [left, top, right, bottom].
struct Padding {
  float left = 0, top = 0, right = 0, bottom = 0;
};
SIXKEYS_PLAIN_CODEC(Padding);

class LayoutGroup : public Component, public LayoutSource {
 public:
  Padding padding;
  Align align = Align::Top;
  FIELDS(padding, align);
};

class LinearLayout : public LayoutGroup {
 public:
  float spacing = 0;
  // Gives each child its preferred width or height; otherwise a child keeps its own.
  bool control_width = false, control_height = false;
  // Shares out the room that is left.
  bool expand_width = false, expand_height = false;
  FIELDS(spacing, control_width, control_height, expand_width, expand_height);

  float PreferredSize(int axis) const override;
};

class HorizontalLayout : public LinearLayout {};
class VerticalLayout : public LinearLayout {};

class GridLayout : public LayoutGroup {
 public:
  Vec2 cell{100, 100};
  Vec2 spacing;
  int columns = 0, rows = 0;  // Fix one of them, or neither to fill the width.
  FIELDS(cell, spacing, columns, rows);

  float PreferredSize(int axis) const override;
};

ENUM(FitAxes, Both, Width, Height);

// Gives its node the preferred size of its text, image or layout group.
class SizeFitter : public Component {
 public:
  FitAxes axes = FitAxes::Both;
  FIELDS(axes);
};

// Overrides the node's wishes; negative is no wish.
class LayoutElement : public Component {
 public:
  bool ignore = false;
  float min_width = -1, min_height = -1, width = -1, height = -1, flexible_width = -1, flexible_height = -1;
  FIELDS(ignore, min_width, min_height, width, height, flexible_width, flexible_height);
};

// Lays out the node and everything below it at once.
void RebuildLayout(const Ref<Node>& node);
// Does all the layout that is due.
void RebuildAllLayout();

}  // namespace sixkeys
