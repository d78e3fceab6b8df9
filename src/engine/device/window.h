// The desktop window: it feeds the current world with input, steps it 60 times a second and shows it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/device/desktop_device.h"

namespace sixkeys {

struct WindowOptions {
  std::string title;
  Picture icon;
  bool letter_keys = false;     // A phone has none.
  std::optional<Color> ground;  // What the window shows until its first frame, rather than black.
};

// When the window takes the shape of a turned screen: a plain window at once, and one that fills the display
// or is maximised only once it is a plain window again.
class ScreenTurns {
 public:
  explicit ScreenTurns(Vec2 screen) : fitted_(screen) {}
  // Whether the window must take this screen's shape now.
  bool Due(Vec2 screen, bool plain_window);

 private:
  Vec2 fitted_;
};

class DesktopWindow {
 public:
  // Throws std::runtime_error when there is no display, or no OpenGL ES 3.
  DesktopWindow(const DesktopDevice& device, const WindowOptions& options);
  ~DesktopWindow();

  // Sleeps until a step is due, runs those that are, and draws if anything changed. A page that has shown
  // nothing new for two seconds is drawn every other step, and input wakes it at once. While the window is
  // minimised, no step runs and no sound is heard. False once the window has been closed or the game has
  // quit.
  bool RunFrame();
  // Whether it is minimised, and so holds the game.
  bool holding() const;
  // For a caller that steps the world itself. False while the frame waits for its pictures, or is yet to
  // show.
  bool ShowWithoutStepping();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Started from the desktop's menu, the game has no console to be read: this says why it stops in a window of
// its own, when there is a display to show one on and the console is not a terminal.
void TellWhyItCannotStart(const std::string& reason);

}  // namespace sixkeys
