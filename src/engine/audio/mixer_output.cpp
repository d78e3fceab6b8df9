// The output on SDL2_mixer. Music is decoded piece by piece on the sound thread, which also joins its loop;
// effects are decoded once and kept.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <map>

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

class StreamVoice : public AudioVoice {
 public:
  StreamVoice(Mix_Music* music, bool& taken) : music_(music), taken_(taken = true) {}
  ~StreamVoice() override {
    Mix_FreeMusic(music_);
    taken_ = false;
  }
  void SetVolume(float volume) override { Mix_VolumeMusic(MixerVolume(volume)); }
  void SetPaused(bool paused) override { paused ? Mix_PauseMusic() : Mix_ResumeMusic(); }

 private:
  Mix_Music* music_;
  bool& taken_;
};

class MixerOutput : public AudioOutput {
 public:
  MixerOutput() { Mix_AllocateChannels(kChannels); }
  ~MixerOutput() override {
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
    Mix_Music* music = Mix_LoadMUS(sound.file.c_str());
    if (!music) return nullptr;
    auto voice = std::make_unique<StreamVoice>(music, stream_taken_);
    voice->SetVolume(sound.volume);
    if (Mix_PlayMusic(music, sound.loop ? -1 : 1) != 0) return nullptr;
    voice->SetPaused(false);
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
};

}  // namespace

std::shared_ptr<AudioOutput> OpenAudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0)
    return std::make_shared<MixerOutput>();
  LogWarning("No sound device ({}); the game runs silently.", SDL_GetError());
  return std::make_shared<AudioOutput>();
}

}  // namespace sixkeys
