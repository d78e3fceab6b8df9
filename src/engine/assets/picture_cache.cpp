#include "engine/assets/picture_cache.h"

#include <malloc.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <numeric>
#include <thread>

#include "engine/assets/bitmap.h"
#include "engine/base/wakeup.h"

namespace sixkeys {
namespace {

constexpr int kDecoderThreads = 3;
// Looking ahead pushes out nothing that was wanted within this many frames.
constexpr long kRecentFrames = 60;
// Pixels may be stretched this much before finer ones are decoded.
constexpr float kUnnoticedStretch = 1.15f;
// Smaller pictures are not worth making coarser.
constexpr float kLargeArea = 400 * 400;
// Blocks this large are mapped for themselves, and go back to the system when freed: a small picture's
// pixels, and the driver's copy of its texture, then leave no gaps between blocks that are kept.
constexpr int kLargeBlockBytes = 32 << 10;
// The free memory at the top of a heap that is given back at once.
constexpr int kFreeTopBytes = 128 << 10;

// Set before anything is allocated. Left to itself the allocator learns to keep freed blocks of a picture's
// size, in every thread's arena, and each large block freed before then raises for good the free memory that
// a heap keeps on top: to twice that block.
[[maybe_unused]] const int kAllocatorSet =
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes) + mallopt(M_TRIM_THRESHOLD, kFreeTopBytes);

Mipmaps Levels(Bitmap bitmap, bool all_levels) {
  if (bitmap.empty()) return {};
  Mipmaps levels;
  Premultiply(levels.emplace_back(std::move(bitmap)));
  while (all_levels && levels.back().width * levels.back().height > 1)
    levels.push_back(Halved(levels.back()));
  return levels;
}

bool IsLarge(const PictureSource& source) {
  return !source.scale_to_size && source.size.x * source.size.y >= kLargeArea;
}

size_t ExpectedBytes(const PictureSource& source, float detail) {
  return static_cast<size_t>(source.size.x * source.size.y * detail * detail * 4 * 4 / 3) + 4;
}

}  // namespace

// One file being decoded, by whichever thread gets to it first.
class Decoding {
 public:
  explicit Decoding(const PictureSource& source)
      : file_(source.file),
        heavy_area_(!source.writable && IsLarge(source) && !source.opaque.value_or(false)
                        ? std::lround(source.size.x * source.size.y)
                        : 0) {
    if (source.writable) pixels_ = source.writable;
    if (source.scale_to_size || source.detail < 1) at_most_ = source.size * source.detail;
  }

  Mipmaps& Finish() {
    std::call_once(once_, [this] {
      if (!pixels_) {
        levels_ = Levels(DecodeFile(file_, at_most_), true);
        failed_ = levels_.empty();
      } else {
        levels_ = Levels(at_most_ ? Halved(*pixels_) : *pixels_, true);
      }
      pixels_.reset();
      done_ = true;
    });
    return levels_;
  }
  bool done() const { return done_; }
  bool failed() const { return failed_; }
  // A large picture with a transparent part has the decoder work in two bytes for each of the file's pixels,
  // several MiB that no budget counts: its area, or 0 for one that needs little.
  long heavy_area() const { return done_ ? 0 : heavy_area_; }

  // Queued again while it waits, it is decoded by the first decoder thread to take it; theirs, under their
  // lock.
  bool taken = false;

 private:
  const std::string file_;
  const long heavy_area_;
  std::shared_ptr<const Bitmap> pixels_;  // Of a writable texture, which then waits to be edited.
  std::optional<Vec2> at_most_;
  std::once_flag once_;
  std::atomic<bool> done_ = false, failed_ = false;
  Mipmaps levels_;
};

size_t NextDecoding(std::span<const long> heavy_areas, long under_way) {
  // A backdrop, the largest picture, as wide as a screen of 3:4 is.
  constexpr long kHeavyAreaAtOnce = 2016 * 2688;
  bool heavy_waits = false;
  for (size_t i = 0; i < heavy_areas.size(); ++i) {
    if (heavy_areas[i] <= 0) return i;
    if (!std::exchange(heavy_waits, true) &&
        (under_way <= 0 || under_way + heavy_areas[i] <= kHeavyAreaAtOnce))
      return i;
  }
  return heavy_areas.size();
}

class PictureCache::Decoders {
 public:
  // An urgent one, which a frame shows, goes before all others but those that this frame asked for before
  // it: a page's backdrop, drawn first and the longest to decode, so starts first.
  void Add(const std::shared_ptr<Decoding>& decoding, std::optional<long> urgent_in_frame) {
    const std::lock_guard lock(mutex_);
    const auto after_this_frames = std::ranges::find_if(
        queue_, [&](const Queued& queued) { return !urgent_in_frame || queued.frame != urgent_in_frame; });
    queue_.insert(urgent_in_frame ? after_this_frames : queue_.end(), {decoding, urgent_in_frame});
    if (threads_.size() < kDecoderThreads)
      threads_.emplace_back([this](std::stop_token stop) { Work(stop); });
    added_.WakeOne();
  }

