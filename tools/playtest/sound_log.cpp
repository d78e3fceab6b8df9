/*
 * Plays nothing: a sound asked of the output becomes a voice that writes to standard error when it
 * is made, when its volume changes and when it is destroyed early. The caller owns the voice, so
 * the moment it lets go decides whether a stop is written.
 */
#include "playtest/sound_log.h"

#include <fmt/format.h>

#include <filesystem>
#include <iostream>

#include "engine/time/clock.h"
#include "playtest/screen.h"

namespace sixkeys::playtest {
namespace {

// The page is named where a sound starts; a sound may stop as the game closes, when there is none.
void Say(std::string_view what, std::string_view name, float volume, bool on_page = false) {
  std::string page;
  if (on_page) page = Screen().page() ? ", on " + PlainName(Screen().page()) : ", on no page";
  std::cerr << fmt::format("sound {:8.2f} s  {} {} at {:.2f}{}\n", Time().real_time, what, name, volume,
                           page);
}

class LoggedVoice : public AudioVoice {
 public:
  explicit LoggedVoice(const SoundRequest& sound)
      : name_(std::filesystem::path(sound.file).stem().string()),
        volume_(sound.volume),
        loop_(sound.loop),
        ends_(Time().real_time + sound.seconds) {
    Say(loop_ ? "loops" : "plays", name_, volume_, true);
  }
  ~LoggedVoice() override {
    // A sound that has run out ends without a line: one of 2 s begun at 10 s writes a stop if
    // destroyed at 11.5 s, but not at 12 s. A loop has no end of its own, so it always writes one.
    if (loop_ || Time().real_time < ends_) Say("stops", name_, volume_);
  }
  void SetVolume(float volume) override {
    if (volume != volume_) Say("volume", name_, volume);
    volume_ = volume;
  }

 private:
  std::string name_;
  float volume_;
  bool loop_;
  double ends_;
};

class LoggingOutput : public AudioOutput {
 public:
  std::unique_ptr<AudioVoice> Play(const SoundRequest& sound) override {
    return std::make_unique<LoggedVoice>(sound);
  }
};

}  // namespace

std::shared_ptr<AudioOutput> SoundLog() { return std::make_shared<LoggingOutput>(); }

}  // namespace sixkeys::playtest
