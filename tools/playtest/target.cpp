/*
 * Turns what a command aims at into an item or a point of the screen as it is now. The constructor
 * settles once whether the text is a point; any other text is compared with the nodes anew at each
 * lookup. Find does that lookup for the other methods, and when it fails or the item cannot be
 * pressed, WhyNotShown and Obstacle look for the reason that goes into the Failure.
 */
#include "playtest/target.h"

#include <ranges>

#include "engine/base/strings.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "playtest/words.h"

namespace sixkeys::playtest {
namespace {

// "(Clone)" may be left out of any name.
bool PathEndsWith(const Node* node, std::string_view path) {
  constexpr std::string_view kClone = "(Clone)";
  // Compares from the last name upwards: `Shop/Buy` needs a node Buy or Buy(Clone) whose parent is
  // Shop or Shop(Clone). Without a slash, npos + 1 wraps to 0, so the name is all that is left of
  // the path.
  for (; node; node = node->raw_parent()) {
    const size_t slash = path.rfind('/');
    const std::string_view name = path.substr(slash + 1), own = node->name;
    if (!own.starts_with(name) || (own != name && own.substr(name.size()) != kClone)) return false;
    if (slash == path.npos) return true;
    path = path.substr(0, slash);
  }
  return false;
}

std::string WithoutMarkup(std::string text) {
  // With no '<' left, the search for '>' starts at npos and fails too, which ends the loop. A '<'
  // that is never closed stays in the text.
  for (size_t open, close; (close = text.find('>', open = text.find('<'))) != text.npos;)
    text.erase(open, close - open + 1);
  return text;
}

const Node* FindAnywhere(const Node& node, const std::function<bool(const Node&)>& matches) {
  if (matches(node)) return &node;
  for (const auto& child : std::views::reverse(node.raw_children()))
    if (const Node* found = FindAnywhere(*child, matches)) return found;
  return nullptr;
}

// A number, or a number with % as a share; false when it is neither.
bool ParseHalf(std::string_view text, float& value, bool& share) {
  // `40%` gives 0.4 with share set, `40` gives 40 without it.
  share = text.ends_with('%');
  const std::optional<double> number = ParseNumber(share ? text.substr(0, text.size() - 1) : text);
  value = number ? float(share ? *number / 100 : *number) : 0;
  return number.has_value();
}

}  // namespace

// A Point owns its base through a unique_ptr and cannot be copied; holding it by shared_ptr keeps
// Target copyable.
Target::Target(std::string written) : written_(std::move(written)) {
  if (std::optional<Point> point = ParsePoint(written_))
    point_ = std::make_shared<const Point>(std::move(*point));
}

std::optional<Target::Point> Target::ParsePoint(std::string_view text) {
  constexpr std::string_view kOf = " of ";
  const size_t of = text.find(kOf);
  const List<std::string> halves = Split(text.substr(0, of), ",");
  Point point;
  // Anything but two numbers around one comma is no point, and the constructor then leaves point_
  // null, so the text is matched as a name.
  if (halves.count() != 2 || !ParseHalf(halves[0], point.value.x, point.share_x) ||
      !ParseHalf(halves[1], point.value.y, point.share_y))
    return {};
  if (of != text.npos) point.of = std::make_unique<Target>(std::string(text.substr(of + kOf.size())));
  return point;
}

// Needs point_ to be set. For `50%,40% of T`, with T's corner at 100,200 and its size 300 by 100,
// the result is 250,240; plain units are added to the same corner unscaled.
std::optional<Vec2> Target::Resolve(const Screen& screen) const {
  Rect box{{}, ScreenSize()};
  if (point_->of) {
    const Item* item = point_->of->Find(screen);
    if (!item) return {};
    box = item->rect;
  }
  const Vec2 share = box.size() * point_->value;
  return box.min +
         Vec2(point_->share_x ? share.x : point_->value.x, point_->share_y ? share.y : point_->value.y);
}

bool Target::Matches(const Node& node) const {
  if (written_.starts_with('@')) {
    const std::string_view name = std::string_view(written_).substr(1);
    return std::ranges::any_of(HandlersOf(node), [&](std::string_view handler) {
      // `@Buy` matches both Buy and Buy(3), while `@Buy(3)` matches just that argument.
      return handler == name || handler.substr(0, handler.find('(')) == name;
    });
  }
  if (!written_.starts_with('~')) return PathEndsWith(&node, written_);
  const Ref<Text> text = node.Get<Text>();
  // Tried with and without markup, since tags may split the words: `~Buy now` is found in "Buy
  // <b>now</b>" only once they are gone.
  const auto has_part = [&](const std::string& all) { return all.find(written_.c_str() + 1) != all.npos; };
  return text && text->enabled() && (has_part(text->text()) || has_part(WithoutMarkup(text->text())));
}

const Item* Target::Find(const Screen& screen) const {
  if (point_) {
    const std::optional<Vec2> point = Resolve(screen);
    return point ? screen.Find(HitTest(*point)) : nullptr;
  }
  const Item* out_of_sight = nullptr;
  // Items are in drawing order, so going backwards meets the topmost first. One out of sight is
  // kept as a fallback, and a match in sight further down still wins over it.
  for (const Item& item : std::views::reverse(screen.items())) {
    if (!item.shown() || !Matches(*item.node)) continue;
    if (item.in_sight()) return &item;
    if (!out_of_sight) out_of_sight = &item;
  }
  return out_of_sight;
}

bool Target::InSight(const Screen& screen) const {
  const Item* item = Find(screen);
  // A mere holder of other nodes may have no size.
  return item && (item->in_sight() || (item->rect.empty() && !item->text && !item->image && !item->behind));
}

bool Target::WithinReach(const Screen& screen) const {
  if (!InSight(screen)) return false;
  const Item& item = *Find(screen);
  return !item.handler || screen.PointOn(item);
}

std::string Target::WhyNotShown(const Screen& screen) const {
  for (const Ref<Node>& root : SceneRoots()) {
    const Node* match = FindAnywhere(*root, [&](const Node& node) { return Matches(node); });
    if (!match) continue;
    if (match->active())
      return fmt::format("{} is not shown: {} is {}", written_, match->Path(),
                         screen.Find(match->node()) ? "faded out or scaled to nothing" : "on no canvas");
    while (match->active_self() && match->raw_parent()) match = match->raw_parent();
    // The climb stopped at the nearest node that is itself switched off, so for an active button
    // in a hidden panel the message names the panel.
    return fmt::format("{} is not shown: {} is hidden", written_, match->Path());
  }
  return fmt::format("nothing matches {}", written_);
}

std::string Target::Obstacle(const Screen& screen) const {
  const Item* item = Find(screen);
  if (!item) return WhyNotShown(screen);
  const std::string path = item->node->Path();
  // Must come first: the hit test below needs the centre of a visible part.
  if (item->visible.empty())
    return fmt::format("{} is off screen or masked away, at {:.0f},{:.0f}", path, item->rect.centre().x,
                       item->rect.centre().y);
  if (item->behind) return fmt::format("{} is covered by the page {}", path, screen.page()->Path());
  const Item* top = screen.Find(HitTest(item->visible.centre()));
  // Both pointers lie in the screen's one list of items, so the greater address is the one drawn
  // later, on top.
  if (top && top > item) return fmt::format("{} is covered by {}", path, top->node->Path());
  return fmt::format("{} takes no hits: it has no graphic that does, or an alpha group lets them through",
                     path);
}

const Item& Target::Require(const Screen& screen) const {
  if (const Item* item = Find(screen)) return *item;
  throw Failure("{}", WhyNotShown(screen));
}

Vec2 Target::PressPoint(unsigned events) const {
  // A point is pressed wherever it lies, with no test of what covers it.
  if (point_) return Position();
  const Screen screen;
  const Item& item = Require(screen);
  const std::optional<Vec2> point = screen.PointOn(item, events);
  if (!point || (item.behind && !item.handler)) throw Failure("{}", Obstacle(screen));
  // A label stands for the control that it is on.
  const Node* control = item.node;
  const Ref<Node> receiver = HandlerNodeFor(item.node, kTapEvents);
  // Climbs from a text until the node that receives taps, a switched-off one or the root. Anything
  // but a text is judged by its own node.
  while (item.text && control->raw_parent() && control != receiver.get() && !IsSwitchedOff(*control))
    control = control->raw_parent();
  if (events == kTapEvents && IsSwitchedOff(*control)) throw Failure("{} is switched off", control->Path());
  return *point;
}

Vec2 Target::Position() const {
  const Screen screen;
  Vec2 position;
  if (point_) {
    // Require throws when the base is not found; without it the next line would dereference an
    // empty optional.
    if (point_->of) point_->of->Require(screen);
    position = *Resolve(screen);
  } else {
    const Item& item = Require(screen);
    // With nothing visible the whole box gives the middle, which the check below refuses if it is
    // off screen.
    position = (item.visible.empty() ? item.rect : item.visible).centre();
  }
  if (!Rect{{}, ScreenSize()}.Contains(position)) throw Failure("{} is off screen", written_);
  return position;
}

}  // namespace sixkeys::playtest
