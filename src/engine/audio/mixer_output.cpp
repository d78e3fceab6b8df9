// The output on SDL2_mixer. A loading thread opens music, which the sound thread then decodes piece by piece
// and joins at its loop, and decodes each effect whole the first time it is played, to keep it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/audio/audio_output.h"
#include "engine/base/geometry.h"
#include "engine/base/log.h"

namespace sixkeys {
namespace {

constexpr int kChannels = 32;
constexpr float kStreamedFromSeconds = 20;

int MixerVolume(float volume) { return std::lround(Clamp01(volume) * MIX_MAX_VOLUME); }

// What a voice is told before its sound is ready to play, and whether it has gone.
struct Wish {
  std::mutex mutex;
  float volume = 1;
  bool paused = false, stopped = false;
};

// A tune is opened, and an effect decoded, on a thread of their own, since either can take longer than a
// frame may spare. Until it plays, the voice keeps what it is told.
class PendingVoice : public AudioVoice {
 public:
  // `apply` is called with the wish locked, to pass a change on to what plays; `stop` when the voice goes.
  PendingVoice(std::shared_ptr<Wish> wish, bool& taken, std::function<void()> apply,
               std::function<void()> stop)
      : wish_(std::move(wish)), taken_(taken = true), apply_(std::move(apply)), stop_(std::move(stop)) {}
  ~PendingVoice() override {
    {
      const std::scoped_lock lock(wish_->mutex);
      wish_->stopped = true;
      stop_();
    }
    taken_ = false;
  }
  void SetVolume(float volume) override {
    Change([&] { wish_->volume = volume; });
  }
  void SetPaused(bool paused) override {
    Change([&] { wish_->paused = paused; });
  }

 private:
  void Change(auto change) {
    const std::scoped_lock lock(wish_->mutex);
    change();
    apply_();
  }

  std::shared_ptr<Wish> wish_;
  bool& taken_;
  std::function<void()> apply_, stop_;
};

// Does what it is given in order, one thing at a time.
class Loader {
 public:
  void Add(std::function<void()> job) {
    {
      const std::scoped_lock lock(mutex_);
      waiting_.push_back(std::move(job));
      if (!thread_.joinable()) thread_ = std::jthread([this](const std::stop_token& stop) { Work(stop); });
    }
    changed_.notify_one();
  }

  // What it has not begun stays undone.
  void Stop() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    thread_.join();
  }

 private:
  void Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [&] { return !waiting_.empty(); }) && !stop.stop_requested()) {
      const std::function<void()> job = std::move(waiting_.front());
      waiting_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<std::function<void()>> waiting_;
  std::jthread thread_;
};

class MixerOutput : public AudioOutput {
 public:
  MixerOutput() { Mix_AllocateChannels(kChannels); }
  ~MixerOutput() override {
    loader_.Stop();
    for (const auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::unique_ptr<AudioVoice> Play(const SoundRequest& sound) override {
    // The mixer has a single stream.
    const bool streamed = sound.seconds >= kStreamedFromSeconds && !stream_taken_;
    if (auto voice = streamed ? Stream(sound) : PlayOnChannel(sound)) return voice;
    LogWarning("Cannot play {}: {}", sound.file, Mix_GetError());
    return AudioOutput::Play(sound);
  }

 private:
  std::unique_ptr<AudioVoice> Stream(const SoundRequest& sound) {
    auto wish = std::make_shared<Wish>();
    wish->volume = sound.volume;
    // Only the loader sets it, with the wish locked.
    auto music = std::make_shared<Mix_Music*>(nullptr);
    loader_.Add([=] { OpenTune(sound, *wish, *music); });
    return std::make_unique<PendingVoice>(
        wish, stream_taken_,
        [=] {
          if (!*music) return;
          Mix_VolumeMusic(MixerVolume(wish->volume));
          wish->paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        },
        [=] {
          if (*music) Mix_FreeMusic(std::exchange(*music, nullptr));
        });
  }

  static void OpenTune(const SoundRequest& sound, Wish& wish, Mix_Music*& out) {
    if (const std::scoped_lock lock(wish.mutex); wish.stopped) return;
    Mix_Music* music = Mix_LoadMUS(sound.file.c_str());
    const std::scoped_lock lock(wish.mutex);
    if (!music || wish.stopped) {
      if (music) Mix_FreeMusic(music);
      if (!music) LogWarning("Cannot play {}: {}", sound.file, Mix_GetError());
      return;
    }
    out = music;
    Mix_VolumeMusic(MixerVolume(wish.volume));
    if (Mix_PlayMusic(music, sound.loop ? -1 : 1) != 0)
      return LogWarning("Cannot play {}: {}", sound.file, Mix_GetError());
    if (wish.paused) Mix_PauseMusic();
  }

  // An effect heard before plays at once; a new one, as soon as the loader has decoded it.
  std::unique_ptr<AudioVoice> PlayOnChannel(const SoundRequest& sound) {
    const int channel = std::ranges::find(channel_taken_, false) - channel_taken_.begin();
    if (channel == kChannels) return AudioOutput::Play(sound);
    auto wish = std::make_shared<Wish>();
    wish->volume = sound.volume;
    if (Mix_Chunk* chunk = Decoded(sound.file)) {
      if (!Start(channel, chunk, sound, *wish)) return nullptr;
    } else {
      loader_.Add([=, this] {
        if (const std::scoped_lock lock(wish->mutex); wish->stopped) return;
        Mix_Chunk* decoded = Decoded(sound.file);
        if (!decoded && !(decoded = Decode(sound.file)))
          return LogWarning("Cannot play {}: {}", sound.file, Mix_GetError());
        const std::scoped_lock lock(wish->mutex);
        if (!wish->stopped && !Start(channel, decoded, sound, *wish))
          LogWarning("Cannot play {}: {}", sound.file, Mix_GetError());
      });
    }
    return std::make_unique<PendingVoice>(
        wish, channel_taken_[channel],
        [=] {
          Mix_Volume(channel, MixerVolume(wish->volume));
          wish->paused ? Mix_Pause(channel) : Mix_Resume(channel);
        },
        [=] { Mix_HaltChannel(channel); });
  }

  static bool Start(int channel, Mix_Chunk* chunk, const SoundRequest& sound, const Wish& wish) {
    Mix_Volume(channel, MixerVolume(wish.volume));
    if (Mix_PlayChannel(channel, chunk, sound.loop ? -1 : 0) < 0) return false;
    if (wish.paused) Mix_Pause(channel);
    return true;
  }

  Mix_Chunk* Decoded(const std::string& file) {
    const std::scoped_lock lock(chunks_mutex_);
    const auto found = chunks_.find(file);
    return found == chunks_.end() ? nullptr : found->second;
  }

  // On the loader's thread.
  Mix_Chunk* Decode(const std::string& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    const std::scoped_lock lock(chunks_mutex_);
    if (chunk) chunks_[file] = chunk;
    return chunk;
  }

  std::mutex chunks_mutex_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::array<bool, kChannels> channel_taken_{};
  bool stream_taken_ = false;
  Loader loader_;
};

}  // namespace

std::shared_ptr<AudioOutput> OpenAudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0)
    return std::make_shared<MixerOutput>();
  LogWarning("No sound device ({}); the game runs silently.", SDL_GetError());
  return std::make_shared<AudioOutput>();
}

}  // namespace sixkeys
