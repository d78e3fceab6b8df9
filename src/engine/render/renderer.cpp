#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <iterator>
#include <mutex>
#include <thread>

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/assets/template.h"
#include "engine/render/capture.h"
#include "engine/render/font.h"
#include "engine/render/gl_backend.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace sixkeys {
namespace {

std::atomic<long> frames_drawn = 0;
std::atomic<int> captures_being_read = 0;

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

// The cache holds twelve windowfuls, as fine as the window shows them, less what the glyph sheets take: with
// eleven, pages showed a frame later. A window finer than the screen's pictures shows them no finer than
// their files, and so holds no more of them: a tall monitor's window had the cache grow to twice the
// pictures' need.
void FitCacheTo(Vec2 pixels) {
  constexpr float kWindowfuls = 12, kLeastBytes = 32 << 20;
  const float detail = pixels.y / ScreenSize().y;
  const Vec2 pictures = pixels / std::max(detail, 1.f);
  PictureCache::Get().window_detail = detail;
  PictureCache::Get().budget = std::max(kLeastBytes, kWindowfuls * pictures.x * pictures.y * 4);
}

// The glyph sheets' textures come out of the pictures' budget, which so holds whatever text has been shown. A
// window's frame leaves out the glyphs that are still on the disk, and is held back until it has them.
void BuildFrame(Vec2 size, DrawList& list, bool for_capture) {
  PictureCache& cache = PictureCache::Get();
  cache.waits_for_detail = for_capture;
  WaitForGlyphs(for_capture);
  BuildDrawList(size, list);
  WaitForGlyphs(true);
  cache.Trim(cache.budget - std::min(cache.budget, GlyphSheetBytes()));
}

// Which pictures have textures, and of which edit. It is kept on the main thread, beside the pictures, and
// hands their pixels over in changes for the textures, which may be made on another thread.
class TextureBook {
 public:
  TextureBook() { ForgetGlyphSheets(); }
  TextureBook(const TextureBook&) = delete;
  ~TextureBook() {
    for (const auto& [key, entry] : entries_)
      if (const auto source = entry.source.lock()) source->uploaded = false;
    ForgetGlyphSheets();
  }

  // Whether it has a texture, and one of its latest pixels.
  bool Has(const PictureSource& source) const {
    const auto found = entries_.find(&source);
    return found != entries_.end() && found->second.revision == source.revision && source.uploaded;
  }

  // Unless it has, hands over its pixels, or a glyph sheet's new patches.
  void Give(PictureSource& source, TextureChanges& changes) {
    if (Has(source)) return;
    Entry& entry = entries_[&source];
    TextureChange& change = changes.emplace_back(TextureChange{.picture = &source});
    if (source.glyph_sheet) {
      change.sheet_size = source.size;
      change.patches = std::exchange(source.patches, {});
      entry.bytes = static_cast<size_t>(source.size.x * source.size.y);
    } else {
      HandedPixels pixels = PictureCache::Get().Hand(source);
      change.levels = std::move(pixels.levels);
      change.decoding = entry.unread = std::move(pixels.decoding);
      entry.bytes = source.cached_bytes;
    }
    entry.source = source.weak_from_this();
    entry.revision = source.revision;
    source.uploaded = true;
  }

  void GiveAll(const DrawList& list, TextureChanges& changes) {
    FreeDropped(changes);
    for (const auto& picture : list.pictures) Give(*picture, changes);
  }

  // Frees the textures of pictures that are gone, or that the cache has dropped.
  void FreeDropped(TextureChanges& changes) {
    ReportUnreadable();
    std::erase_if(entries_, [&](const auto& entry) {
      const auto source = entry.second.source.lock();
      if (source && source->uploaded) return false;
      changes.push_back({.picture = entry.first, .freed = true});
      return true;
    });
  }

  // Files handed over while being decoded, which turned out unreadable.
  void ReportUnreadable() {
    for (auto& [key, entry] : entries_) {
      if (!entry.unread || !DecodingDone(*entry.unread)) continue;
      if (const auto source = entry.source.lock(); source && DecodingFailed(*entry.unread))
        ReportError(fmt::format("cannot read the picture {}", source->file));
      entry.unread.reset();
    }
  }

  size_t bytes() const {
    size_t bytes = 0;
    for (const auto& [key, entry] : entries_) bytes += entry.bytes;
    return bytes;
  }

