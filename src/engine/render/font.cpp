#include "engine/render/font.h"

#include <fcntl.h>
#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftglyph.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>

namespace sixkeys {
namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/lxgw-wenkai";
constexpr int kSheetSide = 1024;
constexpr size_t kMostSheets = 3;

// A piece of a file.
struct Piece {
  int descriptor = -1;
  off_t offset = 0;
  size_t count = 0;
  auto operator<=>(const Piece&) const = default;
};

// Set while a window's frame renders a glyph: its reads then give up on a disk that is slow to give them,
// rather than hold up the main thread, and say which piece of the file they gave up on.
bool reads_pass_disk = false;
std::optional<Piece> passed_over;

// Used on the main thread only.
class Typeface {
 public:
  static Typeface& Get() {
    static Typeface typeface;
    return typeface;
  }
  ~Typeface() { FT_Done_FreeType(library_); }

  FT_Face Face(bool bold) {
    const auto file = [&] {
      return fmt::format("{}/LXGWWenKai-{}.ttf", kFontFolder, bold ? "Bold" : "Regular");
    };
    if (faces_[bold]) return faces_[bold];
    // A face is read whole, however long the disk takes.
    const bool passing = std::exchange(reads_pass_disk, false);
    const bool opened = Open(file(), streams_[bold], faces_[bold]);
    reads_pass_disk = passing;
    if (!opened) Fail(fmt::format("cannot read the font {}: install fonts-lxgw-wenkai", file()));
    return faces_[bold];
  }

  // Sizes are in 64ths of a pixel. The caller frees the glyph.
  FT_Glyph Render(char32_t character, bool bold, long size, long rim) {
    FT_Face face = Face(bold);
    FT_Glyph glyph = nullptr;
    if (FT_Set_Char_Size(face, 0, size, 72, 72) ||
        FT_Load_Char(face, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ||
        FT_Get_Glyph(face->glyph, &glyph))
      return nullptr;
    // The bold face alone is hardly heavier than the regular one.
    if (bold) FT_Outline_Embolden(&reinterpret_cast<FT_OutlineGlyph>(glyph)->outline, size / 50);
    if (rim > 0) Stroke(glyph, rim);
    FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true);
    return glyph;
  }

 private:
  Typeface() { FT_Init_FreeType(&library_); }

  // Read piece by piece: mapped, the scattered glyphs would keep most of a very large file in memory.
  bool Open(const std::string& file, FT_StreamRec& stream, FT_Face& face) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    stream = {.size = static_cast<FT_ULong>(lseek(descriptor, 0, SEEK_END)), .descriptor{descriptor}};
    stream.read = [](FT_Stream from, FT_ULong offset, FT_Byte* bytes, FT_ULong count) -> FT_ULong {
      if (count == 0) return 0;
      if (reads_pass_disk) {
        iovec piece{bytes, count};
        const ssize_t got =
            preadv2(from->descriptor.value, &piece, 1, static_cast<off_t>(offset), RWF_NOWAIT);
        if (got == static_cast<ssize_t>(count)) return count;
        // Not all of it is in the system's cache. Where the system cannot tell, the read waits.
        if (got >= 0 || errno == EAGAIN)
          return passed_over =
                     Piece{static_cast<int>(from->descriptor.value), static_cast<off_t>(offset), count},
                 0;
      }
      return std::max<ssize_t>(pread(from->descriptor.value, bytes, count, offset), 0);
    };
    stream.close = [](FT_Stream from) { close(from->descriptor.value); };
    const FT_Open_Args source{.flags = FT_OPEN_STREAM, .stream = &stream};
    return FT_Open_Face(library_, &source, 0, &face) == 0;
  }

  void Stroke(FT_Glyph& glyph, long rim) {
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(library_, &stroker);
    FT_Stroker_Set(stroker, rim, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_Stroke(&glyph, stroker, true);
    FT_Stroker_Done(stroker);
  }

  FT_Library library_ = nullptr;
  std::array<FT_StreamRec, 2> streams_{};
  std::array<FT_Face, 2> faces_{};
};

// Reads into the system's cache, off the main thread, the pieces of the font that frames passed over, so that
// a later frame finds them there.
class Fetcher {
 public:
  static Fetcher& Get() {
    static Fetcher fetcher;
    return fetcher;
  }

  // False while it is on its way. True once it has been read, but is still not in the cache: the caller then
  // reads it for itself, as the disk may never give it.
  bool Fetch(const Piece& piece) {
    const std::lock_guard lock(mutex_);
    if (read_.erase(piece) > 0) return true;
    if (!asked_.insert(piece).second) return false;
    queue_.push_back(piece);
    if (!thread_.joinable()) thread_ = std::jthread([this](const std::stop_token& stop) { Work(stop); });
    added_.notify_one();
    return false;
  }

