// The output on SDL2_mixer. Effects play on its channels; a loading thread opens each tune, which the sound
// thread then decodes piece by piece and joins at its loop; another decodes each effect whole the first time
// it is played, to keep it. Every level that changes, a voice's, a tune's or the whole output's, moves there
// sample by sample, since a wave that jumps clicks.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <vorbis/vorbisfile.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <ranges>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
// A new volume, as when the settings or an advertisement silence the music, is reached over this long:
// too short to be heard as a fade, long enough not to click.
constexpr int kChangeMs = 10;
// Every clip peaks a little under full scale, so that a tune and an effect heard together would add up to
// more than the output holds. Each is mixed this much quieter, which leaves room for the two.
constexpr float kHeadroom = 0.7f;

int MixerVolume(float volume) { return std::lround(Clamp01(volume) * MIX_MAX_VOLUME); }

struct Spec {
  static std::optional<Spec> OfMixer() {
    Spec spec;
    Uint16 format = 0;
    if (Mix_QuerySpec(&spec.frequency, &format, &spec.channels) == 0 || format != AUDIO_S16SYS) return {};
    return spec;
  }
  int frequency = 44100, channels = 2;
};

// A level that goes where it is told at a steady pace, frame by frame of what the sound thread mixes.
class Ramp {
 public:
  explicit Ramp(const Spec& spec) : frames_per_ms_(static_cast<float>(spec.frequency) / 1000), spec_(spec) {}

  // At once, for a sound that has not begun.
  void Set(float level) {
    target_ = level_ = Clamp01(level);
    step_ = 1;
  }
  // Over `ms` for the whole way between silence and full.
  void To(float level, int ms) {
    step_ = 1 / (static_cast<float>(std::max(ms, 1)) * frames_per_ms_);
    target_ = Clamp01(level);
  }
  // Once it has come to nothing, nothing is heard until it is told otherwise.
  bool silent() const { return target_ == 0 && level_ == 0; }

  // On the sound thread.
  void Apply(void* stream, int bytes) {
    auto* samples = static_cast<Sint16*>(stream);
    const int count = bytes / static_cast<int>(sizeof(Sint16));
    const float target = target_, step = step_;
    float level = level_;
    if (level == target && level == 1) return;
    for (int frame = 0; frame + spec_.channels <= count; frame += spec_.channels) {
      level = target > level ? std::min(target, level + step) : std::max(target, level - step);
      for (int sample = frame; sample < frame + spec_.channels; ++sample)
        samples[sample] = static_cast<Sint16>(std::lround(samples[sample] * level));
    }
    level_ = level;
  }

 private:
  float frames_per_ms_;
  Spec spec_;
  std::atomic<float> target_ = 1, step_ = 1, level_ = 1;
};

