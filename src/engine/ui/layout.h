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

// After changing one of its fields from code, call MarkLayoutStale or RebuildLayout.
class LayoutComponent : public Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;
};

// Anchors its shown children to its upper left corner and places them.
class LayoutGroup : public LayoutComponent, public LayoutSource {
 public:
  Padding padding;
  Align align = Align::Top;
  FIELDS(padding, align);

  // Sizes and places the children along one axis.
  virtual void Arrange(int axis) = 0;
  // Whether the children's sizes along the axis are the group's to give.
  virtual bool Controls(int axis) const = 0;
  void OnResized() override;
  void OnChildrenChanged() override;

 protected:
  float PaddingBefore(int axis) const { return axis == 0 ? padding.left : padding.top; }
  float PaddingAlong(int axis) const {
    return PaddingBefore(axis) + (axis == 0 ? padding.right : padding.bottom);
  }
  float Room(int axis) const { return node()->size()[axis] - PaddingAlong(axis); }
  // How much of the spare room lies to the left of or above the children, 0 to 1.
  float Alignment(int axis) const;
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
  void Arrange(int axis) override;
  bool Controls(int axis) const override { return axis == 0 ? control_width : control_height; }

 protected:
  explicit LinearLayout(int main_axis) : main_axis_(main_axis) {}

 private:
  struct Wish {
    Node* node;
    float least, preferred, flexible;
  };
  std::vector<Wish> Wishes(int axis) const;
  void ArrangeAlong(int axis);
  void ArrangeAcross(int axis);

  int main_axis_;
};

class HorizontalLayout : public LinearLayout {
 public:
  HorizontalLayout() : LinearLayout(0) {}
};

class VerticalLayout : public LinearLayout {
 public:
  VerticalLayout() : LinearLayout(1) {}
};

class GridLayout : public LayoutGroup {
 public:
  Vec2 cell{100, 100};
  Vec2 spacing;
  int columns = 0, rows = 0;  // Fix one of them, or neither to fill the width.
  FIELDS(cell, spacing, columns, rows);

  float PreferredSize(int axis) const override;
  void Arrange(int axis) override;
  bool Controls(int) const override { return true; }

 private:
  int Columns(int cells) const;
  float Span(int axis, int cells) const;
};

ENUM(FitAxes, Both, Width, Height);

// Gives its node the preferred size of its text, image or layout group.
class SizeFitter : public LayoutComponent {
 public:
  FitAxes axes = FitAxes::Both;
  FIELDS(axes);

  void OnResized() override;
};

// Scales its node up, keeping its proportions, while its parent is higher than it: a picture laid out for the
// layout's height then fills a taller screen from top to bottom. Lower parents leave it at its own size,
// unless it is to `shrink`, as a scene whose every part must show, with the page's own panels over its top
// and foot. With `cover` it grows to a wider parent too, as a picture fitted to cover its parent does, so
// that what lies on it meets what such a picture shows.
class GrowToParentHeight : public Component {
 public:
  bool cover = false, shrink = false;
  FIELDS(cover, shrink);

 private:
  void OnEnabled() override { Grow(); }
  void OnUpdate() override { Grow(); }
  void Grow();
};

// Fills its parent, but no higher than `most` (where that is not negative) and no lower than `least`, and
// keeps to its bottom: what is laid out for the layout's height so stays as far above the bottom of a taller
// screen, and lies in the middle of a lower one. With `least` at the layout's height, a lower screen cuts it
// at the top instead, so that what it holds meets the page's body, which stands on the bottom, as it does at
// that height.
class KeepToBottom : public Component {
 public:
  float least = 0, most = 2688;
  FIELDS(least, most);

 private:
  void OnEnabled() override { Fit(); }
  void OnUpdate() override { Fit(); }
  void Fit();
};

// Stands where its layout or its owner puts it, moved as little as keeps it, with all that it shows, on the
// screen: a name by a sight that a narrow phone shows near its edge is read whole. It follows its parent's
// scale, and keeps no rotation in mind.
// With `keep`, some of what lies below it, it is those of them that are shown that it keeps on the screen,
// and only where they all fit. `covering` moves it no further than leaves the screen covered by its own box:
// a place grown to cover a narrow phone slides sideways, with all that lies on it, to show its travellers and
// their goal whole. Where it would have to be moved, it stands at `instead`, if given, moved from there as it
// must be: the words beside the travellers go below them on a phone too narrow for both.
class StayOnScreen : public Component {
 public:
  List<Ref<Node>> keep;
  bool covering = false;
  std::optional<Vec2> instead;
  FIELDS(keep, covering, instead);

 private:
  void OnEnabled() override { Fit(); }
  void OnUpdate() override { Fit(); }
  void Fit();

  std::optional<Vec2> wanted_, placed_;  // Anchored positions: where it was put, and where this moved it.
};

// On the screen, with all the shown graphics below it.
Rect ShownScreenRectOf(const Ref<Node>& node);
// The move on the screen that brings this rectangle onto it: the least, along each axis where it fits.
Vec2 OntoScreen(Rect shown);

// Overrides the node's wishes; negative is no wish.
class LayoutElement : public LayoutComponent {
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
