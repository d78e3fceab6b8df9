#include "engine/device/window.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <deque>
#include <thread>

#include "engine/audio/audio_output.h"
#include "engine/device/files.h"
#include "engine/device/window_input.h"
#include "engine/input/pointer.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas.h"

namespace sixkeys {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::chrono::nanoseconds kStep(1'000'000'000 / kStepsPerSecond);
constexpr int kMostStepsAtOnce = 4;
// A page that has shown nothing new for two seconds is drawn every other step, until anything changes.
constexpr int kStillFramesBeforeSlowing = 2 * kStepsPerSecond;
constexpr int kShakeFrames = 12;

[[noreturn]] void FailVideo(std::string_view what) {
  throw std::runtime_error(fmt::format("{} ({}).", what, SDL_GetError()));
}

struct Video {
  Video() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Left to itself, SDL falls back on a driver that shows nothing.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailVideo("There is no display to open a window on");
  }
  ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// The room that the display leaves for windows, in the window's units.
Vec2 Desktop(int display) {
  SDL_Rect desktop{0, 0, 1280, 720};
  SDL_GetDisplayUsableBounds(display, &desktop);
  return {desktop.w, desktop.h};
}

SDL_Window* OpenWindow(const std::string& title) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  const Vec2 size = Rounded(FittedWindowSize(ScreenSize(), Desktop(0)));
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) FailVideo("Cannot open a window with OpenGL ES 3");
  SDL_SetWindowMinimumSize(window, 160, 160);
  return window;
}

// Left free to be made current on the renderer's thread.
SDL_GLContext OpenContext(SDL_Window* window) {
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) FailVideo("The graphics driver offers no OpenGL ES 3");
  SDL_GL_SetSwapInterval(1);
  SDL_GL_MakeCurrent(window, nullptr);
  return context;
}

void SetIcon(SDL_Window* window, const Bitmap& icon) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.pixels.data()), icon.width, icon.height,
                                         32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

struct DesktopWindow::State {
  State(const DesktopDevice& device, const WindowOptions& options)
      : device(device),
        ground(options.ground),
        margin(options.margin),
        window(OpenWindow(options.title), SDL_DestroyWindow),
        input(window.get(), options.letter_keys) {
    if (options.icon) SetIcon(window.get(), *options.icon.Read());
  }

  bool Has(Uint32 flags) const { return SDL_GetWindowFlags(window.get()) & flags; }

