// One run of the game on a stepped clock, with a scripted device and a camera for the screenshots.
#pragma once

#include <map>
#include <set>

#include "engine/base/random.h"
#include "engine/device/scripted_device.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas.h"
#include "playtest/game.h"
#include "playtest/watcher.h"

namespace sixkeys::playtest {

struct Options {
  std::string data, shots;
  std::string scene = kMainScene;
  Vec2 screen = kDesignScreen;
  uint64_t seed = 1;
  bool restless = false, strict = false, sounds = false;
};

class Session {
 public:
  explicit Session(Options options);

  Options options;
  // The player's own chance, apart from the game's.
  RandomSource whim;
  // Pages from which the restless player has already gone home.
  std::set<std::string> pages_left;
  // For measuring. The second is given the step's milliseconds.
  std::function<void()> after_launch;
  std::function<void(double)> after_step;

  ScriptedDevice& device() { return *device_; }
  bool launched() const { return world_.has_value(); }
  // Unless it runs already.
  void Launch();
  // Ends the game as a closed window does; the device and the date stay.
  void Close();
  void SetClock(DateTime now);

  // Throws a Failure at the first scene error or missing asset.
  void Step(int frames = 1);
  void Wait(float seconds) { Step(std::ceil(seconds * kStepsPerSecond - 0.001f)); }
  // Whether it came true in time.
  bool WaitUntil(float seconds, const std::function<bool(const Screen&)>& condition);
  void ThrowSceneErrors();

  void Shoot(const std::string& file);
  // With --shots: a numbered picture, named after the page.
  void ShootPage();
  // The same, unless this page has had its picture.
  void ShootNewPage();
  Value Stats() const;

 private:
  void WatchForNewPage();
  // Texts that overflow their boxes, and edges of the screen that the page leaves bare.
  void CheckLayout();
  // Words that a hint's hand hides, and pictures that stay over a tapping hand's fingertip.
  void CheckHints(const Screen& screen);
  void Report(const std::string& fault);

  std::shared_ptr<ScriptedDevice> device_;
  std::optional<World> world_;
  DateTime now_{2030, 1, 1, 12};
  long frames_ = 0;
  double logic_seconds_ = 0;

  Watcher watcher_;
  Ref<Node> page_;
  long page_since_ = 0;
  bool page_shot_ = false;
  int shots_ = 0;
  std::set<std::string> faults_;
  // Since which frame each picture has lain over the fingertip of each hand, as last looked.
  std::map<std::pair<const Node*, const Node*>, long> over_fingertip_;
};

}  // namespace sixkeys::playtest
