// Turns the window's mouse, touch, key and text events into the engine's fingers and keys.
#pragma once

#include <SDL.h>

#include <array>
#include <optional>

#include "engine/base/geometry.h"

namespace sixkeys {

// The size that the window really has, which is not always what SDL believes: it takes a request to fill the
// screen as granted, and with no window manager to grant it the window stays as it was.
Vec2 WindowSize(SDL_Window* window);

class WindowInput {
 public:
  WindowInput(SDL_Window* window, bool letter_keys)
      : window_(window), size_(WindowSize(window)), letter_keys_(letter_keys) {}

  void Handle(const SDL_Event& event);
  // The window's size when it last changed, or was asked to.
  Vec2 size() const { return size_; }
  // Runs the input method, beside the field, only while a text input has the keyboard.
  void FollowFocus();
  // Lifts the finger whose button was let go where the window could not hear it.
  void FindLostRelease();
  // Where the left button's own state is read, for tests: SDL's view of the desktop, by default.
  void ReadButtonFrom(bool (*held)()) { button_held_ = held; }

 private:
  Vec2 ToScreen(Vec2 in_window) const;
  void Refit();
  Vec2 TouchPoint(size_t finger) const;
  void TakeFingersAway();
  // The left button is held, or SDL has its release waiting.
  bool ButtonNotLetGoYet() const;
  // A held button's first news after the window moved says where the finger now falls, not how it moved.
  void FollowRelocation(Vec2 point);
  void Press(Vec2 point);
  void LiftUnheard();
  void HandleButton(const SDL_MouseButtonEvent& event);
  void HandleMotion(const SDL_MouseMotionEvent& event);
  void HandleTouch(const SDL_TouchFingerEvent& event);
  void HandleKey(const SDL_KeyboardEvent& event);

  SDL_Window* window_;
  bool (*button_held_)() = [] { return (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0; };
  Vec2 size_, last_point_;
  Vec2 last_in_window_;  // Where the mouse was last heard, in the window's units.
  // The window's size and the screen's that the fingers' points were last mapped with.
  std::pair<Vec2, Vec2> fit_;
  // The button was let go where the window could not hear it, and SDL has not heard of it since.
  bool letter_keys_, mouse_down_ = false, unheard_ = false, composing_ = false;
  bool relocated_ = false;  // The window has moved since the mouse was last heard.
  bool stale_ = false;      // The button so taken away is not let go yet, or its release not yet heard.
  std::array<std::optional<SDL_FingerID>, 2> touches_;
  std::array<Vec2, 2> touch_shares_;  // Where each touch was last heard, in shares of the window's size.
  SDL_Rect text_area_{};              // Where the input method was last told the field is.
};

}  // namespace sixkeys
