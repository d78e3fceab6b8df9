/*
 * Takes a snapshot of the active nodes under the canvases and answers questions about it: what is
 * the page, what is in sight, where a finger can reach a node. The constructor walks the canvas
 * layers depth first and then looks for the page, so a node's descendants follow it directly in
 * the list and later items are drawn over earlier ones. Several methods depend on that order and
 * compare addresses within the list, so they must be given the list's own items and not copies.
 * Hit tests ask the running engine and not the snapshot, so the two agree only until the next
 * frame.
 */
#include "playtest/screen.h"

#include <fmt/format.h>

#include <ranges>

#include "engine/animation/tween.h"
#include "engine/base/strings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"

namespace sixkeys::playtest {
namespace {

constexpr std::string_view kPageTag = "Page";

Rect WholeScreen() { return {{}, ScreenSize()}; }

// The middle nine tenths must be covered: on a screen of 1000x2000 that is x from 50 to 950 and y
// from 100 to 1900. A small gap at an edge is therefore allowed, but a mask that cuts into that
// box is not.
bool FillsScreen(const Item& item) {
  return item.visible.Contains(Rect::Around(ScreenSize() / 2, ScreenSize() * 0.9f));
}

// Starts above the node, because Collect multiplies in the node's own group. It is needed for a
// canvas that lies inside another one: it is walked as a root of its own and would otherwise miss
// the fading of what is above it. Two groups of 0.5 above it give 0.25.
float InheritedAlpha(const Node& node) {
  float alpha = 1;
  for (const Node* above = node.raw_parent(); above; above = above->raw_parent())
    if (const Ref<AlphaGroup> group = above->Get<AlphaGroup>(); group && group->enabled())
      alpha *= group->alpha();
  return alpha;
}

// Collect passes over such a child, which has a canvas layer of its own; walking it here as well
// would list its nodes twice, and in the wrong place in the drawing order.
bool SortsOnItsOwn(const Node& node) {
  const Ref<Canvas> canvas = node.Get<Canvas>();
  return canvas && canvas->own_order;
}

// Notes one component in its node's item; a mask narrows `clip`.
void Inspect(const Component& component, Item& item, Rect& clip) {
  if (auto* image = dynamic_cast<const Image*>(&component)) {
    item.image = image;
  } else if (auto* text = dynamic_cast<const Text*>(&component)) {
    item.text = text;
  } else if (auto* group = dynamic_cast<const AlphaGroup*>(&component)) {
    item.alpha *= group->alpha();
  } else if (auto* handler = dynamic_cast<const PointerHandler*>(&component)) {
    // A handler that takes only other events, such as drags, is not noted, so the item does not
    // count as one that wants taps.
    if (handler->HandledEvents() & kTapEvents) item.handler = &component;
  } else if (dynamic_cast<const RectMask*>(&component) || dynamic_cast<const PictureMask*>(&component)) {
    // The item's own visible box is settled before this, so the mask narrows only what lies below
    // it.
    clip = item.visible;
  }
}

// Gives x, y, width and height in whole numbers: a box from (10.4, 20.6) to (110.4, 70.6) becomes
// 10, 21, 100, 50.
Value Describe(Rect rect) {
  Value numbers;
  for (const float number : {rect.min.x, rect.min.y, rect.size().x, rect.size().y})
    numbers.Add(static_cast<int>(std::lround(number)));
  return numbers;
}

std::string DescribeControl(const Screen& screen, const Item& item) {
  std::string line = item.node->Path();
  for (const std::string& handler : HandlersOf(*item.node)) line += " @" + handler;
  // Only the first 16 characters, to keep a control on one short line.
  if (const std::string label = screen.Label(item); !label.empty())
    line += " " + WriteJson(Substring(label, 0, 16));
  return line;
}

}  // namespace

Screen::Screen() {
  for (const CanvasLayer& layer : CanvasLayers()) {
    Node& root = *layer.canvas->node();
    Collect(root, layer.world_to_screen, {.alpha = InheritedAlpha(root)}, WholeScreen(), 0);
  }
  // Must come last: the page is sought among the items of all layers, from the top down.
  FindPage();
}

// Adds the node and then its active descendants. `clip` is a copy, so what a mask cuts off applies
// to its own branch and not to the siblings that follow.
void Screen::Collect(Node& node, const Transform& to_screen, const Item& parent, Rect clip, size_t number) {
  const Transform transform = to_screen * node.world_transform();
  Item item{.node = &node, .place = Mix(Mix(parent.place, node.name), number)};
  item.rect = transform.Bounds(node.rect());
  item.visible = item.rect.Clipped(clip);
  // A scale of zero on either axis hides the node, and everything below it too, since alpha is
  // only multiplied on the way down.
  item.alpha = node.scale().x * node.scale().y == 0 ? 0 : parent.alpha;
  for (const auto& component : node.raw_components())
    if (component->live()) Inspect(*component, item, clip);
  items_.push_back(item);
  // Clear letters hide a text only if it is a leaf that takes no taps. A clear text that takes
  // taps still counts as shown, because a finger can use it.
  if (item.text && node.raw_children().empty() && !item.handler) items_.back().alpha *= item.text->color.a;
  number = 0;
  // The number goes up for inactive children too, so a node keeps its place when a sibling before
  // it is switched on or off: with the second of three children inactive, the third is still
  // number 3. The local `item` is passed down, not a reference into items_, which may move as it
  // grows.
  for (const auto& child : node.raw_children())
    if (++number; child->active() && !SortsOnItsOwn(*child)) Collect(*child, to_screen, item, clip, number);
}

void Screen::FindPage() {
  const auto topmost_first = std::views::reverse(items_);
  const auto is_page = [](const Item& item) { return item.node->tag == kPageTag && item.in_sight(); };
  if (const auto top = std::ranges::find_if(topmost_first, is_page); top != topmost_first.end()) {
    page_ = top->node;
    const Node* other_page = nullptr;
    // The base of a reverse iterator lies one past its item, so one less is the page itself, and
    // the loop covers just what is drawn before it.
    for (Item& item : std::ranges::subrange(items_.begin(), top.base() - 1)) {
      // As a branch is one unbroken run, the first node outside the other page ends it.
      if (other_page && !item.node->IsInside(*other_page)) other_page = nullptr;
      // A page that contains the top one is not behind it, so it is left out.
      if (!other_page && item.node->tag == kPageTag && !page_->IsInside(*item.node)) other_page = item.node;
      // Being on another page is not enough: the middle of the item must also lie under the top
      // page. What a smaller page leaves uncovered stays in sight.
      item.behind = other_page && top->visible.Contains(item.visible.centre());
    }
    return;
  }
  const auto is_backdrop = [](const Item& item) { return item.image && item.shown() && FillsScreen(item); };
  // The picture itself may lie deep inside the page, so this climbs until the parent is a canvas
  // or there is no parent.
  if (const auto top = std::ranges::find_if(topmost_first, is_backdrop); top != topmost_first.end())
    for (page_ = top->node; page_->parent() && !page_->parent()->Get<Canvas>();) page_ = page_->parent();
}

// A null node gives null, since each item has a node; Reaches relies on this when a press hits
// nothing.
const Item* Screen::Find(const Ref<Node>& node) const {
  const auto found = std::ranges::find(items_, node.get(), &Item::node);
  return found == items_.end() ? nullptr : &*found;
}

bool Screen::Reaches(const Item& item, Vec2 point, unsigned events) const {
  const Ref<Node> hit = HitTest(point), own = HandlerNodeFor(item.node, events);
  // The item takes the events itself, so the press must end up at it. A hit on a label inside a
  // button counts, as long as the button is what handles it.
  if (own == Ref<Node>(item.node)) return hit && HandlerNodeFor(hit, events) == own;
  // A label or a picture: the press may pass through it, or land on a clear tap area laid over it.
  const Item* top = Find(hit);
  // A lower address means drawn earlier, so nothing lies over the item here. The test of `top`
  // comes first because `hit` may be null, and then `top` is null as well.
  if (!top || top <= &item || hit->IsInside(*item.node)) return true;
  // Something else is on top, but both hand the press to the same handler.
  if (own && HandlerNodeFor(hit, events) == own) return true;
  return !own && top->handler && top->image && top->image->color.a < 0.01f;
}

bool Item::hint_hand() const { return image && in_sight() && image->picture.name().starts_with("hint_"); }

std::optional<std::pair<Vec2, Vec2>> Item::swipe() const {
  if (!hint_hand()) return {};
  const Ref<Node> parent = node->parent();
  for (const Ref<Tweener>& move : node->GetAll<Tweener>()) {
    if (move->kind != TweenKind::AnchoredMove || !move->from.is_list() || !move->to.is_list()) continue;
    // A tween holds anchored positions, so each end is taken as an offset from where the hand is
    // now. With the hand at (30, 0), a move from (10, 0) to (110, 0) gives offsets of (-20, 0) and
    // (80, 0). Subtracting the parent's origin leaves only the offset, turned and scaled as the
    // parent is.
    const auto at = [&](const Value& place) {
      const Vec2 by = Vec2{place[0].AsFloat(), place[1].AsFloat()} - node->anchored_position();
      return node->world_position() + parent->ToWorld(by) - parent->ToWorld({});
    };
    return std::pair{at(move->from), at(move->to)};
  }
  return {};
}

std::optional<Vec2> Screen::PointOn(const Item& item, unsigned events) const {
  return SearchPoint(item.visible, item.visible.centre(),
                     [&](Vec2 point) { return Reaches(item, point, events); });
}

std::optional<Vec2> Screen::TapPoint(const Item& item) const {
  if (!item.handler || IsSwitchedOff(*item.node)) return {};
  const std::optional<Vec2> point = PointOn(item);
  // Only the best point is judged: if a tap there would count as a second one, no other point is
  // tried.
  if (point && IsSecondTapAt(*point)) return {};
  return point;
}

std::string Screen::Label(const Item& item) const {
  if (item.text) return item.text->text();
  // Steps through the list by address, so `item` must be an element of items_. The run of
  // descendants ends at the first node outside.
  for (const Item* below = &item + 1; below != std::to_address(items_.end()); ++below) {
    if (!below->node->IsInside(*item.node)) break;
    if (below->text && below->shown()) return below->text->text();
  }
  return {};
}

Value Screen::Tree() const {
  // Begins as a list, so that an empty screen gives an empty list and not null.
  Value tree = Value::EmptyList();
  for (const Item& item : items_) {
    // Items that are covered or off the screen are kept; "tappable" tells them apart.
    if (!item.shown()) continue;
    Value entry, handlers = Value::EmptyList();
    for (const std::string& handler : HandlersOf(*item.node)) handlers.Add(handler);
    entry.Set("path", item.node->Path());
    entry.Set("rect", Describe(item.rect));
    entry.Set("text", item.text ? item.text->text() : "");
    entry.Set("picture", item.image && item.image->picture ? item.image->picture.path() : "");
    entry.Set("handlers", std::move(handlers));
    entry.Set("tappable", TapPoint(item).has_value());
    tree.Add(std::move(entry));
  }
  return tree;
}

std::string Screen::Summary() const {
  std::string texts, controls;
  for (const Item& item : items_) {
    if (!item.in_sight()) continue;
    if (item.text && !item.text->text().empty()) texts += " " + WriteJson(item.text->text());
    // Being switched off is named first, as such a control has no tap point either and would pass
    // for covered.
    const char* state = IsSwitchedOff(*item.node) ? "off" : TapPoint(item) ? "tappable" : "covered";
    if (item.handler || IsSwitchedOff(*item.node)) {
      controls += fmt::format("  {}: {}\n", state, DescribeControl(*this, item));
    } else if (HandlerNodeFor(item.node, kDragEvents) == Ref<Node>(item.node)) {
      controls += fmt::format("  takes drags: {}\n", DescribeControl(*this, item));
    }
  }
  // Names what lies on top in the middle, often the thing that covers the rest.
  const Ref<Node> middle = HitTest(ScreenSize() / 2);
  return fmt::format("  page: {}\n  hit in the middle: {}\n  texts:{}\n{}", page_ ? page_->Path() : "none",
                     middle ? middle->Path() : "nothing", texts, controls);
}

// Tries the middles of 7 by 7 cells, so no point lies on the edge: over a width of 70 they are at
// 5, 15 and so on to 65. As 7 is odd, the middle of the area is one of them. `suits` is called up
// to 49 times and must not change the screen.
std::optional<Vec2> SearchPoint(Rect area, Vec2 wanted, const std::function<bool(Vec2)>& suits) {
  constexpr int kGrid = 7;
  if (area.empty()) return {};
  std::vector<Vec2> points;
  for (int i = 0; i < kGrid * kGrid; ++i)
    points.push_back(area.min + area.size() * Vec2(i % kGrid + 0.5f, i / kGrid + 0.5f) / kGrid);
  std::ranges::sort(points, {}, [&](Vec2 point) { return Distance(point, wanted); });
  const auto found = std::ranges::find_if(points, suits);
  return found == points.end() ? std::nullopt : std::optional(*found);
}

List<std::string> HandlersOf(const Node& node) {
  List<std::string> handlers;
  const auto add = [&](const auto&... signals) {
    for (const SignalBase* signal : {static_cast<const SignalBase*>(&signals)...})
      for (const Binding& binding : signal->bindings) handlers.push_back(binding.text);
  };
  // Components that are not live are included. The tests are separate, so a component of two kinds
  // would give the bindings of both.
  for (const auto& component : node.raw_components()) {
    if (auto* button = dynamic_cast<Button*>(component.get())) add(button->on_click);
    if (auto* toggle = dynamic_cast<Toggle*>(component.get())) add(toggle->on_change);
    if (auto* slider = dynamic_cast<Slider*>(component.get())) add(slider->on_change);
    if (auto* input = dynamic_cast<TextInput*>(component.get()))
      add(input->on_change, input->on_end_edit, input->on_submit);
    if (auto* trigger = dynamic_cast<PointerTrigger*>(component.get()))
      add(trigger->on_click, trigger->on_down, trigger->on_up, trigger->on_begin_drag, trigger->on_drag,
          trigger->on_end_drag, trigger->on_enter, trigger->on_exit);
  }
  return handlers;
}

bool IsSwitchedOff(const Node& node) {
  const List<Ref<Control>> controls = node.GetAll<Control>();
  const auto works = [](const Ref<Control>& control) {
    return control->enabled() && control->IsInteractable();
  };
  return !controls.empty() && std::ranges::none_of(controls, works);
}

Ref<Node> TapReceiver(Vec2 point) {
  const Ref<Node> hit = HitTest(point);
  return hit ? HandlerNodeFor(hit, kTapEvents) : hit;
}

std::string PlainName(const Ref<Node>& node) { return node ? ReplaceAll(node->name, "(Clone)", "") : ""; }

// The order of mixing counts, which tells a path from its reverse. The product wraps round on
// overflow, as unsigned numbers may, and the shift brings its high bits back into the low ones.
size_t Mix(size_t hash, size_t more) {
  hash = (hash ^ more) * 0x9e3779b97f4a7c15;
  return hash ^ hash >> 29;
}

// The standard promises equal hashes only within one run of a program, so these numbers are not
// for keeping in a file.
size_t Mix(size_t hash, std::string_view more) { return Mix(hash, std::hash<std::string_view>()(more)); }

}  // namespace sixkeys::playtest
