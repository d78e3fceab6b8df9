/*
 * Turns a component's play, pause and stop calls into voices on the current world's output, and
 * keeps its own clock for each voice, so whether a sound has ended follows from the clip's listed
 * length and not from the device. A playback begins only on an enabled component in an active
 * node, and owns its voice, so dropping the playback stops the sound. The update each frame drops
 * what has ended and passes on changes of volume.
 */
#include "engine/audio/audio_source.h"

#include <map>

#include "engine/assets/content.h"
#include "engine/base/strings.h"
#include "engine/device/files.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"

namespace sixkeys {
namespace {

// The sound device lags behind the game's clock, so a voice is kept for a while after its clip has ended.
constexpr float kRingOutSeconds = 0.5f;

struct CurrentOutput {
  std::shared_ptr<AudioOutput> output = std::make_shared<AudioOutput>();
};

std::string SoundFile(std::string_view name) { return fmt::format("{}/sounds/{}", Content().assets, name); }

struct Listed {
  float seconds = 0;
  bool loops = false;
};

// Read once, on first use, and kept for the whole run. A line with fewer than two cells is
// skipped, an unreadable length counts as 0, the last of two lines with the same name wins, and
// with no index every clip is unknown.
const std::map<std::string, Listed>& Clips() {
  static const auto clips = [] {
    std::map<std::string, Listed> listed;
    for (const std::string& line : Split(ReadFile(SoundFile("index.tsv")).value_or(""), "\n"))
      if (const List<std::string> cells = Split(line, "\t"); cells.count() >= 2)
        listed[cells[0]] = {static_cast<float>(ParseNumber(cells[1]).value_or(0)),
                            cells.count() >= 3 && cells[2] == "loops"};
    return listed;
  }();
  return clips;
}

}  // namespace

void SetAudioOutput(std::shared_ptr<AudioOutput> output) {
  World::Service<CurrentOutput>().output = std::move(output);
}

void HoldSound(bool held) { World::Service<CurrentOutput>().output->Hold(held); }

bool AudioClip::Exists() const { return Clips().contains(name); }
float AudioClip::Length() const { return Exists() ? Clips().at(name).seconds : 0; }
bool AudioClip::Loops() const { return Exists() && Clips().at(name).loops; }

void Codec<AudioClip>::Read(const Value& value, AudioClip& out, const Reading& reading) {
  out.name = value.AsText();
  if (reading.strict && out && !out.Exists()) value.Reject(fmt::format("unknown sound '{}'", out.name));
}

Value Codec<AudioClip>::Write(const AudioClip& in) { return in.name; }

// While paused this stands still, since it is measured up to the pause.
double AudioSource::Playback::Elapsed() const { return paused_at.value_or(Time().real_time) - began; }

bool AudioSource::Playback::Ended(float seconds_ago) const {
  return !sound.loop && Elapsed() >= sound.seconds + seconds_ago;
}

void AudioSource::ForEachPlayback(auto visit) {
  if (main_) visit(*main_);
  for (Playback& playback : once_) visit(playback);
}

std::optional<AudioSource::Playback> AudioSource::Begin(const AudioClip& what, bool looping) const {
  if (!what || !enabled() || !node()->active()) return {};
  if (!what.Exists()) {
    ReportError(fmt::format("{}: unknown sound '{}'", Path(), what.name));
    return {};
  }
  const SoundRequest sound{SoundFile(what.name + ".ogg"), what.Length(), Loudness(), looping};
  return Playback{World::Service<CurrentOutput>().output->Play(sound), sound, Time().real_time};
}

void AudioSource::Play() {
  main_.reset();  // First, so that one tune hands the output's stream on to the next.
  main_ = Begin(clip, loop);
}

void AudioSource::PlayOnce(const AudioClip& once) {
  if (auto playback = Begin(once, false)) once_.push_back(std::move(*playback));
}

void AudioSource::Stop() {
  main_.reset();
  once_.clear();
}

void AudioSource::Pause() { SetPaused(true); }
void AudioSource::Resume() { SetPaused(false); }

// Moves the start so that the time spent paused does not count: begun at 10 and paused at 13, a
// sound resumed at 20 gets 17 as its start and is still 3 seconds in. The start must be worked out
// before `paused_at` changes, as Elapsed() reads it. Pausing twice does no harm.
void AudioSource::SetPaused(bool paused) {
  ForEachPlayback([&](Playback& playback) {
    playback.began = Time().real_time - playback.Elapsed();
    playback.paused_at = paused ? std::optional(Time().real_time) : std::nullopt;
    playback.voice->SetPaused(paused);
  });
}

bool AudioSource::playing() const {
  const auto sounds = [](const Playback& playback) { return !playback.paused_at && !playback.Ended(); };
  return (main_ && sounds(*main_)) || std::ranges::any_of(once_, sounds);
}

float AudioSource::time() const {
  // The length check also keeps fmod from dividing by zero. A 4 second loop that has run for 9
  // seconds is at 1.
  if (!main_ || main_->Ended() || main_->sound.seconds <= 0) return 0;
  return std::fmod(main_->Elapsed(), main_->sound.seconds);
}

void AudioSource::OnEnabled() {
  if (auto_play) Play();
}

void AudioSource::OnUpdate() {
  // A 2 second clip stops counting as playing at 2 seconds, but its voice is let go at 2.5.
  if (main_ && main_->Ended(kRingOutSeconds)) main_.reset();
  std::erase_if(once_, [](const Playback& playback) { return playback.Ended(kRingOutSeconds); });
  ForEachPlayback([&](Playback& playback) {
    // The exchange stores the new loudness and compares the old, so the voice is told only of a
    // change.
    if (std::exchange(playback.sound.volume, Loudness()) != Loudness()) playback.voice->SetVolume(Loudness());
  });
}

COMPONENT(AudioSource, Component);

}  // namespace sixkeys
