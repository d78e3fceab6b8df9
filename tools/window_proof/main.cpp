// Shows the proof scene in a real window while the script `run` works the mouse and the keyboard, and
// succeeds once everything that the script does has had its effect.
#include "engine/assets/content.h"
#include "engine/audio/audio_output.h"
#include "engine/device/files.h"
#include "engine/device/window.h"
#include "engine/engine.h"
#include "playtest/screen.h"

namespace sixkeys {
namespace {

// Steps run while the window was minimised, and whether it ever was.
struct Hold {
  void Watch(const DesktopWindow& window) {
    if (std::exchange(held, window.holding()) && held && Time().frame != frame) ++steps_while_held;
    seen = seen || held;
    frame = Time().frame;
  }
  long frame = 0, steps_while_held = 0;
  bool held = false, seen = false;
};

// Space turns the screen, as the pet's walk does.
void TurnOnSpace(bool& was_held) {
  if (std::exchange(was_held, KeyHeld("space")) || !KeyHeld("space")) return;
  RequestOrientation(ScreenSize().x > ScreenSize().y ? Orientation::Portrait : Orientation::LandscapeLeft);
}

std::string FirstThingMissing(const Hold& hold) {
  if (!hold.seen) return "minimising the window";
  if (hold.steps_while_held > 0) return fmt::format("holding the game ({} steps ran)", hold.steps_while_held);
  if (FindComponent<TextInput>()->text() != "keys") return "the typing";
  if (FindNode("Strip")->Get<ScrollView>()->position().y > 0) return "the wheel";
  if (!ScreenRectOf(FindNode("Mat")).Contains(ScreenPositionOf(FindNode("Suitcase")))) return "the drag";
  return FindNode("Popup") ? "" : "the tap";
}

int Prove() {
  UseTestContent();
  const TemporaryFolder data;
  const auto device = std::make_shared<DesktopDevice>(data.path(), false);
  World world;
  SetDevice(device);
  DesktopWindow window(*device, {.title = "proof"});
  SetAudioOutput(OpenAudioOutput());
  if (!LoadSceneNow("EngineProof")) return 1;
  Hold hold;
  bool space = false;
  while (window.RunFrame() && Time().real_time < 30) {
    hold.Watch(window);
    TurnOnSpace(space);
    if (FirstThingMissing(hold).empty()) return 0;
  }
  fmt::print(stderr, "{} had no effect\n{}", FirstThingMissing(hold), playtest::Screen().Summary());
  return 1;
}

}  // namespace
}  // namespace sixkeys

int main() { return sixkeys::Prove(); }
