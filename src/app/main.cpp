// sixkeys: the game in a desktop window.
#include <CLI/CLI.hpp>

#include "core/sys_define.h"
#include "engine/assets/content.h"
#include "engine/audio/audio_output.h"
#include "engine/device/files.h"
#include "engine/device/screen_size.h"
#include "engine/device/window.h"
#include "engine/engine.h"

namespace sixkeys {
namespace {

struct Options {
  std::string data, screen = "1242x2688";
  bool offline = false, debug_keys = false;
};

// Options and pictures are checked before a window exists, so a bad start ends in a message alone.
// Failures are thrown to main, and the frames run until RunFrame returns false.
void Play(const Options& options) {
  const std::optional<Vec2> screen = ParseScreenSize(options.screen);
  if (!screen) throw std::runtime_error(fmt::format("--screen: {}.", kScreenSizeHint));
  if (!FileExists(Content().assets + "/pictures/index.tsv"))
    throw std::runtime_error(
        fmt::format("There are no pictures in {}. ./play builds them.", Content().assets));
  // Made ahead of the world because the log needs its data folder.
  const auto device = std::make_shared<DesktopDevice>(options.data, options.offline);
  // A player's console shows what went wrong; the story's own notes are in the data folder.
  KeepLogIn(device->DataFolder() + "/game.log");

  // Declared before the window, and so destroyed after it, since locals go in reverse order.
  World world;
  SetDevice(device);
  SetScreenSize(*screen);
  // Seeded from the clock, so two runs do not draw the same numbers.
  Random() = RandomSource(std::chrono::system_clock::now().time_since_epoch().count());
  DesktopWindow window(
      *device, {"六把钥匙", Picture::Named("ui/app_icon"), options.debug_keys, kStartGround, kWindowMargin});
  SetAudioOutput(OpenAudioOutput());
  if (!LoadSceneNow(kMainScene)) throw std::runtime_error("The start scene cannot be loaded.");
  while (window.RunFrame()) continue;
}

}  // namespace
}  // namespace sixkeys

// The try covers the whole body. By the time the handler runs, Play's window and world are already
// destroyed, and the message goes both to the console and to TellWhyItCannotStart.
int main(int argc, char** argv) try {
  sixkeys::Options options;
  CLI::App app("Six Keys (六把钥匙), a romance story. The mouse is your finger; F11 fills the screen.");
  app.set_version_flag("--version", "sixkeys " SIXKEYS_VERSION);
  app.add_option("--data", options.data, "Keep saves and pictures here, not in $XDG_DATA_HOME/sixkeys")
      ->type_name("DIR");
  app.add_option("--screen", options.screen, "The phone's screen")->type_name("WxH")->capture_default_str();
  app.add_flag("--offline", options.offline, "Act as a phone with no network");
  app.add_flag("--debug-keys", options.debug_keys,
               "Let the letter keys through to the game's debugging shortcuts");
  // This macro returns from main by itself after --help, --version or a bad option, so Play is
  // reached only with options that parsed.
  CLI11_PARSE(app, argc, argv);
  sixkeys::Play(options);
} catch (const std::exception& error) {
  fmt::print(stderr, "sixkeys: {}\n", error.what());
  sixkeys::TellWhyItCannotStart(error.what());
  return 1;
}
