#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"

namespace sixkeys {
namespace {

// Knows the volume of each voice that still exists.
struct CountingSpeaker : Speaker {
  struct CountedVoice : Voice {
    CountedVoice(Map<Voice*, float>& all, float volume) : all(all) { all[this] = volume; }
    ~CountedVoice() override { all.Remove(this); }
    void SetVolume(float volume) override { all[this] = volume; }
    Map<Voice*, float>& all;
  };
  std::unique_ptr<Voice> Play(const Sound& sound) override {
    return std::make_unique<CountedVoice>(voices, sound.volume);
  }
  Map<Voice*, float> voices;
};

struct Audio : testing::Test {
  void Wait(float seconds) {
    for (int frame = 0; frame < seconds * kStepsPerSecond; ++frame) world.Step();
  }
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
  const auto speaker = std::make_shared<CountingSpeaker>();
  SetSpeaker(speaker);
  source->clip = tune;
  source->loop = true;
  source->Play();
  source->PlayOnce(tune);
  EXPECT_EQ(speaker->voices.count(), 2);
  source->mute = true;
  Wait(tune.Length() + 1);
  EXPECT_TRUE(source->playing());
  ASSERT_EQ(speaker->voices.count(), 1);
  EXPECT_EQ(speaker->voices.front().second, 0);
  source->SetActive(false);
  EXPECT_EQ(speaker->voices.count(), 0);
}

}  // namespace
}  // namespace sixkeys
