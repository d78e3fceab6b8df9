// The output on SDL2_mixer. Music is opened on a thread of its own, and decoded piece by piece on the sound
// thread, which also joins its loop; effects are decoded once and kept.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <condition_variable>
#include <deque>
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

// Clears `taken` when it goes.
class ChannelVoice : public AudioVoice {
 public:
  ChannelVoice(int channel, bool& taken) : channel_(channel), taken_(taken = true) {}
  ~ChannelVoice() override {
    Mix_HaltChannel(channel_);
    taken_ = false;
  }
  void SetVolume(float volume) override { Mix_Volume(channel_, MixerVolume(volume)); }
  void SetPaused(bool paused) override { paused ? Mix_Pause(channel_) : Mix_Resume(channel_); }

 private:
  int channel_;
  bool& taken_;
};

// A tune is opened on a thread of its own, since reading its headers and setting up its decoder takes longer
// than a frame may spare; until it plays, the voice keeps what it is told.
struct Tune {
  std::string file;
  bool loop = false;
  std::mutex mutex;
  Mix_Music* music = nullptr;
  float volume = 1;
  bool paused = false, stopped = false;
};

class StreamVoice : public AudioVoice {
 public:
  StreamVoice(std::shared_ptr<Tune> tune, bool& taken) : tune_(std::move(tune)), taken_(taken = true) {}
  ~StreamVoice() override {
    {
      const std::scoped_lock lock(tune_->mutex);
      tune_->stopped = true;
      if (tune_->music) Mix_FreeMusic(std::exchange(tune_->music, nullptr));
    }
    taken_ = false;
  }
  void SetVolume(float volume) override {
    const std::scoped_lock lock(tune_->mutex);
    tune_->volume = volume;
    if (tune_->music) Mix_VolumeMusic(MixerVolume(volume));
  }
  void SetPaused(bool paused) override {
    const std::scoped_lock lock(tune_->mutex);
    tune_->paused = paused;
    if (tune_->music) paused ? Mix_PauseMusic() : Mix_ResumeMusic();
  }

 private:
  std::shared_ptr<Tune> tune_;
  bool& taken_;
};

// Opens the tunes in the order asked, and starts each that is still wanted.
class TuneOpener {
 public:
  void Add(std::shared_ptr<Tune> tune) {
    {
      const std::scoped_lock lock(mutex_);
      waiting_.push_back(std::move(tune));
      if (!thread_.joinable()) thread_ = std::jthread([this](const std::stop_token& stop) { Work(stop); });
    }
    changed_.notify_one();
  }

  // What it has not begun to open stays silent.
  void Stop() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    thread_.join();
  }

 private:
  void Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [&] { return !waiting_.empty(); })) {
      const std::shared_ptr<Tune> tune = std::move(waiting_.front());
      waiting_.pop_front();
      lock.unlock();
      Open(*tune);
      lock.lock();
    }
  }

  static void Open(Tune& tune) {
    if (const std::scoped_lock lock(tune.mutex); tune.stopped) return;
    Mix_Music* music = Mix_LoadMUS(tune.file.c_str());
    const std::scoped_lock lock(tune.mutex);
    if (!music || tune.stopped) {
      if (music) Mix_FreeMusic(music);
      if (!music) LogWarning("Cannot play {}: {}", tune.file, Mix_GetError());
      return;
    }
    tune.music = music;
    Mix_VolumeMusic(MixerVolume(tune.volume));
    if (Mix_PlayMusic(music, tune.loop ? -1 : 1) != 0)
      return LogWarning("Cannot play {}: {}", tune.file, Mix_GetError());
    if (tune.paused) Mix_PauseMusic();
  }

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<std::shared_ptr<Tune>> waiting_;
  std::jthread thread_;
};

class MixerOutput : public AudioOutput {
 public:
  MixerOutput() { Mix_AllocateChannels(kChannels); }
  ~MixerOutput() override {
    opener_.Stop();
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
    auto tune = std::make_shared<Tune>();
    tune->file = sound.file;
    tune->loop = sound.loop;
    tune->volume = sound.volume;
    auto voice = std::make_unique<StreamVoice>(tune, stream_taken_);
    opener_.Add(std::move(tune));
    return voice;
  }

  std::unique_ptr<AudioVoice> PlayOnChannel(const SoundRequest& sound) {
    const int channel = std::ranges::find(channel_taken_, false) - channel_taken_.begin();
    if (channel == kChannels) return AudioOutput::Play(sound);
    Mix_Chunk*& chunk = chunks_[sound.file];
    if (!chunk && !(chunk = Mix_LoadWAV(sound.file.c_str()))) return nullptr;
    auto voice = std::make_unique<ChannelVoice>(channel, channel_taken_[channel]);
    voice->SetVolume(sound.volume);
    if (Mix_PlayChannel(channel, chunk, sound.loop ? -1 : 0) < 0) return nullptr;
    return voice;
  }

  std::map<std::string, Mix_Chunk*> chunks_;
  std::array<bool, kChannels> channel_taken_{};
  bool stream_taken_ = false;
  TuneOpener opener_;
};

}  // namespace

std::shared_ptr<AudioOutput> OpenAudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0)
    return std::make_shared<MixerOutput>();
  LogWarning("No sound device ({}); the game runs silently.", SDL_GetError());
  return std::make_shared<AudioOutput>();
}

}  // namespace sixkeys
