// Sound. A source knows whether it plays from its clip's length, so it behaves the same with no sound device.
#pragma once

#include "engine/audio/audio_output.h"
#include "engine/scene/component.h"

namespace sixkeys {

// The name of a clip in content/sounds/. In content a missing one is an error with file and line.
struct AudioClip {
  std::string name;

  explicit operator bool() const { return !name.empty(); }
  bool Exists() const;
  float Length() const;
  // Whether it was made to loop, without a gap at its end; otherwise the silence there was cut.
  bool Loops() const;
  bool operator==(const AudioClip&) const = default;
};
SIXKEYS_PLAIN_CODEC(AudioClip);

// Stops when it is hidden or destroyed.
class AudioSource : public Component {
 public:
  AudioClip clip;
  bool loop = false, mute = false, auto_play = false;
  float volume = 1;
  FIELDS(clip, loop, mute, auto_play, volume);

  void Play();
  void Stop();
  void Pause();
  void Resume();
  // Beside whatever it is playing.
  void PlayOnce(const AudioClip& once);
  bool playing() const;
  // Seconds into the clip.
  float time() const;

  void OnEnabled() override;
  void OnUpdate() override;
  void OnDisabled() override { Stop(); }

 private:
  struct Playback {
    double Elapsed() const;
    bool Ended(float seconds_ago = 0) const;

    std::unique_ptr<AudioVoice> voice;
    SoundRequest sound;
    double began = 0;
    std::optional<double> paused_at;
  };

  float Loudness() const { return mute ? 0 : Clamp01(volume); }
  std::optional<Playback> Begin(const AudioClip& what, bool looping) const;
  void SetPaused(bool paused);
  void ForEachPlayback(auto visit);

  std::optional<Playback> main_;
  std::vector<Playback> once_;
};

}  // namespace sixkeys
