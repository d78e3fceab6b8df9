// The output on SDL2_mixer. A loading thread opens music, which the sound thread then decodes piece by piece
// and joins at its loop; another decodes each effect whole the first time it is played, to keep it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <ranges>
#include <thread>
#include <utility>

#include "engine/audio/audio_output.h"
#include "engine/base/geometry.h"
#include "engine/base/log.h"

namespace sixkeys {
namespace {

constexpr int kChannels = 32;
// Where the music's pause is kept beside the channels'.
constexpr int kMusic = kChannels;
constexpr float kStreamedFromSeconds = 20;
// A sound cut off mid-wave clicks, so one stopped while it is heard fades out over this long.
constexpr int kFadeOutMs = 100;
// A tune begins with what rings over from its end, for its loop, so its first play fades in over this long.
constexpr int kFadeInMs = 100;

int MixerVolume(float volume) { return std::lround(Clamp01(volume) * MIX_MAX_VOLUME); }

// Fades all that is heard out, or in again, over as long as a stopped sound takes, so that holding the output
// does not cut it mid-wave. It works on what the sound thread has mixed, music and effects together.
class OutputFade {
 public:
  // Whether the mixer's output is in a form that it can fade.
  static bool Fits() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0 && format == AUDIO_S16SYS;
  }

  OutputFade() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    step_ = 1000.f / (kFadeOutMs * static_cast<float>(std::max(frequency, 1)));
    channels_ = std::max(channels, 1);
  }

  void FadeTo(bool heard) { heard_ = heard; }
  // Once faded out, nothing is heard until it fades in again.
  bool silent() const { return silent_; }

  // On the sound thread.
  void Apply(Sint16* samples, int count) {
    const float target = heard_ ? 1.f : 0.f;
    if (level_ == target && target == 1) return;
    for (int frame = 0; frame + channels_ <= count; frame += channels_) {
      level_ = target > level_ ? std::min(target, level_ + step_) : std::max(target, level_ - step_);
      for (int channel = frame; channel < frame + channels_; ++channel)
        samples[channel] = static_cast<Sint16>(std::lround(samples[channel] * level_));
    }
    silent_ = level_ == 0;
  }

 private:
  float step_ = 0, level_ = 1;
  int channels_ = 2;
  std::atomic<bool> heard_ = true, silent_ = false;
};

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

  // What it has not begun stays undone, unless it is to `finish` all that it has been given.
  void Stop(bool finish = false) {
    if (!thread_.joinable()) return;
    {
      const std::scoped_lock lock(mutex_);
      finish_ = finish;
    }
    thread_.request_stop();
    thread_.join();
  }

 private:
  void Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [&] { return !waiting_.empty(); }) &&
           (finish_ || !stop.stop_requested())) {
      const std::function<void()> job = std::move(waiting_.front());
      waiting_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
    // The mixer's errors are kept per thread, and SDL frees them only for the threads that it made itself.
    SDL_TLSCleanup();
  }

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<std::function<void()>> waiting_;
  bool finish_ = false;
  std::jthread thread_;
};