 private:
  void Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (added_.wait(lock, stop, [this] { return !queue_.empty(); })) {
      const Piece piece = queue_.front();
      queue_.pop_front();
      lock.unlock();
      for (size_t at = 0; at < piece.count;) {
        const ssize_t got =
            pread(piece.descriptor, scratch_.data(), std::min(scratch_.size(), piece.count - at),
                  piece.offset + static_cast<off_t>(at));
        if (got <= 0) break;
        at += got;
      }
      lock.lock();
      asked_.erase(piece);
      read_.insert(piece);
    }
  }

  std::mutex mutex_;
  std::condition_variable_any added_;
  std::deque<Piece> queue_;
  std::set<Piece> asked_, read_;
  std::array<char, 16384> scratch_;
  std::jthread thread_;  // Last, so that it stops before the rest goes.
};

// The brush strokes are thinner than a pixel in a small window, and would come out pale.
uint8_t Strengthened(uint8_t coverage) { return coverage + coverage * (255 - coverage) / 640; }

// Glyphs side by side in rows, each with a clear pixel around it.
struct Sheets {
  static Sheets& Get() {
    static Sheets sheets;
    return sheets;
  }

  GlyphImage Add(const FT_BitmapGlyphRec& glyph) {
    const FT_Bitmap& bitmap = glyph.bitmap;
    const int width = static_cast<int>(bitmap.width) + 2, height = static_cast<int>(bitmap.rows) + 2;
    if (bitmap.width == 0 || std::max(width, height) > kSheetSide) return {};
    MakeRoom(width, height);
    PictureSource& sheet = *all.back();
    used.back() = frame;
    GlyphPatch& patch = sheet.patches.emplace_back(x + 1, y + 1, width - 2, height - 2);
    patch.coverage.resize(size_t{bitmap.width} * bitmap.rows);
    for (int row = 0; row < bitmap.rows; ++row) {
      const uint8_t* from = bitmap.buffer + row * bitmap.pitch;
      std::transform(from, from + bitmap.width, &patch.coverage[size_t{bitmap.width} * row], Strengthened);
    }
    ++sheet.revision;
    const Rect uv{Vec2(x, y + height) / kSheetSide, Vec2(x + width, y) / kSheetSide};
    const Vec2 corner(glyph.left - 1, glyph.top + 1 - height);
    x += width;
    return {&sheet, uv, {corner, corner + Vec2(width, height)}};
  }

  void MakeRoom(int width, int height) {
    if (x + width > kSheetSide) x = 0, y += std::exchange(row_height, 0);
    if (all.empty() || y + height > kSheetSide) {
      PictureSource& sheet = *all.emplace_back(std::make_shared<PictureSource>());
      used.push_back(frame);
      sheet.size = {kSheetSide, kSheetSide};
      sheet.glyph_sheet = true;
      x = y = row_height = 0;
    }
    row_height = std::max(row_height, height);
  }

  // A glyph found again is drawn in this frame.
  void Use(const PictureSource* sheet) {
    if (std::exchange(last_used, sheet) == sheet && used_frame == frame) return;
    used_frame = frame;
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].get() == sheet) used[i] = frame;
  }

  // Those beyond the most that are kept: each time the one least recently drawn from, with its glyphs. Never
  // the one being filled, nor one that the last frame drew from, which would only be made again.
  void Trim() {
    const long last = frame++;
    while (all.size() > kMostSheets) {
      const auto oldest = std::min_element(used.begin(), used.end() - 1) - used.begin();
      if (used[oldest] >= last) return;
      std::erase_if(glyphs, [&](const auto& glyph) { return glyph.second.sheet == all[oldest].get(); });
      ++generation;
      all.erase(all.begin() + oldest);
      used.erase(used.begin() + oldest);
    }
  }

  std::vector<std::shared_ptr<PictureSource>> all;
  std::vector<long> used;  // The frame that each sheet was last drawn from.
  std::unordered_map<uint64_t, GlyphImage> glyphs;
  long frame = 0;
  int x = 0, y = 0, row_height = 0;
  long ahead_frame = -1;
  int new_ahead = 0;  // Glyphs rendered ahead in that frame.
  const PictureSource* last_used = nullptr;
  long used_frame = -1;  // When that was.
  // Counts the times that glyphs went, as their pointers did.
  static inline long generation = 0;
};

bool glyphs_wait = true, glyphs_left_out = false;
const GlyphImage kLeftOut;

// A frame that may wait renders new glyphs for this long, and leaves the rest to the frames after, so that a
// page with much new text does not hold the game up.
constexpr std::chrono::microseconds kMostRenderingAFrame(3000);
std::chrono::steady_clock::duration rendering_spent{};  // In this frame.

}  // namespace

bool FontHas(char32_t character) { return FT_Get_Char_Index(Typeface::Get().Face(false), character) != 0; }

