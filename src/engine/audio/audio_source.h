// Sound. A source knows whether it plays from its clip's length, so it behaves the same with no sound device.
#pragma once

#include "engine/scene/component.h"

namespace sixkeys {

// The name of a clip in content/sounds/. In content a missing one is an error with file and line.
struct AudioClip {
  std::string name;

  explicit operator bool() const { return !name.empty(); }
  bool Exists() const;
  float Length() const;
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
};

}  // namespace sixkeys
