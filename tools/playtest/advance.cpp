/*
 * Plays on from the current page until a goal is within reach or, without one, until another page
 * shows. Reader repeats one loop: give up if patience has run out, perhaps leave for the home page
 * and come back, else make the cheapest move and let the screen settle. Look notices new pages,
 * forgets useless tries after progress and sets arrived_, so taps and waits are followed by it.
 * WaitFor then gives the goal time to become usable.
 */
#include "playtest/advance.h"

#include <fmt/format.h>

#include <map>

#include "engine/ui/canvas.h"
#include "playtest/gestures.h"
#include "playtest/words.h"

namespace sixkeys::playtest {
namespace {

constexpr float kPatienceSeconds = 60;
constexpr float kSettlingSeconds = 3;
// A page that never stops changing, such as one with a clock, would otherwise be read for ever.
constexpr float kLongestPageSeconds = 20 * 60;
constexpr int kMostPages = 150;

// Something that the player could do now.
struct Move {
  // The order of preference among moves that have been equally useless.
  enum Kind { kTapInStrip, kScroll, kTapOnward, kTapNew, kTapNewArea, kTapAgain, kTapAnywhere };

  Kind kind;
  // The tries are counted under this. Scrolling uses the inverted place, so that it does not share
  // a count with a tap on the same large area.
  size_t key = 0;
  int handicap = 0;  // Counts as that many useless tries.
  Ref<Node> node;
  Vec2 point;
};

float EndOf(const ScrollView& view) { return AxisOf(view) == 1 ? 0 : 1; }

bool HasMoreToRead(const ScrollView& view) {
  const int axis = AxisOf(view);
  // The vertical position runs from 1 at the start to 0 at the end, the horizontal one the other
  // way, so this is the unread share. With 0.25 left of a range of 8, there are 2 to read.
  const float left = axis == 1 ? view.position().y : 1 - view.position().x;
  return view.live() && (view.vertical || view.horizontal) && left * view.Range()[axis] > 0.01f;
}

// Tapping these changes a value and leads nowhere.
bool IsValueControl(const Node& node) {
  return node.Get<Slider>() || node.Get<Scrollbar>() || node.Get<TextInput>() || node.Get<ScrollView>();
}

class Reader {
 public:
  Reader(Session& session, std::optional<Target> goal)
      : session_(session), goal_(std::move(goal)), first_page_(Screen().page()) {}

  void Read() {
    Look();
    Settle();
    while (!arrived_) {
      CheckPatience();
      // VisitHome may look at the screen again even when it decides to stay, so arrived_ can have
      // changed by the time it returns.
      if (!VisitHome() && !arrived_) MakeBestMove();
    }
  }

 private:
  void Look() {
    const Screen screen;
    // EnterPage may replace watcher_, so it has to come before the watcher's look.
    if (screen.page() && screen.page() != page_) EnterPage(screen.page());
    watcher_.Look(screen);
    if (watcher_.seconds_without_progress() == 0) useless_tries_.clear();
    // Without a goal, any page but the first is the end, except while the way back from the home
    // page is under way.
    arrived_ = goal_ ? goal_->WithinReach(screen) : !returning_to_ && screen.page() && page_ != first_page_;
  }

  void EnterPage(const Ref<Node>& page) {
    page_ = page;
    page_began_ = Time().real_time;
    // The page may come back as a new node under its old name. Making it the first page keeps that
    // from counting as an arrival.
    if (returning_to_ == PlainName(page)) {
      returning_to_.reset();
      first_page_ = page;
    }
    // Showings are counted by name: from the fourth on, the watcher below is kept, so that a
    // circle of pages gets no fresh start.
    pages_.push_back(PlainName(page));
    moves_until_home_ = session_.whim.Integer(0, 3);
    Log("advance: on {}", pages_.back());
    // The same template shown again is a new page, with all its sights.
    if (std::ranges::count(pages_, pages_.back()) <= 3) watcher_ = {};
  }

  // Waits for at least `seconds`, and then for the screen to come to rest.
  void Settle(float seconds = 0.25f) {
    const double began = Time().real_time;
    const auto waited = [&] { return Time().real_time - began; };
    // Arriving ends the wait at once, and a screen that will not settle is given up on after 3
    // seconds.
    while (!arrived_ && (waited() < seconds || (!watcher_.settled() && waited() < kSettlingSeconds))) {
      if (session_.options.restless && !watcher_.settled() && session_.whim.Integer(0, 4) == 0) Fidget();
      session_.Step(kFramesPerLook);
      Look();
    }
  }

  // Three limits catch different ways of going nowhere: pages that keep coming, one page that
  // keeps changing, and a page without progress. Each error also tells what the goal still lacks.
  void CheckPatience() const {
    const std::string missing = goal_ ? "; " + goal_->Obstacle(Screen()) : "";
    if (pages_.count() > kMostPages)
      throw Stuck("{} pages went by, the last of them {}{}", kMostPages, pages_.back(), missing);
    if (Time().real_time - page_began_ > kLongestPageSeconds)
      throw Stuck("{} keeps changing but never ends{}", PlainName(page_), missing);
    if (watcher_.seconds_without_progress() < kPatienceSeconds) return;
    const std::string tried =
        tried_here_.empty() ? "nothing to tap" : fmt::format("tried {}", fmt::join(tried_here_, ", "));
    throw Stuck("no progress for {} seconds on {} ({}){}", kPatienceSeconds, fmt::join(pages_, " > "), tried,
                missing);
  }