// A tune decoded as the sound thread asks for more of it, in the output's rate and channels.
class Tune {
 public:
  static std::unique_ptr<Tune> Open(const std::string& file, bool loop, const Spec& spec) {
    auto tune = std::unique_ptr<Tune>(new Tune(spec, loop));
    if (ov_fopen(file.c_str(), &tune->file_) != 0) return nullptr;
    tune->opened_ = true;
    const vorbis_info* info = ov_info(&tune->file_, -1);
    if (!info) return nullptr;
    tune->convert_ =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels), static_cast<int>(info->rate),
                           AUDIO_S16SYS, static_cast<Uint8>(spec.channels), spec.frequency);
    return tune->convert_ ? std::move(tune) : nullptr;
  }
  ~Tune() {
    if (convert_) SDL_FreeAudioStream(convert_);
    if (opened_) ov_clear(&file_);
  }
  Tune(const Tune&) = delete;
  Tune& operator=(const Tune&) = delete;

  Ramp level;
  std::atomic<bool> paused = false;

  // On the sound thread, as the mixer's music.
  static void SDLCALL MixInto(void* tune, Uint8* stream, int bytes) {
    if (tune) static_cast<Tune*>(tune)->Mix(stream, bytes);
  }

 private:
  Tune(const Spec& spec, bool loop) : level(spec), loop_(loop) {}

  void Mix(Uint8* stream, int bytes) {
    if (paused) return;
    mixed_.resize(bytes);
    int got = 0;
    // A file that ends at once is not read again and again.
    bool read_since_start = true;
    while (got < bytes) {
      const int taken = SDL_AudioStreamGet(convert_, mixed_.data() + got, bytes - got);
      if (taken < 0) break;
      got += taken;
      if (got == bytes || ended_) break;
      std::array<char, 4096> decoded{};
      int section = 0;
      const long read =
          ov_read(&file_, decoded.data(), decoded.size(), SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
      if (read > 0) {
        read_since_start = true;
        SDL_AudioStreamPut(convert_, decoded.data(), static_cast<int>(read));
      } else if (read == 0 && loop_ && read_since_start && ov_pcm_seek(&file_, 0) == 0) {
        read_since_start = false;
      } else if (read != OV_HOLE) {
        ended_ = true;
        SDL_AudioStreamFlush(convert_);
      }
    }
    level.Apply(mixed_.data(), got);
    SDL_MixAudioFormat(stream, mixed_.data(), AUDIO_S16SYS, static_cast<Uint32>(got), MixerVolume(kHeadroom));
  }

  OggVorbis_File file_{};
  bool opened_ = false;
  SDL_AudioStream* convert_ = nullptr;
  bool loop_, ended_ = false;
  std::vector<Uint8> mixed_;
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
  explicit MixerOutput(const Spec& spec) : spec_(spec), output_(spec) {
    Mix_AllocateChannels(kChannels);
    for (int channel = 0; channel < kChannels; ++channel) {
      channel_levels_.emplace_back(spec);
      Mix_Volume(channel, MixerVolume(kHeadroom));
    }
    Mix_RegisterEffect(MIX_CHANNEL_POST, &ApplyRamp, nullptr, &output_);
  }
  ~MixerOutput() override {
    holds_.Stop();
    // A tune let go as its world ended is still fading out, and is freed once it has; a tune that the loader
    // has yet to open belongs to a voice that has gone, and is not opened.
    tunes_.Stop(true);
    loader_.Stop();
    // And the effects that ring on, as the game closes, fade out rather than stop mid-wave.
    const auto heard = [](int channel) { return Mix_Playing(channel) && !Mix_Paused(channel); };
    if (std::ranges::any_of(std::views::iota(0, kChannels), heard) || (hooked_ && !music_paused_)) {
      output_.To(0, kFadeOutMs);
      WaitUntil([&] { return output_.silent(); });
    }
    // Silenced before the ramp goes, which would leave them at full level for a callback in between.
    Mix_HaltChannel(-1);
    Hook(nullptr);
    Mix_UnregisterEffect(MIX_CHANNEL_POST, &ApplyRamp);
    for (const auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::unique_ptr<AudioVoice> Play(const SoundRequest& sound) override {
    // A tune is decoded as it plays, one at a time.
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
      paused_when_let_go_[kMusic] = music_paused_;
      output_.To(0, kFadeOutMs);
      holds_.Add([this, hold = ++holds_made_] {
        WaitUntil([&] { return output_.silent(); });
        const std::scoped_lock lock(hold_mutex_);
        if (held_ && hold == holds_made_) PauseAll();
      });
      return;
    }
    if (std::exchange(all_paused_, false)) {
      for (int channel = 0; channel < kChannels; ++channel)
        if (!paused_when_let_go_[channel]) Mix_Resume(channel);
      if (!paused_when_let_go_[kMusic]) PauseMusic(false);
    }
    output_.To(1, kFadeInMs);
  }

 private:
  // Until `done`, or for as long as three fades take, in case the sound thread has stalled.
  static void WaitUntil(const std::function<bool()>& done) {
    const auto given_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(3 * kFadeOutMs);
    while (!done() && std::chrono::steady_clock::now() < given_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  std::unique_ptr<AudioVoice> Stream(const SoundRequest& sound) {
    auto wish = std::make_shared<Wish>();
    wish->volume = sound.volume;
    // Set by the tunes' loader and cleared by the voice, each with the wish locked.
    auto tune = std::make_shared<Tune*>(nullptr);
    tunes_.Add([=, this] { OpenTune(sound, *wish, *tune); });
    return std::make_unique<PendingVoice>(
        wish, stream_taken_,
        [=, this] {
          if (!*tune) return;
          (*tune)->level.To(wish->volume, kChangeMs);
          SetPaused(kMusic, wish->paused);
        },
        [=, this] {
          if (*tune) Release(std::exchange(*tune, nullptr));
        });
  }

  // Makes `tune` the mixer's music, paused if the music is, and frees the one before.
  void Hook(Tune* tune) {
    const std::scoped_lock lock(hold_mutex_);
    if (tune) tune->paused = music_paused_.load();
    Mix_HookMusic(tune ? &Tune::MixInto : nullptr, tune);
    delete std::exchange(hooked_, tune);
  }

  // The tune fades out before it is freed, and the next one, opened after this, starts once it has. Paused,
  // it goes at once, as nothing is heard of it.
  void Release(Tune* tune) {
    if (music_paused_) return Hook(nullptr);
    tune->level.To(0, kFadeOutMs);
    tunes_.Add([this, tune] {
      WaitUntil([&] { return tune->level.silent(); });
      Hook(nullptr);
    });
  }

  void OpenTune(const SoundRequest& sound, Wish& wish, Tune*& out) {
    if (const std::scoped_lock lock(wish.mutex); wish.stopped) return;
    std::unique_ptr<Tune> tune = Tune::Open(sound.file, sound.loop, spec_);
    const std::scoped_lock lock(wish.mutex);
    if (!tune) return LogWarning("Cannot play {}", sound.file);
    if (wish.stopped) return;
    out = tune.get();
    tune->level.Set(0);
    tune->level.To(wish.volume, kFadeInMs);
    SetPaused(kMusic, wish.paused);
    Hook(tune.release());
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
          channel_levels_[channel].To(wish->volume, kChangeMs);
          SetPaused(channel, wish->paused);
        },
        [=, this] {
          // Nothing is heard of a paused channel or a silent one, which would go on unheard.
          if (Mix_Paused(channel) || channel_levels_[channel].silent()) return (void)Mix_HaltChannel(channel);
          channel_levels_[channel].To(0, kFadeOutMs);
          Mix_ExpireChannel(channel, 3 * kFadeOutMs);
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
    // A channel's effects go when its sound ends, so its level is given again for each; and one still fading
    // out makes way.
    if (Mix_Playing(channel)) Mix_HaltChannel(channel);
    channel_levels_[channel].Set(wish.volume);
    if (Mix_RegisterEffect(channel, &ApplyRamp, nullptr, &channel_levels_[channel]) == 0 ||
        Mix_PlayChannel(channel, chunk, sound.loop ? -1 : 0) < 0)
      return false;
    SetPaused(channel, wish.paused);
    return true;
  }

  static void SDLCALL ApplyRamp(int /*channel*/, void* stream, int bytes, void* ramp) {
    static_cast<Ramp*>(ramp)->Apply(stream, bytes);
  }

  // With the hold lock.
  void PauseMusic(bool paused) {
    music_paused_ = paused;
    if (hooked_) hooked_->paused = paused;
  }

  // With the hold lock.
  void PauseAll() {
    Mix_Pause(-1);
    PauseMusic(true);
    all_paused_ = true;
  }

  // While the output is held, what a voice is told is kept for when it is let go, and once the output has
  // faded out, the voice stays paused.
  void SetPaused(int channel, bool paused) {
    const std::scoped_lock lock(hold_mutex_);
    if (held_) paused_when_let_go_[channel] = paused;
    const bool pause = paused || all_paused_;
    if (channel == kMusic) return PauseMusic(pause);
    pause ? Mix_Pause(channel) : Mix_Resume(channel);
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

  Spec spec_;
  std::mutex chunks_mutex_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::array<bool, kChannels> channel_taken_{};
  std::deque<Ramp> channel_levels_;
  bool stream_taken_ = false;
  // The tune that the mixer plays, with the hold lock.
  Tune* hooked_ = nullptr;
  std::atomic<bool> music_paused_ = false;
  std::mutex hold_mutex_;
  // The last is the music's.
  std::array<bool, kChannels + 1> paused_when_let_go_{};
  bool held_ = false, all_paused_ = false;
  int holds_made_ = 0;
  // All that is heard, faded out while the output is held.
  Ramp output_;
  // Tunes, one after another, apart from effects, which need not wait while one fades out; and the pause
  // that follows a hold once the output has faded.
  Loader tunes_, loader_, holds_;
};

// The Linux sound library prints its own lines on the console, as when it looks for a card on a machine with
// none; they go to the log here, and the console has the one warning below, with the reason.
void LogSoundLibraryLine(const char* file, int line, const char* function, int error, const char* format,
                         ...) {
  std::array<char, 512> text{};
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text.data(), text.size(), format, arguments);
  va_end(arguments);
  Log("sound library, {}:{} {}: {}{}{}", file ? file : "", line, function ? function : "", text.data(),
      error ? ": " : "", error ? std::strerror(std::abs(error)) : "");
}

void RouteSoundLibraryLinesToTheLog() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  // SDL loads the same library when it opens the device, and finds it loaded, with this handler.
  static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  if (const auto set = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler")))
    set(&LogSoundLibraryLine);
}

}  // namespace

std::shared_ptr<AudioOutput> OpenAudioOutput() {
  RouteSoundLibraryLinesToTheLog();
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (started && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
    if (const std::optional<Spec> spec = Spec::OfMixer()) return std::make_shared<MixerOutput>(*spec);
    Mix_CloseAudio();
    SDL_SetError("the sound device takes no 16-bit samples");
  }
  const std::string why = SDL_GetError();
  // So that a later try starts afresh, with the driver asked for then.
  if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  LogWarning("No sound device ({}); the game runs silently.", why);
  return std::make_shared<AudioOutput>();
}

}  // namespace sixkeys