  void Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) closed = true;
    if (event.type == SDL_WINDOWEVENT) renderer.Invalidate();
    if (event.type == SDL_WINDOWEVENT &&
        std::exchange(paused, Has(SDL_WINDOW_MINIMIZED)) != Has(SDL_WINDOW_MINIMIZED))
      Hold();
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
      ToggleFullScreen();
    input.Handle(event);
  }

  // A window maximised before it filled the screen comes back maximised, not in the size it had before that:
  // some window managers drop the maximised state while a window fills the screen.
  void ToggleFullScreen() {
    if (!Has(SDL_WINDOW_FULLSCREEN)) {
      maximised_before_full_screen = Has(SDL_WINDOW_MAXIMIZED);
      SDL_SetWindowFullscreen(window.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
      return;
    }
    SDL_SetWindowFullscreen(window.get(), 0);
    if (maximised_before_full_screen) SDL_MaximizeWindow(window.get());
  }

  // A minimised window holds the game, as a phone holds an app sent away: no step runs and nothing is heard.
  // It goes on from where it was, with the time away left out.
  void Hold() {
    for (const Ref<Node>& root : SceneRoots())
      Guarded(nullptr, [&] { root->Send("OnApplicationPause", paused); });
    HoldSound(paused);
    next_step = SteadyClock::now();
  }

  void HandleEvents() {
    FollowFramesShown();
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
    input.FindLostRelease();
  }

  // Time that cannot be caught up is dropped, and the game slows down instead.
  void RunDueSteps() {
    if (paused) return;
    const auto now = SteadyClock::now();
    next_step = std::max(next_step, now - (kMostStepsAtOnce - 1) * kStep);
    for (; next_step <= now; next_step += kStep) World::Current().Step();
    TakeErrors();  // They have been logged, and nobody here asks for them.
  }

  // The window turns with the screen, as a phone would be turned; one that fills the screen or is maximised
  // turns once it no longer does, so that it does not come back in the shape of the screen before.
  void FollowScreen() {
    if (!turns.Due(ScreenSize(), !Has(SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) return;
    const int display = SDL_GetWindowDisplayIndex(window.get());
    int width, height, top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowSize(window.get(), &width, &height);
    SDL_GetWindowBordersSize(window.get(), &top, &left, &bottom, &right);
    const Vec2 size =
        turns.Turn(ScreenSize(), {width, height}, Desktop(display), {left + right, top + bottom});
    SDL_SetWindowSize(window.get(), size.x, size.y);
    SDL_SetWindowPosition(window.get(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  }

  Vec2 Shake() {
    if (std::exchange(vibrations, device.vibrations()) != device.vibrations())
      shake_ends = Time().frame + kShakeFrames;
    const long left = std::max(shake_ends - Time().frame, 0L);
    return {left / 2 % 2 ? left : -left, 0};
  }

  // In pixels, which may be finer than the window's units; of the window's real size, not SDL's belief.
  Vec2 DrawableSize() const {
    int width, height, window_width, window_height;
    SDL_GL_GetDrawableSize(window.get(), &width, &height);
    SDL_GetWindowSize(window.get(), &window_width, &window_height);
    return input.size() *
           Vec2(float(width) / std::max(window_width, 1), float(height) / std::max(window_height, 1));
  }

  void Draw() {
    if (!Has(SDL_WINDOW_MINIMIZED) && renderer.DrawFrame(DrawableSize(), Shake()))
      on_the_way.push_back({renderer.frames_sent(), Time().game_time});
    else if (renderer.still() && on_the_way.empty())
      shown_at = Time().game_time;
    still_frames = renderer.still() ? still_frames + 1 : 0;
  }

  // Tells the input what the player sees, which a page slow to come up leaves behind the game for a while:
  // a press is made over that.
  void FollowFramesShown() {
    for (; !on_the_way.empty() && on_the_way.front().serial <= renderer.frame_shown(); on_the_way.pop_front())
      shown_at = on_the_way.front().game_time;
    ScreenShows(shown_at);
  }

  // When the next step is due, or on a still page the one after it: input wakes it at once. A minimised
  // window waits for its events.
  SteadyClock::time_point Wake() const {
    constexpr int kPausedWaitMs = 250;
    if (paused) {
      SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
      return SteadyClock::now();
    }
    if (still_frames < kStillFramesBeforeSlowing) return next_step;
    const auto later = next_step + kStep;
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(later - SteadyClock::now());
    return wait.count() > 0 && SDL_WaitEventTimeout(nullptr, static_cast<int>(wait.count())) ? next_step
                                                                                             : later;
  }

  RenderSurface Surface() {
    return {[this](bool current) { SDL_GL_MakeCurrent(window.get(), current ? context.get() : nullptr); },
            [this] { SDL_GL_SwapWindow(window.get()); }, ground, margin};
  }

  const DesktopDevice& device;
  std::optional<Color> ground;
  Color margin;
  Video video;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
  WindowInput input;
  std::unique_ptr<void, void (*)(SDL_GLContext)> context{OpenContext(window.get()), SDL_GL_DeleteContext};
  Renderer renderer{DrawableSize(), Surface()};
  SteadyClock::time_point next_step = SteadyClock::now();
  ScreenTurns turns{ScreenSize()};
  struct SentFrame {
    long serial;
    double game_time;  // At which it was built.
  };
  std::deque<SentFrame> on_the_way;
  double shown_at = 0;
  int vibrations = 0, still_frames = 0;
  long shake_ends = 0;
  bool closed = false, paused = false, maximised_before_full_screen = false;
};

Vec2 FittedWindowSize(Vec2 screen, Vec2 desktop) {
  return screen * std::min({0.9f * desktop.x / screen.x, 0.9f * desktop.y / screen.y, 1.f});
}

Vec2 ScreenTurns::Turn(Vec2 screen, Vec2 window, Vec2 desktop, Vec2 frame) {
  const Vec2 room = desktop - frame;
  const float scale =
      std::min({window.x / shape_.x, window.y / shape_.y, room.x / screen.x, room.y / screen.y});
  Vec2 size = Rounded(screen * scale);
  if (left_ && left_->shape == screen && window == left_->turned_to)
    size = left_->size;
  else if (window == Rounded(FittedWindowSize(shape_, desktop)))
    size = Rounded(FittedWindowSize(screen, desktop));
  left_ = Left{shape_, window, size};
  shape_ = screen;
  return size;
}

DesktopWindow::DesktopWindow(const DesktopDevice& device, const WindowOptions& options)
    : state_(std::make_unique<State>(device, options)) {
  SetWritingInBackground(true);
}

DesktopWindow::~DesktopWindow() { SetWritingInBackground(false); }

bool DesktopWindow::RunFrame() {
  std::this_thread::sleep_until(state_->Wake());
  state_->HandleEvents();
  state_->RunDueSteps();
  state_->input.FollowFocus();
  state_->FollowScreen();
  state_->Draw();
  return !state_->closed && !state_->device.quitting();
}

void TellWhyItCannotStart(const std::string& reason) {
  if (isatty(STDERR_FILENO)) return;
  // The box waits for its button alone, and a request to end the game must still end it.
  for (const int ending : {SIGTERM, SIGINT, SIGHUP}) std::signal(ending, SIG_DFL);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "六把钥匙", reason.c_str(), nullptr);
}

bool DesktopWindow::holding() const { return state_->paused; }

bool DesktopWindow::ShowWithoutStepping() {
  state_->HandleEvents();
  state_->FollowScreen();
  state_->Draw();
  return !state_->renderer.waiting();
}

}  // namespace sixkeys
