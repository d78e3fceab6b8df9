// Where sound comes out. The base class is the silent back end, which a world has until it is given another.
#pragma once

#include <memory>
#include <string>

namespace sixkeys {

// One clip being played; destroying it stops the sound.
class Voice {
 public:
  virtual ~Voice() = default;
  virtual void SetVolume(float) {}
  virtual void SetPaused(bool) {}
};

struct Sound {
  std::string file;
  float seconds = 0, volume = 1;
  bool loop = false;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Never null: what cannot be played is a silent voice.
  virtual std::unique_ptr<Voice> Play(const Sound&) { return std::make_unique<Voice>(); }
};

// The machine's sound device, or a silent speaker when it has none.
std::shared_ptr<Speaker> OpenSpeaker();
// For the current world, before anything plays.
void SetSpeaker(std::shared_ptr<Speaker> speaker);

}  // namespace sixkeys
