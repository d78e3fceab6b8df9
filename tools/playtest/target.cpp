#include "playtest/target.h"

#include <ranges>

#include "engine/base/strings.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "playtest/words.h"

namespace sixkeys::playtest {
namespace {

std::optional<Vec2> ParsePoint(std::string_view text) {
  const List<std::string> halves = Split(text, ",");
  if (halves.count() != 2) return {};
  const std::optional<double> x = ParseNumber(halves[0]), y = ParseNumber(halves[1]);
  return x && y ? std::optional(Vec2(*x, *y)) : std::nullopt;
}

// "(Clone)" may be left out of any name.
bool PathEndsWith(const Node* node, std::string_view path) {
  constexpr std::string_view kClone = "(Clone)";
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

}  // namespace

Target::Target(std::string written) : written_(std::move(written)), point_(ParsePoint(written_)) {}

bool Target::Matches(const Node& node) const {
  if (written_.starts_with('@')) {
    const std::string_view name = std::string_view(written_).substr(1);
    return std::ranges::any_of(HandlersOf(node), [&](std::string_view handler) {
      return handler == name || handler.substr(0, handler.find('(')) == name;
    });
  }
  if (!written_.starts_with('~')) return PathEndsWith(&node, written_);
  const Ref<Text> text = node.Get<Text>();
  const auto has_part = [&](const std::string& all) { return all.find(written_.c_str() + 1) != all.npos; };
  return text && text->enabled() && (has_part(text->text()) || has_part(WithoutMarkup(text->text())));
}

const Item* Target::Find(const Screen& screen) const {
  if (point_) return screen.Find(HitTest(*point_));
  const Item* out_of_sight = nullptr;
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
    return fmt::format("{} is not shown: {} is hidden", written_, match->Path());
  }
  return fmt::format("nothing matches {}", written_);
}

std::string Target::Obstacle(const Screen& screen) const {
  const Item* item = Find(screen);
  if (!item) return WhyNotShown(screen);
  const std::string path = item->node->Path();
  if (item->visible.empty())
    return fmt::format("{} is off screen or masked away, at {:.0f},{:.0f}", path, item->rect.centre().x,
                       item->rect.centre().y);
  if (item->behind) return fmt::format("{} is covered by the page {}", path, screen.page()->Path());
  const Item* top = screen.Find(HitTest(item->visible.centre()));
  if (top && top > item) return fmt::format("{} is covered by {}", path, top->node->Path());
  return fmt::format("{} takes no hits: it has no graphic that does, or an alpha group lets them through",
                     path);
}

const Item& Target::Require(const Screen& screen) const {
  if (const Item* item = Find(screen)) return *item;
  throw Failure("{}", WhyNotShown(screen));
}

Vec2 Target::PressPoint(unsigned events) const {
  if (point_) return Position();
  const Screen screen;
  const Item& item = Require(screen);
  const std::optional<Vec2> point = screen.PointOn(item, events);
  if (!point || (item.behind && !item.handler)) throw Failure("{}", Obstacle(screen));
  // A label stands for the control that it is on.
  const Node* control = item.node;
  const Ref<Node> receiver = HandlerNodeFor(item.node, kTapEvents);
  while (item.text && control->raw_parent() && control != receiver.get() && !IsSwitchedOff(*control))
    control = control->raw_parent();
  if (events == kTapEvents && IsSwitchedOff(*control)) throw Failure("{} is switched off", control->Path());
  return *point;
}

Vec2 Target::Position() const {
  const Screen screen;
  Vec2 position = point_.value_or(Vec2());
  if (!point_) {
    const Item& item = Require(screen);
    position = (item.visible.empty() ? item.rect : item.visible).centre();
  }
  if (!Rect{{}, ScreenSize()}.Contains(position)) throw Failure("{} is off screen", written_);
  return position;
}

}  // namespace sixkeys::playtest