  std::optional<Move> TapOn(const Screen& screen, const Item& item) const {
    if (!item.handler || IsValueControl(*item.node)) return {};
    const Role role = RoleOf(*item.node);
    if (role == Role::kHome || role == Role::kAside) return {};
    const std::optional<Vec2> point = screen.TapPoint(item);
    if (!point) return {};
    const bool is_area = item.visible.size().y > ScreenSize().y / 3;
    // At the same place, a small control with a new label counts as new, whereas a large area
    // keeps its key whatever it shows.
    const size_t key = is_area ? item.place : Mix(item.place, screen.Label(item));
    Move move{Move::kTapNew, key, role == Role::kDetour ? 8 : 0, item.node, *point};
    if (role == Role::kOnward) {
      move.kind = Move::kTapOnward;
    } else if (tapped_.contains(key)) {
      move.kind = Move::kTapAgain;
    } else if (is_area) {
      move.kind = Move::kTapNewArea;
    } else if (const Ref<ScrollView> strip = item.node->GetInParents<ScrollView>();
               strip && HasMoreToRead(*strip)) {
      move.kind = Move::kTapInStrip;  // Before it scrolls out of sight.
    }
    return move;
  }

  List<Move> Moves() const {
    const Screen screen;
    List<Move> moves;
    for (const Item& item : screen.items()) {
      if (!item.in_sight()) continue;
      if (const std::optional<Move> tap = TapOn(screen, item)) moves.push_back(*tap);
      const Ref<ScrollView> view = item.node->Get<ScrollView>();
      if (view && HasMoreToRead(*view) && RoleOf(*item.node) != Role::kAside &&
          screen.PointOn(item, kDragEvents))
        moves.push_back({Move::kScroll, ~item.place, 0, item.node});
    }
    // Some pages watch the finger itself and have no control.
    if (const Vec2 middle = ScreenSize() / 2; !TapReceiver(middle) && watcher_.seconds_without_progress() > 5)
      moves.push_back({.kind = Move::kTapAnywhere, .point = middle});
    return moves;
  }

  void MakeBestMove() {
    const List<Move> moves = Moves();
    const auto cost = [&](const Move& move) {
      // Fewest useless tries first, then the order of Kind. A fresh onward button (0) beats a
      // scroll that failed once (1), but with both at 0 the scroll wins; a detour starts at 8.
      return std::pair(useless_tries_[move.key] + move.handicap, move.kind);
    };
    const auto best = std::ranges::min_element(moves, {}, cost);
    // A detour is not taken merely because the page is busy for a while.
    if (best == moves.end() || watcher_.seconds_without_progress() < best->handicap) return Settle();
    // Looking up a cost leaves a zero in the map, so all zeros mean that no useless try has been
    // counted since the last reset. The list for the error message then starts again, which must
    // happen before the count below goes up.
    if (useless_tries_.size() &&
        std::ranges::all_of(useless_tries_, [](auto tries) { return !tries.second; }))
      tried_here_.clear();
    if (best->node) tried_here_.insert(best->node->name);
    const int tries = useless_tries_[best->key]++;
    best->kind == Move::kScroll ? ScrollOn(*best) : TapOnce(*best);
    --moves_until_home_;
    // Leaving now interrupts whatever the move has set going.
    if (!VisitHome()) Settle(tries == 0 ? 0.25f : 0.5f);
  }

  void ScrollOn(const Move& move) {
    const Ref<ScrollView> view = move.node->Get<ScrollView>();
    // Scrolling puts other things under the last point, so Fidget must not tap there again.
    last_tap_.reset();
    if (!ScrollTowards(session_, view, EndOf(*view))) return;
    // A scroll that worked costs nothing, so it stays ahead of a fresh onward button until the end
    // is reached.
    useless_tries_.erase(move.key);
    Settle();
    if (view) session_.ShootPage();
  }

  void TapOnce(const Move& move) {
    tapped_.insert(move.key);
    last_tap_ = move;
    Tap(session_, move.point);
    Look();
    if (session_.options.restless) Fidget();
  }

  // Taps the last point again, unless that would make a choice that the script has not asked for.
  void Fidget() {
    if (!last_tap_ || arrived_ || (goal_ && goal_->Find(Screen()))) return;
    // Another control may have come under the finger. It is tapped only if it is marked `behind`
    // and its role comes before kDetour.
    if (const Ref<Node> receiver = TapReceiver(last_tap_->point); receiver && receiver != last_tap_->node) {
      const Screen screen;
      const Item* item = screen.Find(receiver);
      if (!item || !item->behind || RoleOf(*receiver) >= Role::kDetour) return;
    } else if (receiver && last_tap_->kind != Move::kTapOnward && last_tap_->key != KeyNow(receiver)) {
      // The same node under another key now offers something else, such as a new choice with a new
      // label.
      return;
    }
    Tap(session_, last_tap_->point);
    Look();
  }

