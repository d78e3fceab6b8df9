#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sixkeys
