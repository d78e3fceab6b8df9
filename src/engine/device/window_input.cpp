#include "engine/device/window_input.h"

#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"

// Last, for the X headers' macros.
#include <SDL_syswm.h>

namespace sixkeys {
namespace {

std::string NameOfKey(SDL_Keycode key, bool letter_keys) {
  static const Map<SDL_Keycode, std::string> kNames = {{SDLK_SPACE, "space"},   {SDLK_LEFT, "left"},
                                                       {SDLK_RIGHT, "right"},   {SDLK_UP, "up"},
                                                       {SDLK_DOWN, "down"},     {SDLK_BACKSPACE, "backspace"},
                                                       {SDLK_RETURN, "return"}, {SDLK_KP_ENTER, "return"}};
  if (const std::string* name = kNames.Find(key)) return *name;
  return letter_keys && key >= SDLK_a && key <= SDLK_z ? std::string(1, key) : "";
}

// The bars beside the picture are no part of the screen: a finger or the button that comes down there
// presses nothing.
bool OnScreen(Vec2 point) { return Rect{{}, ScreenSize()}.Contains(point); }

// Whether SDL has a release waiting that the window heard.
bool ReleaseOnItsWay() {
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONUP) > 0;
}

}  // namespace

Vec2 WindowSize(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  XWindowAttributes attributes;
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
      XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
    return {attributes.width, attributes.height};
#endif
  int width, height;
  SDL_GetWindowSize(window, &width, &height);
  return {width, height};
}

Vec2 WindowInput::ToScreen(Vec2 in_window) const {
  const Rect box = Letterbox(size_);
  return (Vec2(in_window.x, size_.y - in_window.y) - box.min) *
         (ScreenSize().x / std::max(box.size().x, 1.f));
}

// A held finger stays where it is in the window when the window's size or the screen's turn changes, and so
// falls on another point of the screen. It goes there without dragging: a strip held under it does not jump.
void WindowInput::Refit() {
  const std::pair fit(size_, ScreenSize());
  if (std::exchange(fit_, fit) == fit) return;
  if (mouse_down_) FeedRefit(0, last_point_ = ToScreen(last_in_window_));
  for (size_t finger = 0; finger < touches_.size(); ++finger)
    if (touches_[finger]) FeedRefit(static_cast<int>(finger), TouchPoint(finger));
}

Vec2 WindowInput::TouchPoint(size_t finger) const { return ToScreen(touch_shares_[finger] * size_); }

void WindowInput::Handle(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    size_ = WindowSize(window_);
    // A window that moves may leave the pointer where it was on the desktop, or take it along, as one that
    // fills the screen can: where the pointer now is in the window is known when SDL next tells of it.
    relocated_ = relocated_ || event.window.event == SDL_WINDOWEVENT_MOVED;
  }
  // The screen may also have turned since the last event.
  Refit();
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
        TakeFingersAway();
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return HandleButton(event.button);
    case SDL_MOUSEMOTION:
      return HandleMotion(event.motion);
    case SDL_MOUSEWHEEL:
      return FeedWheel(ToScreen({event.wheel.mouseX, event.wheel.mouseY}),
                       {event.wheel.preciseX, event.wheel.preciseY});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return HandleTouch(event.tfinger);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return HandleKey(event.key);
    case SDL_TEXTINPUT:
      composing_ = false;
      return FeedText(event.text.text);
    case SDL_TEXTEDITING:
      composing_ = event.edit.text[0] != 0;
      return FeedComposition(event.edit.text);
  }
}

void WindowInput::Press(Vec2 point) {
  relocated_ = false;
  mouse_down_ = OnScreen(point);
  if (mouse_down_) FeedPress(0, last_point_ = point);
}

// A window sent away takes away every finger held on it, as a phone cancels its touches when the app goes:
// they lift where they were last seen, with no tap, and what they carried is let go there. A touch so taken
// away is forgotten: whether its release comes while the window is away, once it is back or never, it neither
// taps nor drags, and the next touch is the first finger again.
void WindowInput::TakeFingersAway() {
  LiftUnheard();
  for (size_t finger = 0; finger < touches_.size(); ++finger)
    if (std::exchange(touches_[finger], std::nullopt))
      FeedCancel(static_cast<int>(finger), TouchPoint(finger));
}

