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
  bool letter_keys = false;      // A phone has none.
  std::optional<Color> ground;   // What the window shows until its first frame, rather than black.
  Color margin = Color::Hex(0);  // Beside the screen, where the window is of another shape.
};

// The window's size for a screen of this shape, on a desktop with this much room: as large as the room
// comfortably holds, and no larger than the screen.
Vec2 FittedWindowSize(Vec2 screen, Vec2 desktop);

// When the window takes the shape of a turned screen, and what size: a plain window at once, and one that
// fills the display or is maximised only once it is a plain window again. A window of the fitted size is
// fitted to the new shape; one the player sized keeps the scale it shows the screen at, as near as the
// desktop allows, and turned back untouched, it has the size it had before.
class ScreenTurns {
 public:
  explicit ScreenTurns(Vec2 screen) : shape_(screen) {}
  // Whether the window must take this screen's shape now.
  bool Due(Vec2 screen, bool plain_window) const { return plain_window && !(screen == shape_); }
  // The size it takes now, from the size it has, the desktop's room and its own frame's.
  Vec2 Turn(Vec2 screen, Vec2 window, Vec2 desktop, Vec2 frame);

 private:
  // The shape it had before, its size then, and the size it was given on leaving it.
  struct Left {
    Vec2 shape, size, turned_to;
  };
  Vec2 shape_;
  std::optional<Left> left_;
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
