// Where sound comes out. The base class is the silent back end, which a world has until it is given another.
#pragma once

#include <memory>
#include <string>

namespace sixkeys {

// One clip being played; destroying it stops the sound.
class AudioVoice {
 public:
  virtual ~AudioVoice() = default;
  virtual void SetVolume(float) {}
  virtual void SetPaused(bool) {}
};

struct SoundRequest {
  std::string file;
  float seconds = 0, volume = 1;
  bool loop = false;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Never null: what cannot be played is a silent voice.
  virtual std::unique_ptr<AudioVoice> Play(const SoundRequest&) { return std::make_unique<AudioVoice>(); }
  // Fades out and pauses every voice, those that start meanwhile too, or lets each go on as it was told to
  // and fades in.
  virtual void Hold(bool) {}
};

// The machine's sound device, or a silent output when it has none.
std::shared_ptr<AudioOutput> OpenAudioOutput();
// For the current world, before anything plays.
void SetAudioOutput(std::shared_ptr<AudioOutput> output);
// All the current world's sound holds, as a phone holds that of an app sent away, or goes on.
void HoldSound(bool held);

}  // namespace sixkeys