  size_t KeyNow(const Ref<Node>& control) const {
    const Screen screen;
    const Item* item = screen.Find(control);
    const std::optional<Move> move = item ? TapOn(screen, *item) : std::nullopt;
    return move ? move->key : 0;
  }

  static std::optional<Vec2> HomeButton() {
    const Screen screen;
    for (const Item& item : screen.items())
      if (item.handler && item.in_sight() && RoleOf(*item.node) == Role::kHome)
        if (const std::optional<Vec2> point = screen.TapPoint(item)) return point;
    return {};
  }

  // Once a page, when its moment has come; gives whether it did.
  bool VisitHome() {
    if (!session_.options.restless || arrived_ || moves_until_home_ > 0) return false;
    const std::string page = PlainName(page_);
    // pages_left belongs to the session, so a page name is left at most once, however many Readers
    // run.
    const std::optional<Vec2> button = session_.pages_left.contains(page) ? std::nullopt : HomeButton();
    if (!button) return false;
    session_.Step(session_.whim.Integer(0, 20));
    Look();
    // The frames just played may have changed the page or moved the button, and the tap would then
    // land on something else.
    if (arrived_ || PlainName(page_) != page || HomeButton() != button) return false;
    session_.pages_left.insert(page);
    Log("advance: going home from {}", page);
    Tap(session_, *button);
    ComeBack(page);
    returning_to_ = page;
    // Forgetting the page makes Look enter it afresh even if it is the same node. EnterPage then
    // clears returning_to_, which therefore has to be set before.
    page_ = {};
    last_tap_.reset();
    tapped_.clear();
    Look();
    Settle();
    return true;
  }

  // The try spans the whole function, so a Failure from WaitFor also gets the page's name.
  void ComeBack(const std::string& page) try {
    const Target entry(kContinueEntry);
    WaitFor(session_, entry);
    session_.Wait(session_.whim.Float(0.1f, 2));
    Tap(session_, entry.PressPoint());
    if (!session_.WaitUntil(10, [&](const Screen& screen) { return !entry.WithinReach(screen); }))
      throw Failure("the home page stays");
  } catch (const Failure& failure) {
    throw Failure("going home from {} and back: {}", page, failure.what());
  }

  Session& session_;
  const std::optional<Target> goal_;
  bool arrived_ = false;
  Watcher watcher_;

  Ref<Node> first_page_, page_;
  List<std::string> pages_;
  double page_began_ = Time().real_time;

  std::set<size_t> tapped_;
  std::map<size_t, int> useless_tries_;  // Since the last progress.
  std::set<std::string> tried_here_;

  std::optional<Move> last_tap_;
  int moves_until_home_ = 0;
  std::optional<std::string> returning_to_;
};

// A control that slides in would be gone from under the finger.
void LetComeToRest(Session& session, const Target& target) {
  std::optional<Rect> last;
  session.WaitUntil(1, [&](const Screen& screen) {
    const Item* item = target.Find(screen);
    if (!item || !HandlerNodeFor(item->node, kTapEvents | kDragEvents)) return true;
    // Compares with the look before, so the first look at a touchable target cannot pass. Two
    // corners that moved by less than 6 together count as at rest.
    const std::optional<Rect> before = std::exchange(last, item->rect);
    return before && Distance(before->min, last->min) + Distance(before->max, last->max) < 6;
  });
}

}  // namespace

void Advance(Session& session, std::optional<Target> goal) {
  Reader(session, goal).Read();
  if (goal) return WaitFor(session, *goal);
  // Without a goal, the new page gets up to 3 seconds to settle, or less if yet another page
  // replaces it.
  Watcher watcher;
  const Ref<Node> page = Screen().page();
  for (int frame = 0; frame < kSettlingSeconds * kStepsPerSecond && !watcher.settled();
       frame += kFramesPerLook) {
    session.Step(kFramesPerLook);
    const Screen screen;
    if (screen.page() != page) break;
    watcher.Look(screen);
  }
}

void WaitFor(Session& session, const Target& target) {
  if (!session.WaitUntil(kPatienceSeconds, [&](const Screen& screen) { return target.InSight(screen); }))
    throw Failure("after {} seconds, {}", kPatienceSeconds, target.Obstacle(Screen()));
  // Seeing the target is a must, but being able to use it is not: after 3 seconds with a
  // switched-off or covered control this goes on regardless.
  session.WaitUntil(kSettlingSeconds, [&](const Screen& screen) {
    const Item* item = target.Find(screen);
    const Item* control = item ? screen.Find(HandlerNodeFor(item->node, kTapEvents)) : nullptr;
    if (item && IsSwitchedOff(*item->node)) return false;
    return !control || screen.TapPoint(*control);
  });
  LetComeToRest(session, target);
}

}  // namespace sixkeys::playtest