class MixerOutput : public AudioOutput {
 public:
  MixerOutput() {
    Mix_AllocateChannels(kChannels);
    if (OutputFade::Fits()) {
      fade_.emplace();
      if (Mix_RegisterEffect(MIX_CHANNEL_POST, &FadeOutput, nullptr, &*fade_) == 0) fade_.reset();
    }
  }
  ~MixerOutput() override {
    holds_.Stop();
    if (fade_) Mix_UnregisterEffect(MIX_CHANNEL_POST, &FadeOutput);
    // A tune let go as its world ended is still fading out, and is freed once it has; a tune that the loader
    // has yet to open belongs to a voice that has gone, and is not opened.
    tunes_.Stop(true);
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

  // Held, all fades out and then pauses; let go, each voice goes on as it was last told, and all fades in.
  void Hold(bool held) override {
    const std::scoped_lock lock(hold_mutex_);
    if (std::exchange(held_, held) == held) return;
    if (held) {
      for (int channel = 0; channel < kChannels; ++channel)
        paused_when_let_go_[channel] = Mix_Paused(channel);
      paused_when_let_go_[kMusic] = Mix_PausedMusic();
      if (!fade_) return PauseAll();
      fade_->FadeTo(false);
      holds_.Add([this, hold = ++holds_made_] {
        const auto given_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(3 * kFadeOutMs);
        while (!fade_->silent() && std::chrono::steady_clock::now() < given_up)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::scoped_lock lock(hold_mutex_);
        if (held_ && hold == holds_made_) PauseAll();
      });
      return;
    }
    if (std::exchange(all_paused_, false)) {
      for (int channel = 0; channel < kChannels; ++channel)
        if (!paused_when_let_go_[channel]) Mix_Resume(channel);
      if (!paused_when_let_go_[kMusic]) Mix_ResumeMusic();
    }
    if (fade_) fade_->FadeTo(true);
  }

 private:
  std::unique_ptr<AudioVoice> Stream(const SoundRequest& sound) {
    auto wish = std::make_shared<Wish>();
    wish->volume = sound.volume;
    // Set by the tunes' loader and cleared by the voice, each with the wish locked.
    auto music = std::make_shared<Mix_Music*>(nullptr);
    tunes_.Add([=, this] { OpenTune(sound, *wish, *music); });
    return std::make_unique<PendingVoice>(
        wish, stream_taken_,
        [=, this] {
          if (!*music) return;
          Mix_VolumeMusic(MixerVolume(wish->volume));
          SetPaused(kMusic, wish->paused);
        },
        [=, this] {
          if (*music) Release(std::exchange(*music, nullptr));
        });
  }

  // The tune fades out before it is freed, and the next one, opened after this, starts once it has. Held, it
  // stops at once, as nothing is heard of it.
  void Release(Mix_Music* music) {
    if (Mix_PausedMusic() || Mix_FadeOutMusic(kFadeOutMs) == 0) {
      Mix_HaltMusic();
      return Mix_FreeMusic(music);
    }
    tunes_.Add([music] {
      const auto given_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(3 * kFadeOutMs);
      while (Mix_FadingMusic() == MIX_FADING_OUT && std::chrono::steady_clock::now() < given_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Mix_HaltMusic();
      Mix_FreeMusic(music);
    });
  }

  void OpenTune(const SoundRequest& sound, Wish& wish, Mix_Music*& out) {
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
    if (Mix_FadeInMusic(music, sound.loop ? -1 : 1, kFadeInMs) != 0)
      return LogWarning("Cannot play {}: {}", sound.file, Mix_GetError());
    SetPaused(kMusic, wish.paused);
  }

  // An effect heard before plays at once; a new one, as soon as the loader has decoded it.
  std::unique_ptr<AudioVoice> PlayOnChannel(const SoundRequest& sound) {
    const int channel = FreeChannel();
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
        [=, this] {
          Mix_Volume(channel, MixerVolume(wish->volume));
          SetPaused(channel, wish->paused);
        },
        [=] {
          // The mixer fades neither a paused channel nor a silent one, which would go on unheard.
          if (Mix_Paused(channel) || Mix_FadeOutChannel(channel, kFadeOutMs) == 0) Mix_HaltChannel(channel);
        });
  }

  // One whose last sound has faded out, if there is one.
  int FreeChannel() const {
    const auto free = [&](int channel) { return !channel_taken_[channel]; };
    const auto silent = [&](int channel) { return free(channel) && Mix_Playing(channel) == 0; };
    const auto channels = std::views::iota(0, kChannels);
    auto found = std::ranges::find_if(channels, silent);
    if (found == channels.end()) found = std::ranges::find_if(channels, free);
    return found == channels.end() ? kChannels : *found;
  }

  bool Start(int channel, Mix_Chunk* chunk, const SoundRequest& sound, const Wish& wish) {
    Mix_Volume(channel, MixerVolume(wish.volume));
    if (Mix_PlayChannel(channel, chunk, sound.loop ? -1 : 0) < 0) return false;
    SetPaused(channel, wish.paused);
    return true;
  }

  static void SDLCALL FadeOutput(int /*channel*/, void* stream, int bytes, void* fade) {
    static_cast<OutputFade*>(fade)->Apply(static_cast<Sint16*>(stream),
                                          bytes / static_cast<int>(sizeof(Sint16)));
  }

  // With the hold lock.
  void PauseAll() {
    Mix_Pause(-1);
    Mix_PauseMusic();
    all_paused_ = true;
  }

  // While the output is held, what a voice is told is kept for when it is let go, and once the output has
  // faded out, the voice stays paused.
  void SetPaused(int channel, bool paused) {
    const std::scoped_lock lock(hold_mutex_);
    if (held_) paused_when_let_go_[channel] = paused;
    if (paused || all_paused_) return channel == kMusic ? Mix_PauseMusic() : Mix_Pause(channel);
    channel == kMusic ? Mix_ResumeMusic() : Mix_Resume(channel);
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
  std::mutex hold_mutex_;
  // The last is the music's.
  std::array<bool, kChannels + 1> paused_when_let_go_{};
  bool held_ = false, all_paused_ = false;
  int holds_made_ = 0;
  std::optional<OutputFade> fade_;
  // Tunes, one after another, apart from effects, which need not wait while one fades out; and the pause
  // that follows a hold once the output has faded.
  Loader tunes_, loader_, holds_;
};

}  // namespace

std::shared_ptr<AudioOutput> OpenAudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0)
    return std::make_shared<MixerOutput>();
  LogWarning("No sound device ({}); the game runs silently.", SDL_GetError());
  return std::make_shared<AudioOutput>();
}

}  // namespace sixkeys
