// Turns the window's mouse, touch, key and text events into the engine's fingers and keys.
#pragma once

#include <SDL.h>

#include <array>
#include <optional>

#include "engine/base/geometry.h"

namespace sixkeys {

Vec2 WindowSize(SDL_Window* window);

class WindowInput {
 public:
  WindowInput(SDL_Window* window, bool letter_keys) : window_(window), letter_keys_(letter_keys) {}

  void Handle(const SDL_Event& event);
  // Runs the input method, beside the field, only while a text input has the keyboard.
  void FollowFocus();

 private:
  Vec2 ToScreen(Vec2 in_window) const;
  void HandleButton(const SDL_MouseButtonEvent& event);
  void HandleTouch(const SDL_TouchFingerEvent& event);
  void HandleKey(const SDL_KeyboardEvent& event);

  SDL_Window* window_;
  bool letter_keys_, mouse_down_ = false, composing_ = false;
  std::array<std::optional<SDL_FingerID>, 2> touches_;
};

}  // namespace sixkeys