  // Before the next decoding, gives what the allocator keeps of freed memory back to the system. That takes
  // a millisecond or so, and so is not done on the main thread; waiting for the queue to empty would leave
  // the memory kept through a page turn, when most is wanted.
  void ReturnFreeMemory() {
    const std::lock_guard lock(mutex_);
    if (threads_.empty()) return;
    returns_memory_ = true;
    added_.WakeOne();
  }

 private:
  auto Next() {
    areas_.clear();
    for (const Queued& queued : queue_) {
      const std::shared_ptr<Decoding> decoding = queued.decoding.lock();
      areas_.push_back(decoding && !decoding->taken ? decoding->heavy_area() : 0);
    }
    return queue_.begin() + static_cast<long>(NextDecoding(areas_, heavy_under_way_));
  }

  void Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (added_.Wait(lock, stop, [this] { return Next() != queue_.end() || returns_memory_; }) &&
           !stop.stop_requested()) {
      if (returns_memory_) {
        returns_memory_ = false;
        lock.unlock();
        malloc_trim(0);
        lock.lock();
        continue;
      }
      const auto next = Next();
      std::shared_ptr<Decoding> decoding = next->decoding.lock();
      queue_.erase(next);
      if (decoding && std::exchange(decoding->taken, true)) decoding.reset();
      const long heavy = decoding ? decoding->heavy_area() : 0;
      heavy_under_way_ += heavy;
      lock.unlock();
      if (decoding) decoding->Finish();
      decoding.reset();
      lock.lock();
      if (heavy > 0) {
        heavy_under_way_ -= heavy;
        added_.WakeAll();
      }
    }
  }

  std::mutex mutex_;
  Wakeup added_;  // The main thread wakes them, and a condition variable could hold it up.
  struct Queued {
    std::weak_ptr<Decoding> decoding;
    std::optional<long> frame;  // Of an urgent one.
  };
  std::deque<Queued> queue_;
  std::vector<std::jthread> threads_;
  std::vector<long> areas_;  // Next's own.
  long heavy_under_way_ = 0;
  bool returns_memory_ = false;
};

bool PictureSource::IsOpaque() {
  if (!opaque) opaque = !file.empty() && ReadHeader(file).value_or(PictureHeader()).opaque;
  return *opaque;
}

PictureCache::PictureCache() : decoders_(std::make_unique<Decoders>()) {}
PictureCache::~PictureCache() = default;

PictureCache& PictureCache::Get() {
  static PictureCache cache;
  return cache;
}

void PictureCache::Need(PictureSource& source) {
  source.last_wanted = frame_;
  const bool too_coarse = DetailFor(source) > source.detail * kUnnoticedStretch;
  if (source.writable && too_coarse) ++source.revision;
  // A capture, say, has its smaller levels made off the main thread before it is first shown.
  if (source.writable && source.revision == 0 && !source.uploaded && !source.decoding && looks_ahead) {
    StartDecoding(source);
    decoders_->Add(source.decoding, frame_);
  }
  if (source.file.empty()) return;
  const bool starts = too_coarse || !(source.uploaded || source.decoding);
  if (starts) StartDecoding(source);
  // A capture waits for the finer pixels, so the coarser ones need not stay up meanwhile.
  if (starts && waits_for_detail) source.uploaded = false;
  if (starts || !source.uploaded) decoders_->Add(source.decoding, frame_);
  if (source.uploaded && source.decoding && (waits_for_detail || source.decoding->done())) ++source.revision;
}

void PictureCache::NoteDetail(PictureSource& source, float detail) {
  if (std::exchange(source.drawn_in_frame, frame_) != frame_) source.drawn_detail = 0;
  source.drawn_detail = std::max(source.drawn_detail, detail);
}

void PictureCache::Expect(PictureSource& source) {
  if (!looks_ahead || source.file.empty()) return;
  if (!source.uploaded && !source.decoding) {
    const size_t bytes = ExpectedBytes(source, DetailFor(source));
    if (BytesWantedSince(frame_ - kRecentFrames) + bytes > budget * 3 / 4) return;
    StartDecoding(source);
    decoders_->Add(source.decoding, std::nullopt);
  }
  source.last_wanted = std::max(source.last_wanted, frame_ - 1);
}

bool PictureCache::Prepare(PictureSource& source) {
  Expect(source);
  return !looks_ahead || !source.decoding || source.decoding->done();
}

bool PictureCache::IsSlowInComing(const PictureSource& source) {
  return !source.uploaded && source.decoding && !source.decoding->done() && IsLarge(source);
}

PictureSource* PictureCache::AnyDecoded() const {
  for (const auto& held : held_)
    if (const auto source = held.lock();
        source && !source->uploaded && source->decoding && source->decoding->done())
      return source.get();
  return nullptr;
}