// A button let go while the window is away is never heard. The finger is taken away where it was last seen,
// with no tap, as a phone cancels a touch, so that the pointer that comes back drags nothing; and SDL, which
// still holds the button down, takes the next press for none, so that press is read from the pointer itself.
// A button still held meanwhile, or let go just now with its release still on its way, is the one taken away:
// neither its moves nor its release are a new press.
void WindowInput::LiftUnheard() {
  if (!std::exchange(mouse_down_, false)) return;
  FeedCancel(0, last_point_);
  unheard_ = true;
  stale_ = ButtonNotLetGoYet();
}

bool WindowInput::ButtonNotLetGoYet() const { return button_held_() || ReleaseOnItsWay(); }

// While the window has the keyboard, SDL holds the mouse for a pressed button, so its release is heard
// wherever it comes. A window that loses the keyboard meanwhile lets go of the mouse, and a button let go
// outside it then goes to another window: the finger would stay down, and drag on once the pointer came back.
// The button's own state tells of it; a release already on its way is heard as usual.
// The same goes for the button taken away with the window, let go where the window did not hear it.
void WindowInput::FindLostRelease() {
  stale_ = stale_ && ButtonNotLetGoYet();
  if (!mouse_down_ || SDL_GetWindowFlags(window_) & SDL_WINDOW_MOUSE_CAPTURE || button_held_()) return;
  if (!ReleaseOnItsWay()) LiftUnheard();
}

void WindowInput::FollowRelocation(Vec2 point) {
  if (std::exchange(relocated_, false) && mouse_down_) FeedRefit(0, last_point_ = point);
}

void WindowInput::HandleButton(const SDL_MouseButtonEvent& event) {
  if (event.button != SDL_BUTTON_LEFT) return;
  const Vec2 point = ToScreen(last_in_window_ = {event.x, event.y});
  FollowRelocation(point);
  // A release with the press that SDL did not pass on, and no move between: a tap. That of the button taken
  // away with the window is none.
  const bool unheard = std::exchange(unheard_, false), stale = std::exchange(stale_, false);
  if (unheard && !mouse_down_ && event.state == SDL_RELEASED && !stale) Press(point);
  if (std::exchange(mouse_down_, false)) FeedRelease(0, point);
  if (event.state == SDL_PRESSED) Press(point);
}

void WindowInput::HandleMotion(const SDL_MouseMotionEvent& event) {
  const Vec2 point = ToScreen(last_in_window_ = {event.x, event.y});
  FollowRelocation(point);
  if (mouse_down_) return FeedMove(0, last_point_ = point);
  // SDL tells of a move as the window goes, with the button still down: that is no new press.
  const bool away = SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED);
  if (unheard_ && !stale_ && !away && button_held_()) Press(point);
}

void WindowInput::HandleTouch(const SDL_TouchFingerEvent& event) {
  if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
  const bool is_new = event.type == SDL_FINGERDOWN;
  const auto touch = std::ranges::find(touches_, is_new ? std::nullopt : std::optional(event.fingerId));
  const Vec2 point = ToScreen(Vec2(event.x, event.y) * size_);
  if (touch == touches_.end() || (is_new && !OnScreen(point))) return;
  const auto feed = is_new ? FeedPress : event.type == SDL_FINGERUP ? FeedRelease : FeedMove;
  feed(touch - touches_.begin(), point);
  *touch = event.type == SDL_FINGERUP ? std::nullopt : std::optional(event.fingerId);
  touch_shares_[touch - touches_.begin()] = {event.x, event.y};
}

void WindowInput::HandleKey(const SDL_KeyboardEvent& event) {
  const std::string name = NameOfKey(event.keysym.sym, letter_keys_);
  const bool down = event.state == SDL_PRESSED;
  if (name.empty() || (down && composing_) || (event.repeat && name != "backspace")) return;
  FeedKey(name, down);
}

void WindowInput::FollowFocus() {
  const Ref<TextInput> field = TextInput::Focused();
  if (static_cast<bool>(field) != SDL_IsTextInputActive()) {
    composing_ = false;
    if (!field) return SDL_StopTextInput();
    SDL_StartTextInput();
    text_area_ = {};
  }
  if (!field) return;
  // The box stays beside the field when the window is resized or the field moves.
  const Rect box = Letterbox(size_), on_screen = ScreenRectOf(field->node());
  const float scale = box.size().x / ScreenSize().x;
  const Vec2 corner = box.min + Vec2(on_screen.min.x, on_screen.max.y) * scale,
             extent = on_screen.size() * scale;
  const SDL_Rect area{int(corner.x), int(size_.y - corner.y), int(extent.x), int(extent.y)};
  if (!SDL_RectEquals(&area, &text_area_)) SDL_SetTextInputRect(&(text_area_ = area));
}

}  // namespace sixkeys