float GlyphAdvance(char32_t character, bool bold) {
  // Each would cost a read of the file.
  static std::array<std::unordered_map<char32_t, float>, 2> known;
  if (const auto found = known[bold].find(character); found != known[bold].end()) return found->second;
  FT_Face face = Typeface::Get().Face(bold);
  FT_Fixed advance = 0;
  FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE, &advance);
  return known[bold][character] = static_cast<float>(advance) / face->units_per_EM;
}

namespace {

// Null while the disk is slow to give it, which it is then asked for off the main thread, for a new one that
// may not be rendered, and for one past what the frame may spend.
const GlyphImage* FoundOrRendered(char32_t character, bool bold, float size, float rim,
                                  bool may_render = true) {
  const auto eighths = [](float pixels) {
    return static_cast<uint64_t>(std::clamp(pixels, 0.f, kLargestGlyph) * 8 + 0.5f);
  };
  const uint64_t key = character | uint64_t{bold} << 31 | eighths(size) << 32 | eighths(rim) << 48;
  Sheets& sheets = Sheets::Get();
  if (const auto found = sheets.glyphs.find(key); found != sheets.glyphs.end()) {
    sheets.Use(found->second.sheet);
    return &found->second;
  }
  if (!may_render || (!glyphs_wait && rendering_spent >= kMostRenderingAFrame)) return nullptr;
  const auto start = std::chrono::steady_clock::now();
  reads_pass_disk = !glyphs_wait, passed_over.reset();
  FT_Glyph glyph = Typeface::Get().Render(character, bold, eighths(size) * 8, eighths(rim) * 8);
  reads_pass_disk = false;
  const bool read = !passed_over || Fetcher::Get().Fetch(*passed_over);
  if (passed_over) {
    FT_Done_Glyph(glyph);
    glyph = read ? Typeface::Get().Render(character, bold, eighths(size) * 8, eighths(rim) * 8) : nullptr;
  }
  GlyphImage* image = read ? &sheets.glyphs[key] : nullptr;
  if (image && glyph && glyph->format == FT_GLYPH_FORMAT_BITMAP)
    *image = sheets.Add(*reinterpret_cast<FT_BitmapGlyph>(glyph));
  FT_Done_Glyph(glyph);
  rendering_spent += std::chrono::steady_clock::now() - start;
  return image;
}

}  // namespace

const GlyphImage& RenderGlyph(char32_t character, bool bold, float size, float rim) {
  if (const GlyphImage* image = FoundOrRendered(character, bold, size, rim)) return *image;
  glyphs_left_out = true;
  return kLeftOut;
}

namespace {

// The glyph if it is found, or rendered now.
const GlyphImage* RenderedAhead(char32_t character, bool bold, float size, float rim) {
  // A few new ones a frame, which then has time left for its own.
  constexpr int kMostNewAFrame = 8;
  Sheets& sheets = Sheets::Get();
  if (glyphs_wait) return nullptr;
  if (const GlyphImage* found = FoundOrRendered(character, bold, size, rim, false)) return found;
  if (std::exchange(sheets.ahead_frame, sheets.frame) != sheets.frame) sheets.new_ahead = 0;
  return sheets.new_ahead++ < kMostNewAFrame ? FoundOrRendered(character, bold, size, rim) : nullptr;
}

}  // namespace

void KeptGlyphs::DrawnAs(uint64_t layout, float density, float rim) {
  if (std::tie(layout_, density_, rim_, generation_) == std::tie(layout, density, rim, Sheets::generation))
    return;
  std::tie(layout_, density_, rim_, generation_) = std::tie(layout, density, rim, Sheets::generation);
  found_.clear();
}

const GlyphImage*& KeptGlyphs::Slot(int letter) {
  if (letter >= static_cast<int>(found_.size())) found_.resize(letter + 1);
  return found_[letter];
}

const GlyphImage& KeptGlyphs::Render(int letter, char32_t character, bool bold, float size, float rim) {
  const GlyphImage*& kept = Slot(letter);
  if (kept) {
    Sheets::Get().Use(kept->sheet);
    return *kept;
  }
  const GlyphImage& image = RenderGlyph(character, bold, size, rim);
  if (&image != &kLeftOut) kept = &image;
  return image;
}

void KeptGlyphs::RenderAhead(int letter, char32_t character, bool bold, float size, float rim) {
  if (const GlyphImage*& kept = Slot(letter); !kept) kept = RenderedAhead(character, bold, size, rim);
}

void WaitForGlyphs(bool wait) {
  glyphs_wait = wait;
  if (!wait) glyphs_left_out = false, rendering_spent = {};
}

bool GlyphsLeftOut() { return glyphs_left_out; }

void TrimGlyphSheets() { Sheets::Get().Trim(); }

size_t GlyphSheetBytes() { return Sheets::Get().all.size() * kSheetSide * kSheetSide; }

void ForgetGlyphSheets() {
  Sheets::Get() = {};
  ++Sheets::generation;
}

}  // namespace sixkeys