 private:
  struct Entry {
    std::weak_ptr<PictureSource> source;
    std::shared_ptr<Decoding> unread;  // Until it is known to have been read.
    long revision = 0;
    size_t bytes = 0;
  };
  std::unordered_map<const PictureSource*, Entry> entries_;
};

// Where the context is current: the window's drawing thread, or, without a window, the caller's.
class Drawer {
 public:
  virtual ~Drawer() = default;
  // Makes the changes, draws the list aside and reads a rectangle of it.
  virtual std::future<Bitmap> Read(TextureChanges& changes, DrawList list, Rect area) = 0;
};

class DrawerHere final : public Drawer {
 public:
  std::future<Bitmap> Read(TextureChanges& changes, DrawList list, Rect area) override {
    std::promise<Bitmap> read;
    gl_.Apply(changes);
    read.set_value(gl_.Read(list, area));
    return read.get_future();
  }

 private:
  GlBackend gl_;
};

// The window's, while there is one; otherwise made by the first capture, and left to the end of the process,
// when the driver may already be gone.
TextureBook* book = nullptr;
Drawer* drawer = nullptr;

// Draws the window's frames on a thread that holds the context, so that the game goes on while the driver
// works. Frames that come faster than it draws are left out, but never the changes to textures.
class DrawingThread final : public Drawer {
 public:
  explicit DrawingThread(const RenderSurface& surface) : margin_(surface.margin) {
    std::promise<void> started;
    std::future<void> ready = started.get_future();
    thread_ =
        std::jthread([this, surface, started = std::move(started)](const std::stop_token& stop) mutable {
          surface.make_current(true);
          try {
            gl_.emplace();
            started.set_value();
            if (surface.ground) {
              gl_->Fill(*surface.ground);
              surface.present();
            }
            Work(stop, surface);
          } catch (...) {
            Fail(std::current_exception(), started);
          }
          gl_.reset();
          surface.make_current(false);
        });
    ready.get();
  }

  ~DrawingThread() override {
    thread_.request_stop();
    thread_.join();
  }

  // Makes the changes, and then draws the list, if one is given, with its lower left corner at `origin` of a
  // drawable of that size.
  void Send(TextureChanges& changes, const DrawList* list, Vec2 origin, Vec2 drawable_size) {
    const std::lock_guard lock(mutex_);
    if (failure_) std::rethrow_exception(failure_);
    if (changes.empty() && !list) return;
    std::ranges::move(changes, std::back_inserter(changes_));
    changes.clear();
    if (list) {
      list_ = *list;
      origin_ = origin;
      drawable_size_ = drawable_size;
      ++sent_;
    }
    work_.notify_one();
  }

  std::future<Bitmap> Read(TextureChanges& changes, DrawList list, Rect area) override {
    const std::lock_guard lock(mutex_);
    if (failure_) std::rethrow_exception(failure_);
    std::ranges::move(changes, std::back_inserter(changes_));
    changes.clear();
    ReadJob& read = reads_.emplace_back(std::move(list), area);
    ++captures_being_read;
    work_.notify_one();
    return read.bitmap.get_future();
  }

  // Whether every list sent has been drawn.
  bool caught_up() const { return shown_ == sent_; }
  long sent() const { return sent_; }
  long shown() const { return shown_; }
  bool TakeTurnover() { return turnover_.exchange(false); }

 private:
  struct ReadJob {
    DrawList list;
    Rect area;
    std::promise<Bitmap> bitmap;
  };

  void Work(const std::stop_token& stop, const RenderSurface& surface) {
    TextureChanges changes;
    DrawList list;
    std::unique_lock lock(mutex_);
    while (
        work_.wait(lock, stop, [this] { return !changes_.empty() || shown_ != sent_ || !reads_.empty(); })) {
      std::swap(changes, changes_);
      const long serial = sent_;
      const bool draws = shown_ != serial;
      if (draws) std::swap(list, list_);
      const Vec2 origin = origin_, drawable_size = drawable_size_;
      std::swap(reading_, reads_);
      lock.unlock();
      gl_->Apply(changes);
      for (; !reading_.empty(); reading_.pop_front()) {
        try {
          reading_.front().bitmap.set_value(gl_->Read(reading_.front().list, reading_.front().area));
        } catch (...) {
          reading_.front().bitmap.set_exception(std::current_exception());
        }
        --captures_being_read;
      }
      if (draws) {
        gl_->Draw(list, origin);
        gl_->Fill(margin_, Margins(drawable_size, {origin, origin + list.size}));
        surface.present();
        ++frames_drawn;
        shown_ = serial;
      }
      if (gl_->TakeTurnover()) turnover_ = true;
      lock.lock();
    }
  }

