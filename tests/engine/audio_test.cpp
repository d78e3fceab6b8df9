#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/assets/content.h"
#include "engine/audio/audio_source.h"
#include "engine/device/files.h"
#include "engine/engine.h"
#include "engine/time_passes.h"

namespace sixkeys {
namespace {

// Knows the volume of each voice that still exists.
struct CountingOutput : AudioOutput {
  struct CountedVoice : AudioVoice {
    CountedVoice(Map<AudioVoice*, float>& all, float volume) : all(all) { all[this] = volume; }
    ~CountedVoice() override { all.Remove(this); }
    void SetVolume(float volume) override { all[this] = volume; }
    Map<AudioVoice*, float>& all;
  };
  std::unique_ptr<AudioVoice> Play(const SoundRequest& sound) override {
    return std::make_unique<CountedVoice>(voices, sound.volume);
  }
  Map<AudioVoice*, float> voices;
};

struct Audio : testing::Test {
  void Wait(float seconds) { StepSeconds(world, seconds); }
  World world;
  Ref<AudioSource> source = Node::Create("Source")->Add<AudioSource>();
  const AudioClip tune{"HUIJIA"};
};

TEST_F(Audio, PlaysForTheClipsLengthInRealTimeNotCountingPauses) {
  Time().scale = 0;
  source->clip = tune;
  source->Play();
  Wait(2);
  source->Pause();
  Wait(tune.Length());
  EXPECT_FALSE(source->playing());
  source->Resume();
  EXPECT_NEAR(source->time(), 2, 0.05);
  Wait(tune.Length() - 2.1f);
  EXPECT_TRUE(source->playing());
  Wait(0.2f);
  EXPECT_FALSE(source->playing());
}

TEST_F(Audio, VoicesFollowTheirSourceAndEndWithIt) {
  const auto output = std::make_shared<CountingOutput>();
  SetAudioOutput(output);
  source->clip = tune;
  source->loop = true;
  source->Play();
  source->PlayOnce(tune);
  EXPECT_EQ(output->voices.count(), 2);
  source->mute = true;
  Wait(tune.Length() + 1);
  EXPECT_TRUE(source->playing());
  ASSERT_EQ(output->voices.count(), 1);
  EXPECT_EQ(output->voices.front().second, 0);
  source->SetActive(false);
  EXPECT_EQ(output->voices.count(), 0);
}

struct SoundDevice : testing::Test {
  static SoundRequest Effect(const char* name, bool loop = false) {
    const AudioClip clip{name};
    return SoundRequest{fmt::format("{}/sounds/{}.ogg", Content().assets, name), clip.Length(), 1, loop};
  }
  static int PlayingSoon(int count) {
    for (int tries = 0; tries < 400 && Mix_Playing(-1) != count; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return Mix_Playing(-1);
  }
  static int PausedSoon(int count) {
    for (int tries = 0; tries < 400 && Mix_Paused(-1) != count; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return Mix_Paused(-1);
  }
  const std::shared_ptr<AudioOutput> output = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return OpenAudioOutput();
  }();
};

// Effects are decoded on another thread the first time, and start when they are ready, unless their voice has
// gone meanwhile. One stopped while it is heard fades out, and a new one takes another channel meanwhile.
TEST_F(SoundDevice, NewEffectsStartOnceDecodedUnlessStoppedBefore) {
  const auto effect = [](const char* name) { return Effect(name); };
  const auto playing_soon = PlayingSoon;
  output->Play(effect("XIPAI")).reset();
  std::unique_ptr<AudioVoice> heard = output->Play(Effect("XIAOXITIXING", true));
  heard->SetVolume(0.5f);
  EXPECT_EQ(playing_soon(1),
            1);  // The one that went first is never heard, though the loader came to it first.
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
  heard.reset();
  EXPECT_EQ(Mix_FadingChannel(0), MIX_FADING_OUT);
  const std::unique_ptr<AudioVoice> again = output->Play(effect("XIAOXITIXING"));
  EXPECT_EQ(Mix_Playing(1), 1);  // Decoded before: at once.
  EXPECT_EQ(Mix_FadingChannel(0), MIX_FADING_OUT);
  for (int tries = 0; tries < 400 && Mix_Playing(0); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(Mix_Playing(0), 0);
  // One at no volume stops at once, rather than go on unheard.
  std::unique_ptr<AudioVoice> muted = output->Play(Effect("XIAOXITIXING", true));
  muted->SetVolume(0);
  ASSERT_EQ(Mix_Playing(0), 1);
  muted.reset();
  EXPECT_EQ(Mix_Playing(0), 0);
}

// As for a minimised window: all is paused, also what the loader starts meanwhile, and then each voice goes
// on as it was last told. Tunes hold alike.
TEST_F(SoundDevice, AHeldOutputPausesEveryVoiceUntilLetGo) {
  const std::unique_ptr<AudioVoice> heard = output->Play(Effect("XIAOXITIXING", true));
  const std::unique_ptr<AudioVoice> paused = output->Play(Effect("XIPAI", true));
  paused->SetPaused(true);
  ASSERT_EQ(PlayingSoon(2), 2);
  output->Hold(true);
  const std::unique_ptr<AudioVoice> meanwhile = output->Play(Effect("KAIMEN", true));
  ASSERT_EQ(PlayingSoon(3), 3);
  heard->SetPaused(false);
  EXPECT_EQ(PausedSoon(3), 3);
  heard->SetPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 3);
  output->Hold(false);
  EXPECT_EQ(Mix_Paused(-1), 1);
  EXPECT_EQ(Mix_Paused(1), 1);
}

// A world that ends as its tune fades out lets go of the tune with its output: nothing of it plays on, and
// its file is closed. Closed one after another, as each game that playtest launches is, they once piled up.
TEST_F(SoundDevice, ATuneLetGoAsTheOutputClosesIsFreed) {
  const SoundRequest tune = Effect("HUIJIA", true);
  ASSERT_GE(tune.seconds, 20);  // So it is streamed, from its file.
  const std::filesystem::path file = std::filesystem::canonical(tune.file);
  const auto opened = [&] {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      count += std::filesystem::read_symlink(entry.path(), error) == file;
    }
    return count;
  };
  for (int round = 0; round < 3; ++round) {
    std::shared_ptr<AudioOutput> own = OpenAudioOutput();
    std::unique_ptr<AudioVoice> voice = own->Play(tune);
    for (int tries = 0; tries < 400 && Mix_PlayingMusic() == 0; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    ASSERT_EQ(opened(), 1);
    voice.reset();
    own.reset();
    EXPECT_EQ(opened(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
  }
}

// A steady level, of which each frame of the output shows how loud it is heard: held, it falls to nothing in
// 0.1 s and only then pauses; let go, it rises again as gently. Neither jumps, as a cut would.
TEST_F(SoundDevice, HoldingFadesAllOutAndLettingGoFadesItIn) {
  constexpr Sint16 kLevel = 8000;
  const TemporaryFolder folder;
  const std::string file = folder.path() + "/level.wav";
  {
    const int frames = 44100;
    std::vector<Sint16> samples(2 * frames, kLevel);
    const auto bytes = static_cast<Uint32>(samples.size() * sizeof(Sint16));
    std::string wav = "RIFF....WAVEfmt ";
    const auto add = [&](auto value) { wav.append(reinterpret_cast<const char*>(&value), sizeof value); };
    add(Uint32{16}), add(Uint16{1}), add(Uint16{2}), add(Uint32{44100}), add(Uint32{44100 * 4});
    add(Uint16{4}), add(Uint16{16});
    wav += "data";
    add(bytes);
    wav.append(reinterpret_cast<const char*>(samples.data()), bytes);
    const Uint32 riff = static_cast<Uint32>(wav.size()) - 8;
    std::memcpy(wav.data() + 4, &riff, 4);
    ASSERT_TRUE(WriteFile(file, wav));
  }
  struct Heard {
    std::mutex mutex;
    std::vector<Sint16> left;
  } heard;
  Mix_SetPostMix(
      [](void* to, Uint8* stream, int bytes) {
        auto& heard = *static_cast<Heard*>(to);
        const std::scoped_lock lock(heard.mutex);
        for (int at = 0; at + 4 <= bytes; at += 4)
          heard.left.push_back(*reinterpret_cast<Sint16*>(stream + at));
      },
      &heard);
  const auto last = [&] {
    const std::scoped_lock lock(heard.mutex);
    return heard.left.empty() ? 0 : heard.left.back();
  };
  const auto wait_for = [&](Sint16 level) {
    for (int tries = 0; tries < 400 && last() != level; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return last();
  };
  const std::unique_ptr<AudioVoice> voice = output->Play({file, 1, 1, true});
  ASSERT_EQ(wait_for(kLevel), kLevel);
  output->Hold(true);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(PausedSoon(1), 1);
  EXPECT_EQ(wait_for(0), 0);
  output->Hold(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(wait_for(kLevel), kLevel);
  Mix_SetPostMix(nullptr, nullptr);

  const std::vector<Sint16>& left = heard.left;
  const auto first = std::ranges::find(left, kLevel);
  int steepest = 0, fall = 0, rise = 0, silent = 0;
  for (auto at = first; at + 1 < left.end(); ++at) {
    steepest = std::max(steepest, std::abs(at[1] - at[0]));
    fall += at[1] < at[0];
    rise += at[1] > at[0];
    silent += at[1] == 0;
  }
  EXPECT_LE(steepest, kLevel / 4410 + 1);
  EXPECT_GE(fall, 4000);
  EXPECT_GE(rise, 4000);
  EXPECT_GT(silent, 0);
}

}  // namespace
}  // namespace sixkeys
