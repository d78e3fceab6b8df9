#include <SDL_mixer.h>
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <numbers>
#include <thread>
#include <utility>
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
  EXPECT_EQ(playing_soon(1),
            1);  // The one that went first is never heard, though the loader came to it first.
  ASSERT_EQ(Mix_Playing(0), 1);
  heard.reset();
  EXPECT_EQ(Mix_Playing(0), 1);  // Fading out.
  const std::unique_ptr<AudioVoice> again = output->Play(effect("XIAOXITIXING"));
  EXPECT_EQ(Mix_Playing(1), 1);  // Decoded before: at once.
  EXPECT_EQ(Mix_Playing(0), 1);
  for (int tries = 0; tries < 400 && Mix_Playing(0); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(Mix_Playing(0), 0);
  // A loop at no volume ends too, rather than go on unheard.
  std::unique_ptr<AudioVoice> muted = output->Play(Effect("XIAOXITIXING", true));
  muted->SetVolume(0);
  ASSERT_EQ(Mix_Playing(0), 1);
  muted.reset();
  for (int tries = 0; tries < 400 && Mix_Playing(0); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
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
TEST(SoundDeviceAlone, ATuneLetGoAsTheOutputClosesIsFreed) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const SoundRequest tune = SoundDevice::Effect("HUIJIA", true);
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
    for (int tries = 0; tries < 400 && Mix_GetMusicHookData() == nullptr; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_NE(Mix_GetMusicHookData(), nullptr);
    ASSERT_EQ(opened(), 1);
    voice.reset();
    own.reset();
    EXPECT_EQ(opened(), 0);
    EXPECT_EQ(Mix_GetMusicHookData(), nullptr);
  }
}

// What the output sends to the device, in its left channel.
class Heard {
 public:
  Heard() {
    Mix_SetPostMix(
        [](void* to, Uint8* stream, int bytes) {
          auto& heard = *static_cast<Heard*>(to);
          const std::scoped_lock lock(heard.mutex_);
          for (int at = 0; at + 4 <= bytes; at += 4)
            heard.left_.push_back(*reinterpret_cast<Sint16*>(stream + at));
        },
        this);
  }
  ~Heard() { Mix_SetPostMix(nullptr, nullptr); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;

  std::vector<Sint16> left() {
    const std::scoped_lock lock(mutex_);
    return left_;
  }
  // Waits until the last 10 ms are silent, or all heard.
  bool Becomes(bool silent) {
    return Until([&](auto begin, auto end) {
      return std::all_of(begin, end, [&](Sint16 sample) { return (std::abs(sample) <= 2) == silent; });
    });
  }
  // Waits until the last 10 ms peak at `level`.
  bool Reaches(int level) {
    return Until([&](auto begin, auto end) {
      return std::any_of(begin, end, [&](Sint16 sample) { return std::abs(sample) >= level; });
    });
  }

 private:
  bool Until(auto test) {
    constexpr std::size_t kFrames = 441;
    for (int tries = 0; tries < 400; ++tries) {
      {
        const std::scoped_lock lock(mutex_);
        if (left_.size() >= kFrames && test(left_.end() - kFrames, left_.end())) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

 public:
 private:
  std::mutex mutex_;
  std::vector<Sint16> left_;
};

// The largest step from one sample to the next, from `from` on.
int Steepest(const std::vector<Sint16>& samples, std::size_t from = 0) {
  int steepest = 0;
  for (std::size_t at = from; at + 1 < samples.size(); ++at)
    steepest = std::max(steepest, std::abs(samples[at + 1] - samples[at]));
  return steepest;
}

// A second of one steady level, in both channels.
std::string WriteLevel(const std::string& folder, Sint16 level) {
  const int frames = 44100;
  std::vector<Sint16> samples(2 * frames, level);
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
  const std::string file = fmt::format("{}/level{}.wav", folder, level);
  EXPECT_TRUE(WriteFile(file, wav));
  return file;
}

// A steady level, of which each frame of the output shows how loud it is heard: held, it falls to nothing in
// 0.1 s and only then pauses; let go, it rises again as gently. Neither jumps, as a cut would.
TEST_F(SoundDevice, HoldingFadesAllOutAndLettingGoFadesItIn) {
  const TemporaryFolder folder;
  const std::string file = WriteLevel(folder.path(), 8000);
  Heard heard;
  const std::unique_ptr<AudioVoice> voice = output->Play({file, 1, 1, true});
  ASSERT_TRUE(heard.Becomes(false));
  const Sint16 level = heard.left().back();
  ASSERT_TRUE(heard.Reaches(level));  // Below the clip's own, which leaves room for another.
  output->Hold(true);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(PausedSoon(1), 1);
  EXPECT_TRUE(heard.Becomes(true));
  output->Hold(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_TRUE(heard.Reaches(level));

  const std::vector<Sint16> left = heard.left();
  const auto first = std::ranges::find(left, level);
  int fall = 0, rise = 0, silent = 0;
  for (auto at = first; at + 1 < left.end(); ++at) {
    fall += at[1] < at[0];
    rise += at[1] > at[0];
    silent += at[1] == 0;
  }
  EXPECT_LE(Steepest(left, first - left.begin()), level / 4410 + 1);
  EXPECT_GE(fall, 4000);
  EXPECT_GE(rise, 4000);
  EXPECT_GT(silent, 0);
}

// Two sounds as loud as the wheel's tune and its tick at their peaks, heard together, as on the lottery
// wheel, stay within what the output holds, where each at its own level would clip.
TEST_F(SoundDevice, ATuneAndAnEffectTogetherDoNotClip) {
  constexpr Sint16 kPeak = 23000;  // 0.7 of full scale.
  const TemporaryFolder folder;
  const std::string file = WriteLevel(folder.path(), kPeak);
  Heard heard;
  const std::unique_ptr<AudioVoice> one = output->Play({file, 1, 1, true});
  const std::unique_ptr<AudioVoice> two = output->Play({file, 1, 1, true});
  ASSERT_EQ(PlayingSoon(2), 2);
  ASSERT_TRUE(heard.Becomes(false));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::vector<Sint16> left = heard.left();
  const Sint16 loudest = *std::ranges::max_element(left);
  EXPECT_GT(loudest, kPeak);
  EXPECT_LT(loudest, 32767);
}

// An effect stopped as the game closes still fades out before the device goes, rather than stop mid-wave.
TEST(SoundDeviceAlone, ClosingFadesOutWhatStillRings) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const TemporaryFolder folder;
  const std::string file = WriteLevel(folder.path(), 8000);
  std::shared_ptr<AudioOutput> output = OpenAudioOutput();
  Heard heard;
  std::unique_ptr<AudioVoice> voice = output->Play({file, 1, 1, true});
  ASSERT_TRUE(heard.Becomes(false));
  const Sint16 level = heard.left().back();
  voice.reset();
  output.reset();
  const std::vector<Sint16> left = heard.left();
  EXPECT_EQ(left.back(), 0);
  // The voice's fade and the output's, together.
  EXPECT_LE(Steepest(left, std::ranges::find(left, level) - left.begin()), 2 * level / 4410 + 2);
}

// Two seconds of a low tone, in the form that tunes take.
std::string WriteTone(const std::string& folder) {
  constexpr int kRate = 44100, kFrames = 2 * kRate;
  vorbis_info info;
  vorbis_info_init(&info);
  vorbis_encode_init_vbr(&info, 2, kRate, 0.5f);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  std::string ogg;
  ogg_page page;
  const auto write = [&](auto next) {
    while (next(&stream, &page)) {
      ogg.append(reinterpret_cast<const char*>(page.header), page.header_len);
      ogg.append(reinterpret_cast<const char*>(page.body), page.body_len);
    }
  };
  ogg_packet header, comments, codes;
  vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &codes);
  for (ogg_packet* packet : {&header, &comments, &codes}) ogg_stream_packetin(&stream, packet);
  write(ogg_stream_flush);
  float** buffer = vorbis_analysis_buffer(&dsp, kFrames);
  // Whole periods, so that it loops without a seam.
  for (int frame = 0; frame < kFrames; ++frame)
    buffer[0][frame] = buffer[1][frame] =
        0.5f * std::sin(2 * std::numbers::pi_v<float> * 150 * frame / kRate);
  vorbis_analysis_wrote(&dsp, kFrames);
  vorbis_analysis_wrote(&dsp, 0);
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      write(ogg_stream_pageout);
    }
  }
  write(ogg_stream_flush);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  const std::string file = folder + "/tone.ogg";
  EXPECT_TRUE(WriteFile(file, ogg));
  return file;
}

// Silenced and heard again, as an advertisement or the settings do, and then stopped, a tune and an effect
// each go to their new level over a few milliseconds: the tone's wave never jumps further than it does of
// itself. A cut, or a level that changes only once a buffer, would jump by as much as the tone is loud.
TEST_F(SoundDevice, EveryChangeOfLevelIsARamp) {
  const TemporaryFolder folder;
  const std::string tone = WriteTone(folder.path());
  const int kFull = 10000;                   // Near the tone's peak, heard below its own level.
  for (const float seconds : {30.f, 2.f}) {  // Streamed, as tunes are, and whole, as effects are.
    SCOPED_TRACE(seconds);
    Heard heard;
    std::unique_ptr<AudioVoice> voice = output->Play({tone, seconds, 1, true});
    ASSERT_TRUE(heard.Reaches(kFull));  // Past the fade in.
    const std::size_t steady = heard.left().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int own = Steepest(heard.left(), steady);
    EXPECT_GT(own, 100);
    voice->SetVolume(0);
    EXPECT_TRUE(heard.Becomes(true));
    voice->SetVolume(1);
    EXPECT_TRUE(heard.Reaches(kFull));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    voice.reset();
    EXPECT_TRUE(heard.Becomes(true));
    EXPECT_LE(Steepest(heard.left(), steady), own * 11 / 10);
  }
}

// Where the Linux sound library finds no device it has its say in the log, and the console hears only the
// game's one warning. A device found afterwards is opened as usual.
TEST(SoundDeviceAlone, WithNoDeviceTheConsoleHasOnlyTheGamesWarning) {
  if (!dlopen("libasound.so.2", RTLD_NOW)) GTEST_SKIP() << "This machine has no Linux sound library.";
  const TemporaryFolder folder;
  const std::string log = folder.path() + "/game.log";
  ASSERT_TRUE(KeepLogIn(log));
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "no_such_device", 1);
  testing::internal::CaptureStderr();
  const std::shared_ptr<AudioOutput> silent = OpenAudioOutput();
  const std::string console = testing::internal::GetCapturedStderr();
  KeepLogIn("");
  unsetenv("AUDIODEV");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_THAT(console,
              testing::MatchesRegex("warning: No sound device \\(.+\\); the game runs silently\\.\n"));
  EXPECT_THAT(ReadFile(log).value_or(""), testing::HasSubstr("sound library, "));
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  const std::shared_ptr<AudioOutput> output = OpenAudioOutput();
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 1);
}

}  // namespace
}  // namespace sixkeys