  // Reported to whoever waits, and to every caller after: the captures under way too, so that none is
  // counted as being read for ever.
  void Fail(std::exception_ptr error, std::promise<void>& started) {
    try {
      started.set_exception(error);
    } catch (const std::future_error&) {
      const std::lock_guard lock(mutex_);
      failure_ = error;
      for (std::deque<ReadJob>* reads : {&reading_, &reads_})
        for (ReadJob& read : std::exchange(*reads, {})) {
          read.bitmap.set_exception(error);
          --captures_being_read;
        }
    }
  }

  std::optional<GlBackend> gl_;
  std::mutex mutex_;
  std::condition_variable_any work_;
  TextureChanges changes_;
  const Color margin_;
  DrawList list_;
  Vec2 origin_, drawable_size_;
  std::deque<ReadJob> reads_;
  std::deque<ReadJob> reading_;  // Taken from reads_ by the drawing thread, and only there.
  std::atomic<long> sent_ = 0, shown_ = 0;
  std::atomic<bool> turnover_ = false;
  std::exception_ptr failure_;
  std::jthread thread_;
};

}  // namespace

Rect Letterbox(Vec2 drawable_size) {
  const Vec2 screen = ScreenSize();
  const Vec2 size = Rounded(screen * std::min(drawable_size.x / screen.x, drawable_size.y / screen.y));
  const Vec2 origin = Rounded((drawable_size - size) / 2);
  return {origin, origin + size};
}

std::vector<Rect> Margins(Vec2 drawable_size, Rect picture) {
  const Rect whole{{}, drawable_size};
  const Rect middle = picture.Clipped(whole);
  if (middle.empty()) return {whole};
  // The columns beside the picture, and between them what lies below and above it.
  const std::array parts{Rect{whole.min, {middle.min.x, whole.max.y}},
                         Rect{{middle.max.x, whole.min.y}, whole.max},
                         Rect{{middle.min.x, whole.min.y}, {middle.max.x, middle.min.y}},
                         Rect{{middle.min.x, middle.max.y}, {middle.max.x, whole.max.y}}};
  std::vector<Rect> margins;
  std::ranges::copy_if(parts, std::back_inserter(margins), [](const Rect& part) { return !part.empty(); });
  return margins;
}

struct Renderer::State {
  explicit State(const RenderSurface& surface) : thread(surface) {}

  // While a large picture is on its way, or the pixels of a new page are being handed over, the last frame
  // stays up and the game goes on. But not for ever: a fast scroll could always have one on its way.
  // Text is never shown with glyphs left out.
  bool HoldsBackNextFrame() {
    constexpr int kMostFramesHeldBack = 6;
    // Before the first frame there is nothing to keep up.
    textures_left = drawn_any && !HandOverPixels();
    // A frame with nothing on it comes between one scene's pages and the next, which would flash black.
    const bool bare = drawn_any && next.batches.empty() && !shown.batches.empty();
    const bool waiting = bare || textures_left || std::ranges::any_of(next.pictures, [](const auto& picture) {
                           return PictureCache::IsSlowInComing(*picture);
                         });
    frames_held_back = waiting && frames_held_back < kMostFramesHeldBack ? frames_held_back + 1 : 0;
    waits_for_glyphs = GlyphsLeftOut();
    return frames_held_back > 0 || waits_for_glyphs;
  }

  // Hands over the pixels that the next frame lacks, at least one picture's and then for a few milliseconds.
  // False if some are left for the frames after.
  bool HandOverPixels() {
    constexpr std::chrono::milliseconds kMostPerFrame(4);
    const auto start = std::chrono::steady_clock::now();
    textures.FreeDropped(changes);
    for (const auto& picture : next.pictures) {
      if (textures.Has(*picture) || PictureCache::IsSlowInComing(*picture)) continue;
      if (std::chrono::steady_clock::now() - start >= kMostPerFrame) return false;
      textures.Give(*picture, changes);
    }
    return true;
  }

