// What is on the screen at one moment, and where a finger reaches it.
#pragma once

#include <functional>

#include "engine/input/pointer.h"
#include "engine/ui/text.h"

namespace sixkeys::playtest {

inline constexpr unsigned kTapEvents = kClickEvents | kPressEvents;

// An active node under a canvas. It is valid until the next frame.
struct Item {
  // Neither faded out nor scaled to nothing. It may be off the screen or covered.
  bool shown() const { return alpha > 0.01f; }
  // Shown, on the screen, and not on a page that lies behind the top one.
  bool in_sight() const { return shown() && !visible.empty() && !behind; }
  // A hint's hand in sight, which shows a player what to do.
  bool hint_hand() const;
  // For a hint's hand that swipes, where its fingertip starts and ends: what a player copies on a page that
  // asks for a drag to a place.
  std::optional<std::pair<Vec2, Vec2>> swipe() const;

  Node* node;
  const Text* text = nullptr;
  const Image* image = nullptr;
  const Component* handler = nullptr;  // A live component that wants taps.
  size_t place = 0;                    // A hash of the names and sibling numbers along its path.
  Rect rect, visible;                  // Its box on the screen, and what the masks and the edges leave of it.
  float alpha = 1;
  bool behind = false;
};

class Screen {
 public:
  Screen();

  // In drawing order.
  const std::vector<Item>& items() const { return items_; }
  const Item* Find(const Ref<Node>& node) const;
  // The topmost node tagged Page; with none, the topmost child of a canvas that fills the screen.
  const Ref<Node>& page() const { return page_; }

  // Where a press reaches the item and nothing else: its middle if possible.
  std::optional<Vec2> PointOn(const Item& item, unsigned events = kTapEvents) const;
  // Where a tap works, if the item wants taps, is switched on and has not just come up under the last tap.
  std::optional<Vec2> TapPoint(const Item& item) const;
  // The item's text, or else the first below it.
  std::string Label(const Item& item) const;

  Value Tree() const;
  // A few lines for a failure: the page, the texts in sight and the controls.
  std::string Summary() const;

 private:
  void Collect(Node& node, const Transform& to_screen, const Item& parent, Rect clip, size_t number);
  void FindPage();
  bool Reaches(const Item& item, Vec2 point, unsigned events) const;

  std::vector<Item> items_;
  Ref<Node> page_;
};

// The first point of a grid over `area`, nearest `wanted` first, at which `suits` holds.
std::optional<Vec2> SearchPoint(Rect area, Vec2 wanted, const std::function<bool(Vec2)>& suits);
// The bindings of the node's controls, as its template wrote them.
List<std::string> HandlersOf(const Node& node);
// Whether it has a control, and none that is enabled and interactable.
bool IsSwitchedOff(const Node& node);
// The node that a tap at the point goes to.
Ref<Node> TapReceiver(Vec2 point);
// Without "(Clone)".
std::string PlainName(const Ref<Node>& node);
size_t Mix(size_t hash, size_t more);
size_t Mix(size_t hash, std::string_view more);

}  // namespace sixkeys::playtest
