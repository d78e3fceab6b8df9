#include "playtest/session.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "engine/animation/tween.h"
#include "engine/assets/picture.h"
#include "engine/device/files.h"
#include "engine/render/capture.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "playtest/sound_log.h"
#include "playtest/words.h"

namespace sixkeys::playtest {
namespace {

constexpr int kLaunchFrames = 5;
constexpr int kLongestSettlingFrames = 3 * kStepsPerSecond;

const Node& Top(const Node& node) { return node.parent() ? Top(*node.parent()) : node; }

// Whether a picture lies in something as tall as the screen that is drawn over the hand's page, as a pop-up's
// veil or a curtain that opens on it: that covers all of the page, its hints too, for a while.
bool OverAll(const Screen& screen, const Node& cover, const Node& hand) {
  for (const Node* node = &cover; node && !hand.IsInside(*node); node = node->raw_parent()) {
    const auto item = std::ranges::find(screen.items(), node, &Item::node);
    if (item != screen.items().end() && item->visible.size().y >= ScreenSize().y * 0.9f) return true;
  }
  return false;
}

}  // namespace

Session::Session(Options given)
    : options(std::move(given)),
      whim(options.seed + 1),
      device_(std::make_shared<ScriptedDevice>(options.data)) {}

void Session::Launch() {
  if (launched()) return;
  // As a new process would, it finds nothing of a game before it: none of its glyphs, and of its pictures
  // only those of the frame still on screen.
  ForgetGlyphSheets();
  ReleaseUnusedPictures();
  world_.emplace();
  Random() = RandomSource(options.seed);
  SetDevice(device_);
  SetScreenSize(options.screen);
  SetNow(now_);
  if (options.sounds) SetAudioOutput(SoundLog());
  if (after_launch) after_launch();
  const bool loaded = LoadSceneNow(options.scene);
  ThrowSceneErrors();
  if (!loaded) throw Failure("cannot load the scene {}", options.scene);
  Step(kLaunchFrames);
}

void Session::Close() {
  if (!launched()) return;
  ShootNewPage();
  now_ = Now();
  world_.reset();
  ThrowSceneErrors();
}

void Session::SetClock(DateTime now) {
  now_ = now;
  if (launched()) SetNow(now);
}

void Session::Step(int frames) {
  for (; frames > 0; --frames) {
    const auto began = std::chrono::steady_clock::now();
    world_->Step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    logic_seconds_ += seconds;
    ThrowSceneErrors();
    if (after_step) after_step(seconds * 1000);
    if (++frames_ % kFramesPerLook == 0 && (options.strict || !options.shots.empty())) WatchForNewPage();
  }
}

bool Session::WaitUntil(float seconds, const std::function<bool(const Screen&)>& condition) {
  constexpr int kFramesPerTest = 2;
  for (int frame = 0; !condition(Screen()); frame += kFramesPerTest) {
    // Played faster than life, a picture may take many frames to be written.
    if (frame >= seconds * kStepsPerSecond && !WritingInBackground()) return false;
    Step(kFramesPerTest);
  }
  return true;
}

void Session::ThrowSceneErrors() {
  const std::vector<std::string> errors = TakeErrors();
  if (errors.size() == 1) throw Failure("{}", errors[0]);
  if (!errors.empty()) throw Failure("{} (and {} more in the log)", errors[0], errors.size() - 1);
}

void Session::WatchForNewPage() {
  const Screen screen;
  if (screen.page() != page_) {
    page_ = screen.page();
    page_since_ = frames_;
    page_shot_ = false;
    watcher_ = {};
  }
  CheckHints(screen);
  if (page_shot_) return;
  watcher_.Look(screen);
  if (watcher_.settled() || frames_ - page_since_ >= kLongestSettlingFrames) ShootNewPage();
}

void Session::Shoot(const std::string& file) {
  if (!WriteFile(file, EncodePng(CaptureScreen({{}, ScreenSize()})))) throw Failure("cannot write {}", file);
  CheckLayout();
}

void Session::ShootPage() {
  page_ = Screen().page();
  page_shot_ = true;
  if (options.shots.empty()) return CheckLayout();
  Shoot(fmt::format("{}/{:03}-{}.png", options.shots, ++shots_, page_ ? PlainName(page_) : "screen"));
}

void Session::ShootNewPage() {
  if (!options.strict && options.shots.empty()) return;
  if (const Ref<Node> page = Screen().page(); page && !(page == page_ && page_shot_)) ShootPage();
}

void Session::CheckLayout() {
  const Screen screen;
  CheckHints(screen);
  for (const Item& item : screen.items()) {
    if (!item.text || !item.in_sight() || !item.text->Overflows()) continue;
    Report(
        fmt::format("the text of {} overflows its box: {}", item.node->Path(), WriteJson(item.text->text())));
  }
  // The corners and the middles of the edges: a page that leaves one bare shows the window's black there.
  const Vec2 size = ScreenSize();
  for (const float x : {0.f, 0.5f, 1.f}) {
    for (const float y : {0.f, 0.5f, 1.f}) {
      if (x == 0.5f && y == 0.5f) continue;
      const Vec2 point{std::clamp(x * size.x, 1.f, size.x - 1), std::clamp(y * size.y, 1.f, size.y - 1)};
      const bool covered = std::ranges::any_of(screen.items(), [&](const Item& item) {
        return item.image && item.image->color.a > 0.01f && item.in_sight() && item.visible.Contains(point);
      });
      if (!covered && screen.page()) {
        Report(
            fmt::format("nothing covers the screen at {},{} on {}", point.x, point.y, screen.page()->Path()));
      }
    }
  }
}

// A hint's hand is drawn over what it points at, so it may hide the words that say what that is. One that
// swipes or pushes passes over what lies on its way, and is not counted. Nor may a picture drawn after a
// tapping hand, on its page, stay over the ring about its fingertip, which shows where to touch: one that
// fades away from over it or crosses it on its way is passing.
void Session::CheckHints(const Screen& screen) {
  constexpr float kMostHidden = 0.2f, kRing = 45, kMostOfRing = 0.05f;
  constexpr long kPassingFrames = kStepsPerSecond;
  std::map<std::pair<const Node*, const Node*>, long> over_fingertip;
  const auto moves = [](const Node& hand) {
    return std::ranges::any_of(hand.GetAll<Tweener>(), [](const Ref<Tweener>& tween) {
      return tween->kind == TweenKind::AnchoredMove;
    });
  };
  const std::vector<Item>& items = screen.items();
  for (auto hand = items.begin(); hand != items.end(); ++hand) {
    if (!hand->hint_hand()) continue;
    const Node& hint = hand->node->parent() ? *hand->node->parent() : *hand->node;
    const bool taps = hand->image->picture.name().ends_with("hint_tap");
    for (auto above = hand + 1; taps && above != items.end(); ++above) {
      if (!above->image || !above->in_sight() || !above->visible.Overlaps(hand->visible)) continue;
      if (&Top(*above->node) != &Top(*hand->node) || above->node->IsInside(hint)) continue;
      if (OverAll(screen, *above->node, *hand->node)) continue;
      if (above->image->Hides({{-kRing, -kRing}, {kRing, kRing}}, hand->node->world_transform()) >
          kMostOfRing) {
        const std::pair pair{above->node, hand->node};
        const long since = over_fingertip[pair] =
            over_fingertip_.contains(pair) ? over_fingertip_[pair] : frames_;
        if (frames_ - since >= kPassingFrames)
          Report(
              fmt::format("{} is drawn over the fingertip of {}", above->node->Path(), hand->node->Path()));
      }
    }
    if (moves(*hand->node)) continue;
    for (auto words = items.begin(); words != hand; ++words) {
      if (!words->text || !words->in_sight() || !words->visible.Overlaps(hand->visible)) continue;
      if (&Top(*words->node) != &Top(*hand->node) || words->node->IsInside(*hand->node)) continue;
      if (hand->image->Hides(*words->text) > kMostHidden) {
        Report(fmt::format("the hand of {} hides the words of {}: {}", hand->node->Path(),
                           words->node->Path(), WriteJson(words->text->text())));
      }
    }
  }
  over_fingertip_ = std::move(over_fingertip);
}

void Session::Report(const std::string& fault) {
  if (!faults_.insert(fault).second) return;
  if (options.strict) throw Failure("{}", fault);
  fmt::print(stderr, "warning: {}\n", fault);
}

Value Session::Stats() const {
  Value stats, classes = Value::EmptyList();
  for (const std::string& name : ComponentType::NamesCreated()) classes.Add(name);
  stats.Set("frames_run", static_cast<long long>(frames_));
  stats.Set("frames_drawn", static_cast<long long>(CurrentRenderStats().frames_drawn));
  stats.Set("live_nodes", LiveNodeCount());
  stats.Set("texture_bytes", static_cast<long long>(CurrentRenderStats().texture_bytes));
  stats.Set("logic_ms_per_frame", static_cast<float>(logic_seconds_ * 1000 / std::max(frames_, 1L)));
  stats.Set("classes_created", std::move(classes));
  return stats;
}

}  // namespace sixkeys::playtest
