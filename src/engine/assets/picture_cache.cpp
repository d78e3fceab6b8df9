#include "engine/assets/picture_cache.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <numeric>
#include <thread>

#include "engine/assets/bitmap.h"

namespace sixkeys {
namespace {

constexpr int kDecoderThreads = 3;
// Looking ahead pushes out nothing that was wanted within this many frames.
constexpr long kRecentFrames = 60;

Mipmaps Levels(Bitmap bitmap, bool all_levels) {
  if (bitmap.empty()) return {};
  Mipmaps levels;
  Premultiply(levels.emplace_back(std::move(bitmap)));
  while (all_levels && levels.back().width * levels.back().height > 1)
    levels.push_back(Halved(levels.back()));
  return levels;
}

size_t ExpectedBytes(const PictureSource& source) {
  return static_cast<size_t>(source.size.x * source.size.y * 4 * 4 / 3) + 4;
}

}  // namespace

// One file being decoded, by whichever thread gets to it first.
class Decoding {
 public:
  explicit Decoding(const PictureSource& source)
      : file_(source.file), size_(source.scale_to_size ? std::optional(source.size) : std::nullopt) {}

  Mipmaps& Finish() {
    std::call_once(once_, [this] {
      Bitmap bitmap = DecodeFile(file_);
      if (size_) bitmap = Resized(std::move(bitmap), static_cast<int>(size_->x), static_cast<int>(size_->y));
      levels_ = Levels(std::move(bitmap), true);
      done_ = true;
    });
    return levels_;
  }
  bool done() const { return done_; }

 private:
  const std::string file_;
  const std::optional<Vec2> size_;
  std::once_flag once_;
  std::atomic<bool> done_ = false;
  Mipmaps levels_;
};

class PictureCache::Decoders {
 public:
  void Add(const std::shared_ptr<Decoding>& decoding, bool urgent) {
    const std::lock_guard lock(mutex_);
    queue_.insert(urgent ? queue_.begin() : queue_.end(), decoding);
    if (threads_.size() < kDecoderThreads)
      threads_.emplace_back([this](std::stop_token stop) { Work(stop); });
    added_.notify_one();
  }

 private:
  void Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (added_.wait(lock, stop, [this] { return !queue_.empty(); }) && !stop.stop_requested()) {
      std::shared_ptr<Decoding> decoding = queue_.front().lock();
      queue_.pop_front();
      lock.unlock();
      if (decoding) decoding->Finish();
      decoding.reset();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable_any added_;
  std::deque<std::weak_ptr<Decoding>> queue_;
  std::vector<std::jthread> threads_;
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
  if (source.uploaded || source.file.empty()) return;
  if (!source.decoding) StartDecoding(source);
  decoders_->Add(source.decoding, true);
}

void PictureCache::Expect(PictureSource& source) {
  if (!looks_ahead || source.file.empty()) return;
  if (!source.uploaded && !source.decoding) {
    if (BytesWantedSince(frame_ - kRecentFrames) + ExpectedBytes(source) > budget * 3 / 4) return;
    StartDecoding(source);
    decoders_->Add(source.decoding, false);
  }
  source.last_wanted = std::max(source.last_wanted, frame_ - 1);
}

bool PictureCache::Prepare(PictureSource& source) {
  Expect(source);
  return !looks_ahead || !source.decoding || source.decoding->done();
}

Mipmaps PictureCache::Take(PictureSource& source) {
  Mipmaps levels;
  if (source.writable) {
    // One that is being painted on changes every frame, too often for smaller levels to pay.
    levels = Levels(*source.writable, source.revision == 0);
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

void PictureCache::Trim(size_t limit) {
  std::erase_if(held_, [](const auto& held) { return held.expired(); });
  size_t bytes = Bytes();
  if (bytes <= limit) return;
  std::ranges::sort(held_, std::greater(), [](const auto& held) { return held.lock()->last_wanted; });
  for (; bytes > limit && held_.back().lock()->last_wanted < frame_; held_.pop_back()) {
    PictureSource& oldest = *held_.back().lock();
    bytes -= std::exchange(oldest.cached_bytes, 0);
    oldest.decoding.reset();
    oldest.uploaded = false;
  }
}

void PictureCache::Admit(PictureSource& source, size_t bytes) {
  if (std::exchange(source.cached_bytes, bytes) == 0) held_.push_back(source.weak_from_this());
}

void PictureCache::StartDecoding(PictureSource& source) {
  source.decoding = std::make_shared<Decoding>(source);
  Admit(source, ExpectedBytes(source));
}

size_t PictureCache::BytesWantedSince(long frame) const {
  size_t bytes = 0;
  for (const auto& held : held_)
    if (const auto source = held.lock(); source && source->last_wanted >= frame)
      bytes += source->cached_bytes;
  return bytes;
}

void ReleaseUnusedPictures() { PictureCache::Get().Trim(0); }
size_t PictureCacheBytes() { return PictureCache::Get().Bytes(); }

}  // namespace sixkeys
