// playtest: plays the game without a window, one command a line. See docs/playtest.md.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "engine/assets/content.h"
#include "engine/base/strings.h"
#include "engine/device/screen_size.h"
#include "playtest/script.h"

namespace sixkeys::playtest {
namespace {

// Writes the one line that answers a command, and gives whether it worked.
bool Answer(const std::function<Value()>& command) try {
  // A command without a result gives a null value and is answered by a bare "ok"; anything else
  // follows as JSON on the same line. The flush of std::endl lets a program at the other end of a
  // pipe read the answer before it sends the next command.
  const Value answer = command();
  std::cout << (answer.is_null() ? "ok" : "ok " + WriteJson(answer)) << std::endl;
  return true;
} catch (const std::exception& error) {
  // Line breaks in the message would split the answer, and a reader that counts one line per
  // command would lose step.
  std::cout << "error: " << ReplaceAll(error.what(), "\n", " ") << std::endl;
  return false;
}

// Its own errors are only printed, so that a picture that cannot be saved does not replace the
// failure being reported.
void ShowScreen(Session& session) try {
  if (!session.launched()) return;
  std::cerr << "On screen:\n" << Screen().Summary();
  if (session.options.shots.empty()) return;
  const std::string file = session.options.shots + "/failure.png";
  std::cerr << "  picture: " << file << '\n';
  session.Shoot(file);
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
}

// With no file it reads standard input, and goes on after an error.
int Play(Session& session, const std::string& file) {
  // With an empty name this stream stays closed and is never read, and the script's folder is
  // empty too.
  std::ifstream opened(file);
  Script script(session, std::filesystem::path(file).parent_path());
  int number = 0;
  // The count goes up before the read, so the first line is number 1.
  for (std::string line; ++number, std::getline(file.empty() ? std::cin : opened, line);) {
    // The order matters: a blank line is skipped without an answer, and only then is the command
    // run. After a failure, the last test keeps standard input going, while a file falls through
    // to the report.
    if (Words(line).empty() || Answer([&] { return script.Run(Words(line)); }) || file.empty()) continue;
    std::cerr << fmt::format("{}: line {} failed: {}\n", file, number, Trim(line));
    ShowScreen(session);
    return 1;
  }
  session.Close();
  return 0;
}

}  // namespace
}  // namespace sixkeys::playtest

int main(int argc, char** argv) try {
  using namespace sixkeys;
  playtest::Options options;
  std::string script, screen = "1242x2688";
  CLI::App app("Plays Six Keys without a window, one command a line. docs/playtest.md lists the commands.");
  app.add_option("script", script, "The commands; standard input by default")->check(CLI::ExistingFile);
  app.add_option("--data", options.data, "The data folder; a fresh temporary one by default");
  app.add_option("--screen", screen, "The logical screen, WxH")->capture_default_str();
  app.add_option("--seed", options.seed, "The same seed gives the same run")->capture_default_str();
  app.add_option("--shots", options.shots, "Saves a picture of every page in this folder");
  app.add_flag("--restless", options.restless, "Makes `advance` tap twice, tap during fades, and go home");
  app.add_flag("--strict", options.strict,
               "Makes a text that overflows its box, or a bare edge of the screen, an error");
  app.add_flag("--sounds", options.sounds, "Logs each sound as it starts, changes its volume or stops");
  // The macro returns from main by itself on --help or a bad option, so nothing below runs then.
  CLI11_PARSE(app, argc, argv);

  const std::optional<Vec2> size = ParseScreenSize(screen);
  if (!size) throw playtest::Failure("--screen: {}", kScreenSizeHint);
  options.screen = *size;
  // An empty name skips the check, since no folder was asked for.
  if (!options.data.empty() && !MakeFolder(options.data))
    throw playtest::Failure("cannot use {} as the data folder", options.data);
  UseTestContent();
  playtest::Session session(options);
  return playtest::Play(session, script);
} catch (const std::exception& error) {
  std::cerr << "playtest: " << error.what() << '\n';
  return 1;
}
