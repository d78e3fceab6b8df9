#include "engine/render/renderer.h"

#include <chrono>

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/assets/template.h"
#include "engine/render/capture.h"
#include "engine/render/gl_backend.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace sixkeys {
namespace {

// The window's while there is one; otherwise made by the first capture, and left to the end of the process,
// when the driver may already be gone.
GlBackend* backend = nullptr;
long frames_drawn = 0;

void MakeWindowlessContext() {
  static EGLDisplay display =
      eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  static EGLContext context = EGL_NO_CONTEXT;
  constexpr EGLint kVersion[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  if (!context && eglInitialize(display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API))
    context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kVersion);
  if (!context || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
    Fail("cannot draw without a window: Mesa's EGL with OpenGL ES 3 is needed");
}

// The cache holds eleven windowfuls, as fine as the window shows them: a dozen kept more than the bench
// allows, and ten made pages show a frame later.
void FitCacheTo(Vec2 pixels) {
  constexpr float kWindowfuls = 11, kLeastBytes = 32 << 20;
  PictureCache::Get().window_detail = pixels.y / ScreenSize().y;
  PictureCache::Get().budget = std::max(kLeastBytes, kWindowfuls * pixels.x * pixels.y * 4);
}

void BuildFrame(Vec2 size, DrawList& list, bool for_capture) {
  PictureCache::Get().waits_for_detail = for_capture;
  BuildDrawList(size, list);
  PictureCache::Get().Trim(PictureCache::Get().budget);
}

}  // namespace

Rect Letterbox(Vec2 drawable_size) {
  const Vec2 screen = ScreenSize();
  const Vec2 size = Rounded(screen * std::min(drawable_size.x / screen.x, drawable_size.y / screen.y));
  const Vec2 origin = Rounded((drawable_size - size) / 2);
  return {origin, origin + size};
}

struct Renderer::State {
  // While a large picture is on its way, or the textures of a new page are being made, the last frame stays
  // up and the game goes on. But not for ever: a fast scroll could always have one on its way.
  bool HoldsBackNextFrame() {
    constexpr int kMostFramesHeldBack = 6;
    // Before the first frame there is nothing to keep up.
    textures_left = drawn_any && !MakeTextures();
    const bool waiting = textures_left || std::ranges::any_of(next.pictures, [](const auto& picture) {
                           return PictureCache::IsSlowInComing(*picture);
                         });
    frames_held_back = waiting && frames_held_back < kMostFramesHeldBack ? frames_held_back + 1 : 0;
    return frames_held_back > 0;
  }

  // Makes the textures that the next frame lacks, at least one and then for a few milliseconds. False if some
  // are left for the frames after.
  bool MakeTextures() {
    constexpr std::chrono::milliseconds kMostPerFrame(4);
    const auto start = std::chrono::steady_clock::now();
    gl.FreeDroppedTextures();
    for (const auto& picture : next.pictures) {
      if (picture->glyph_sheet || gl.HasTexture(*picture) || PictureCache::IsSlowInComing(*picture)) continue;
      if (std::chrono::steady_clock::now() - start >= kMostPerFrame) return false;
      gl.Upload(*picture);
    }
    return true;
  }

  // A frame that is not drawn gives pictures decoded ahead their textures, at least one and then for a few
  // milliseconds, so that a page's first frame finds most of them made.
  void UseIdleFrame() {
    constexpr std::chrono::milliseconds kMostPerFrame(3);
    const auto start = std::chrono::steady_clock::now();
    gl.FreeDroppedTextures();
    for (PictureSource* decoded; (decoded = PictureCache::Get().AnyDecoded());) {
      gl.Upload(*decoded);
      if (std::chrono::steady_clock::now() - start >= kMostPerFrame) return;
    }
  }

  GlBackend gl;
  GlBackend* previous = nullptr;
  DrawList shown, next;
  Vec2 drawable_size, origin;
  int frames_held_back = 0;
  bool drawn_any = false, textures_left = false;
};

Renderer::Renderer(Vec2 drawable_size) : state_(std::make_unique<State>()) {
  FitCacheTo(Letterbox(drawable_size).size());
  state_->previous = std::exchange(backend, &state_->gl);
  PictureCache::Get().looks_ahead = true;
  PlanTemplatesAhead(true);
}

Renderer::~Renderer() {
  backend = state_->previous;
  PictureCache::Get().looks_ahead = false;
  PictureCache::Get().window_detail = 1;
  PlanTemplatesAhead(false);
}

bool Renderer::DrawFrame(Vec2 drawable_size, Vec2 shake) {
  State& state = *state_;
  // Textures and shaders made or freed by the frames before leave memory free in the allocator.
  if (state.gl.TakeTurnover()) PictureCache::Get().ReturnFreeMemory();
  const Rect area = Letterbox(drawable_size);
  if (area.empty()) return false;
  const Vec2 origin = area.min + Rounded(shake * (area.size().y / ScreenSize().y));
  FitCacheTo(area.size());
  BuildFrame(area.size(), state.next, false);
  if (state.HoldsBackNextFrame() ||
      (drawable_size == state.drawable_size && origin == state.origin && state.next == state.shown)) {
    if (!state.textures_left) state.UseIdleFrame();
    return false;
  }
  std::swap(state.shown, state.next);
  state.drawable_size = drawable_size;
  state.origin = origin;
  state.gl.Draw(state.shown, origin);
  state.drawn_any = true;
  ++frames_drawn;
  return true;
}

bool Renderer::waiting() const { return state_->frames_held_back > 0; }

void Renderer::Invalidate() { state_->drawable_size = {}; }

RenderStats CurrentRenderStats() { return {frames_drawn, backend ? backend->TextureBytes() : 0}; }

Bitmap CaptureScreen(Rect screen_rect) {
  const Vec2 corner = Rounded(screen_rect.min);
  const Rect area = Rect{corner, corner + Rounded(screen_rect.size())}.Clipped({{}, ScreenSize()});
  if (area.empty()) return {};
  if (!backend) {
    MakeWindowlessContext();
    backend = new GlBackend;
  }
  // As fine as the window shows the screen, as a phone's screenshot has the phone's pixels: the pictures then
  // have the detail they need already, and nothing is decoded again.
  const Vec2 pixels = Rounded(ScreenSize() * PictureCache::Get().window_detail);
  const Vec2 scale{pixels.x / ScreenSize().x, pixels.y / ScreenSize().y};
  // Every pixel that the rectangle touches.
  const Rect read{{std::floor(area.min.x * scale.x), std::floor(area.min.y * scale.y)},
                  {std::ceil(area.max.x * scale.x), std::ceil(area.max.y * scale.y)}};
  RebuildAllLayout();
  DrawList list;
  BuildFrame(pixels, list, true);
  ++frames_drawn;
  return backend->Read(list, read);
}

}  // namespace sixkeys
