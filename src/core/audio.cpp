/*
 * Plays music and effects by giving each sound its own source and a record in voices_, and
 * silences them through volume. The free functions at the end pass requests to AudioManager, which
 * remembers the current track and hands the work to EffectSoundManager. There the play calls meet
 * in Play, and the stop calls and the timed cleanup in StopWhere. A source can vanish with the
 * page that owns it, so its record is dropped before the list is used.
 */
#include "core/audio.h"

#include "core/game_manage.h"
#include "engine/assets/content.h"
#include "engine/audio/audio_source.h"

namespace sixkeys {
namespace {

// At 0.05 seconds there are about 20 ticks a second, so ten effects that end together take about
// half a second to clear.
constexpr float kCleanupSeconds = 0.05f;

EffectSoundManager& Player() { return *EffectSoundManager::_EffectSoundManager; }

bool IsSwitchedOn(SoundKind kind) {
  // Without a game manager there are no settings to read, and both kinds count as switched on.
  if (!GameManage::Instance) return true;
  return kind == SoundKind::kMusic ? Game().ArchiveData.Music : Game().ArchiveData.Sound;
}

}  // namespace

void EffectSoundManager::OnStarted() { Repeat(0, kCleanupSeconds, &EffectSoundManager::DeletAudioSound); }

template <class Test>
void EffectSoundManager::StopWhere(Test test) {
  // Has to come first, since the loop below calls Stop through each matching source and an orphan
  // has none.
  ForgetOrphans();
  std::erase_if(voices_, [&](const Voice& voice) {
    if (!test(voice)) return false;
    voice.source->Stop();
    DestroyNow(voice.source);
    return true;
  });
}

void EffectSoundManager::ForgetOrphans() {
  std::erase_if(voices_, [](const Voice& voice) { return !voice.source; });
}

void EffectSoundManager::PlayMusic(EffectSoundType sound, SoundKind kind, bool loop) {
  // Only music makes room for itself; effects may overlap, even with the same sound.
  if (kind == SoundKind::kMusic) StopAllMusicSound();
  Play({.sound = sound, .kind = kind, .loop = loop});
}

void EffectSoundManager::PlayOnlyMusic(EffectSoundType sound, float volume, bool loop, Ref<Node> owner) {
  ForgetOrphans();
  for (const Voice& voice : voices_)
    if (voice.exclusive && voice.sound == sound) return;
  Play({.sound = sound, .kind = SoundKind::kEffect, .loop = loop, .exclusive = true, .volume = volume},
       owner);
}

void EffectSoundManager::Play(Voice voice, Ref<Node> owner) {
  const AudioClip clip{NameOf(voice.sound)};
  // A missing clip is logged and leaves no voice behind. Music that does not loop is only reported
  // below, and still plays.
  if (!clip.Exists()) return LogError("there is no sound {}", clip.name);
  if (voice.kind == SoundKind::kMusic && !clip.Loops())
    ReportError(fmt::format(
        "{} is played as music, but content/sounds/ makes it an effect, which does not loop evenly",
        clip.name));
  voice.source = owner ? owner->Add<AudioSource>() : Add<AudioSource>();
  voice.source->clip = clip;
  voice.source->loop = voice.loop;
  // A muted sound still starts, at volume 0, so that it is heard from where it has got to once
  // sound is back on.
  voice.source->volume = VolumeOf(voice);
  voice.source->Play();
  voices_.push_back(std::move(voice));
}

float EffectSoundManager::VolumeOf(const Voice& voice) const {
  // The voice keeps its own volume: one of 0.5 gives 0 while muted and 0.5 again afterwards.
  return !muted_ && IsSwitchedOn(voice.kind) ? voice.volume : 0;
}

void EffectSoundManager::StopAudioSound(EffectSoundType sound) {
  StopWhere([=](const Voice& voice) { return voice.loop && voice.sound == sound; });
}

void EffectSoundManager::StopAllMusicSound() {
  StopWhere([](const Voice& voice) { return voice.kind == SoundKind::kMusic; });
}

void EffectSoundManager::StopAllEffects() {
  StopWhere([](const Voice& voice) { return voice.kind == SoundKind::kEffect; });
}

void EffectSoundManager::UpdateSound() {
  ForgetOrphans();
  for (const Voice& voice : voices_) voice.source->volume = VolumeOf(voice);
}

void EffectSoundManager::SetMute(bool muted) {
  muted_ = muted;
  UpdateSound();
}

// One finished source a tick.
void EffectSoundManager::DeletAudioSound() {
  ForgetOrphans();
  // The source is only noted in the loop and removed after it, because erasing from voices_ would
  // upset the iteration.
  Ref<AudioSource> finished;
  for (const Voice& voice : voices_)
    if (!voice.source->playing()) finished = voice.source;
  if (finished) StopWhere([&](const Voice& voice) { return voice.source == finished; });
}
COMPONENT(EffectSoundManager, Component);

void AudioManager::NewPlayBGAudio(EffectSoundType track) {
  // The exchange stores the new track and returns the old one, so asking for the same track again
  // changes nothing.
  if (std::exchange(Cur_PlaySoundType, track) != track) Player().PlayMusic(track, SoundKind::kMusic, true);
}

void AudioManager::NewStopBGAudio() {
  // Resetting the track to None lets the same music be started again later.
  Player().StopAudioSound(std::exchange(Cur_PlaySoundType, EffectSoundType::None));
}

void AudioManager::NewPlayAudioEffect(EffectSoundType effect) {
  Player().PlayMusic(effect, SoundKind::kEffect, false);
}

void AudioManager::ClearEffct() { Player().StopAllEffects(); }
void AudioManager::SetMute(bool isMute) { Player().SetMute(isMute); }
COMPONENT(AudioManager, Component);

void PlayBackground(EffectSoundType track) {
  if (track == EffectSoundType::None) return StopBackground();
  if (AudioManager::Instance && track != EffectSoundType::NO_NO)
    AudioManager::Instance->NewPlayBGAudio(track);
}

void StopBackground() {
  if (AudioManager::Instance) AudioManager::Instance->NewStopBGAudio();
}

void PlayEffect(EffectSoundType effect) {
  if (AudioManager::Instance) AudioManager::Instance->NewPlayAudioEffect(effect);
}

List<std::string> SoundsWithoutClips(const std::function<bool(const std::string&)>& has_clip) {
  List<std::string> missing;
  for (const auto& [name, number] : EnumInfoOf(EffectSoundType{}).members)
    if (name != "None" && name != "NO_NO" && !has_clip(name)) missing.push_back(name);
  return missing;
}

namespace {

void CheckSoundClips() {
  for (const std::string& name :
       SoundsWithoutClips([](const std::string& clip) { return AudioClip{clip}.Exists(); }))
    ReportError(fmt::format(
        "EffectSoundType::{} in core/audio.h has no clip: content/sounds/ holds no {}.abc or {}.sox", name,
        name, name));
}
LINT_CHECK(CheckSoundClips);

}  // namespace

}  // namespace sixkeys