  // A frame that is not drawn hands over pictures decoded ahead, at least one and then for a few
  // milliseconds, so that a page's first frame finds most of them made.
  void UseIdleFrame() {
    constexpr std::chrono::milliseconds kMostPerFrame(3);
    const auto start = std::chrono::steady_clock::now();
    textures.FreeDropped(changes);
    for (PictureSource* decoded; (decoded = PictureCache::Get().AnyDecoded());) {
      textures.Give(*decoded, changes);
      if (std::chrono::steady_clock::now() - start >= kMostPerFrame) return;
    }
  }

  // The book outlives the thread, which frees the textures.
  TextureBook textures;
  DrawingThread thread;
  TextureBook* previous_book = nullptr;
  Drawer* previous_drawer = nullptr;
  TextureChanges changes;
  DrawList shown, next;
  Vec2 drawable_size, origin;
  int frames_held_back = 0;
  bool drawn_any = false, textures_left = false, waits_for_glyphs = false, still = false;
};

Renderer::Renderer(Vec2 drawable_size, const RenderSurface& surface)
    : state_(std::make_unique<State>(surface)) {
  FitCacheTo(Letterbox(drawable_size).size());
  state_->previous_book = std::exchange(book, &state_->textures);
  state_->previous_drawer = std::exchange(drawer, &state_->thread);
  PictureCache::Get().looks_ahead = true;
  PlanTemplatesAhead(true);
}

Renderer::~Renderer() {
  book = state_->previous_book;
  drawer = state_->previous_drawer;
  PictureCache::Get().looks_ahead = false;
  PictureCache::Get().window_detail = 1;
  PlanTemplatesAhead(false);
}

bool Renderer::DrawFrame(Vec2 drawable_size, Vec2 shake) {
  State& state = *state_;
  // Textures and shaders made or freed by the frames before leave memory free in the allocator.
  if (state.thread.TakeTurnover()) PictureCache::Get().ReturnFreeMemory();
  const Rect area = Letterbox(drawable_size);
  if (area.empty()) return false;
  const Vec2 origin = area.min + Rounded(shake * (area.size().y / ScreenSize().y));
  FitCacheTo(area.size());
  BuildFrame(area.size(), state.next, false);
  const bool held = state.HoldsBackNextFrame();
  if (held || (drawable_size == state.drawable_size && origin == state.origin && state.next == state.shown)) {
    if (!state.textures_left) state.UseIdleFrame();
    state.still = !held && state.changes.empty();
    state.thread.Send(state.changes, nullptr, {}, {});
    return false;
  }
  state.still = false;
  std::swap(state.shown, state.next);
  state.drawable_size = drawable_size;
  state.origin = origin;
  state.textures.GiveAll(state.shown, state.changes);
  state.thread.Send(state.changes, &state.shown, origin, drawable_size);
  state.drawn_any = true;
  return true;
}

bool Renderer::waiting() const {
  return state_->frames_held_back > 0 || state_->waits_for_glyphs || !state_->thread.caught_up();
}

bool Renderer::still() const { return state_->still; }

long Renderer::frames_sent() const { return state_->thread.sent(); }

long Renderer::frame_shown() const { return state_->thread.shown(); }

void Renderer::Invalidate() { state_->drawable_size = {}; }

RenderStats CurrentRenderStats() { return {frames_drawn, book ? book->bytes() : 0, captures_being_read}; }

namespace {

std::future<Bitmap> StartCapture(Rect screen_rect) {
  const Vec2 corner = Rounded(screen_rect.min);
  const Rect area = Rect{corner, corner + Rounded(screen_rect.size())}.Clipped({{}, ScreenSize()});
  if (area.empty()) {
    std::promise<Bitmap> nothing;
    nothing.set_value({});
    return nothing.get_future();
  }
  if (!drawer) {
    MakeWindowlessContext();
    static TextureBook* const here_book = new TextureBook;
    static Drawer* const here = new DrawerHere;
    book = here_book;
    drawer = here;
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
  TextureChanges changes;
  book->GiveAll(list, changes);
  ++frames_drawn;
  return drawer->Read(changes, std::move(list), read);
}

}  // namespace

Bitmap CaptureScreen(Rect screen_rect) { return ScreenCapture(StartCapture(screen_rect)).Take(); }

ScreenCapture CaptureScreenLater(Rect screen_rect) { return ScreenCapture(StartCapture(screen_rect)); }

bool ScreenCapture::ready() const {
  return bitmap_.valid() && bitmap_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Bitmap ScreenCapture::Take() {
  Bitmap bitmap = bitmap_.get();
  if (book) book->ReportUnreadable();
  return bitmap;
}

}  // namespace sixkeys