Mipmaps PictureCache::Take(PictureSource& source) {
  Mipmaps levels;
  if (source.writable && source.decoding) {
    levels = std::move(std::exchange(source.decoding, nullptr)->Finish());
  } else if (source.writable) {
    // One that is being painted on changes every frame, too often for smaller levels to pay.
    const bool untouched = source.revision == 0;
    source.detail = untouched ? DetailFor(source) : 1;
    levels = Levels(source.detail < 1 ? Halved(*source.writable) : *source.writable, untouched);
  } else {
    if (!source.decoding) StartDecoding(source);
    levels = std::move(std::exchange(source.decoding, nullptr)->Finish());
    if (levels.empty()) ReportError(fmt::format("cannot read the picture {}", source.file));
  }
  if (levels.empty()) levels.emplace_back(1, 1);
  Admit(source, std::transform_reduce(levels.begin(), levels.end(), size_t{0}, std::plus(),
                                      [](const Bitmap& level) { return level.pixels.size(); }));
  return levels;
}

HandedPixels PictureCache::Hand(PictureSource& source) {
  // A capture, say, whose smaller levels are still being made goes over without them: they follow. One such
  // at a time, which an edit waits for.
  const bool levelling = source.levelling && !source.levelling->done();
  if (source.writable && source.decoding && !source.decoding->done() && !levelling) {
    source.levelling = std::exchange(source.decoding, nullptr);
    return {{}, source.levelling};
  }
  if (source.writable) return {Take(source), nullptr};
  if (!source.decoding) StartDecoding(source);
  if (source.decoding->done() && !source.decoding->failed()) return {Take(source), nullptr};
  return {{}, std::exchange(source.decoding, nullptr)};
}

Mipmaps FinishDecoding(Decoding& decoding) {
  Mipmaps levels = std::move(decoding.Finish());
  if (levels.empty()) levels.emplace_back(1, 1);
  return levels;
}

bool DecodingDone(const Decoding& decoding) { return decoding.done(); }
bool DecodingFailed(const Decoding& decoding) { return decoding.done() && decoding.failed(); }

void PictureCache::Trim(size_t limit) {
  std::erase_if(held_, [](const auto& held) { return held.expired(); });
  if (Bytes() <= limit) return;
  // Held while they are sorted: the drawing thread may let go of the last handle on one meanwhile.
  std::vector<std::shared_ptr<PictureSource>> sources;
  for (const auto& held : held_)
    if (std::shared_ptr<PictureSource> source = held.lock()) sources.push_back(std::move(source));
  std::ranges::sort(sources, std::greater(), &PictureSource::last_wanted);
  size_t bytes = 0;
  for (const auto& source : sources) bytes += source->cached_bytes;
  // A writable one whose levels a decoder is making stays: they are made from its pixels, and an edit must
  // wait for them.
  std::vector<std::shared_ptr<PictureSource>> being_made;
  for (; bytes > limit && !sources.empty() && sources.back()->last_wanted < frame_; sources.pop_back()) {
    PictureSource& oldest = *sources.back();
    if (oldest.writable && oldest.decoding && !oldest.decoding->done()) {
      being_made.push_back(sources.back());
      continue;
    }
    bytes -= std::exchange(oldest.cached_bytes, 0);
    oldest.decoding.reset();
    oldest.uploaded = false;
  }
  held_.assign(sources.begin(), sources.end());
  held_.insert(held_.end(), being_made.begin(), being_made.end());
}

void PictureCache::Release() {
  Trim(looks_ahead ? BytesWantedSince(frame_ - 1) : 0);
  ReturnFreeMemory();
}

void PictureCache::ReturnFreeMemory() { decoders_->ReturnFreeMemory(); }

void PictureCache::BeforeEditing(PictureSource& source) {
  if (!source.writable) return;
  for (std::shared_ptr<Decoding>* being_made : {&source.decoding, &source.levelling})
    if (*being_made) std::exchange(*being_made, nullptr)->Finish();
}

void PictureCache::Admit(PictureSource& source, size_t bytes) {
  if (std::exchange(source.cached_bytes, bytes) == 0) held_.push_back(source.weak_from_this());
}

float PictureCache::DetailFor(const PictureSource& source) const {
  // A writable texture is kept whole, or at half its size.
  if (source.writable) return DetailForFile(source) <= 0.5f * kUnnoticedStretch ? 0.5f : 1;
  return DetailForFile(source);
}

float PictureCache::DetailForFile(const PictureSource& source) const {
  const bool enlarged =
      source.drawn_in_frame == frame_ && source.drawn_detail > window_detail * kUnnoticedStretch;
  return IsLarge(source) && !enlarged ? std::min(window_detail, 1.f) : 1;
}

void PictureCache::StartDecoding(PictureSource& source) {
  source.detail = DetailFor(source);
  source.decoding = std::make_shared<Decoding>(source);
  Admit(source, ExpectedBytes(source, source.detail));
}

size_t PictureCache::BytesWantedSince(long frame) const {
  size_t bytes = 0;
  for (const auto& held : held_)
    if (const auto source = held.lock(); source && source->last_wanted >= frame)
      bytes += source->cached_bytes;
  return bytes;
}

void ReleaseUnusedPictures() { PictureCache::Get().Release(); }
size_t PictureCacheBytes() { return PictureCache::Get().Bytes(); }

}  // namespace sixkeys
