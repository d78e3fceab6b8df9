#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/assets/content.h"
#include "engine/audio/audio_source.h"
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

// Effects are decoded on another thread the first time, and start when they are ready, unless their voice has
// gone meanwhile.
TEST(SoundDevice, NewEffectsStartOnceDecodedUnlessStoppedBefore) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::shared_ptr<AudioOutput> output = OpenAudioOutput();
  const auto effect = [](const char* name) {
    const AudioClip clip{name};
    return SoundRequest{fmt::format("{}/sounds/{}.ogg", Content().assets, name), clip.Length()};
  };
  const auto playing_soon = [](int count) {
    for (int tries = 0; tries < 400 && Mix_Playing(-1) != count; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return Mix_Playing(-1);
  };
  output->Play(effect("XIPAI")).reset();
  std::unique_ptr<AudioVoice> heard = output->Play(effect("XIAOXITIXING"));
  heard->SetVolume(0.5f);
  EXPECT_EQ(playing_soon(1),
            1);  // The one that went first is never heard, though the loader came to it first.
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
  heard.reset();
  EXPECT_EQ(Mix_Playing(-1), 0);
  const std::unique_ptr<AudioVoice> again = output->Play(effect("XIAOXITIXING"));
  EXPECT_EQ(Mix_Playing(-1), 1);  // Decoded before: at once.
}

}  // namespace
}  // namespace sixkeys
