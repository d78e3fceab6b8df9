// draw_pictures: builds the game's pictures, or makes contact sheets of them.
#include <fnmatch.h>

#include <CLI/CLI.hpp>

#include "pictures/build.h"
#include "pictures/contact_sheet.h"

// The font library keeps its configuration for the life of the process, where the leak checker of a sanitized
// build cannot see it: building every picture afresh in such a build would otherwise fail.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace pictures {
namespace {

// An empty XDG_CACHE_HOME counts as unset. Without HOME as well, the cache goes into the project's
// own .cache.
fs::path CacheDirectory(const fs::path& project) {
  const char* const cache = std::getenv("XDG_CACHE_HOME");
  const char* const home = std::getenv("HOME");
  return (cache && *cache ? cache : (home ? home : project) / ".cache") / "sixkeys/pictures";
}

// Gives the exit status of the program: 1 if there was any error, else 0. Errors go to stderr,
// which leaves stdout to the results.
int Report(const Errors& errors) {
  for (const std::string& error : errors) fmt::print(stderr, "{}\n", error);
  return errors.empty() ? 0 : 1;
}

int RunBuild(const fs::path& project, const fs::path& out) {
  const BuildReport report = Build(project, out, CacheDirectory(project));
  if (report.rendered > 0) fmt::print("{} rendered\n", report.rendered);
  return Report(report.errors);
}

int RunSheets(const fs::path& project, const std::vector<std::string>& prefixes, const fs::path& out,
              int height) {
  // One library serves all the prefixes, so a picture that several of them match is drawn once.
  Library library(project);
  for (const std::string& prefix : prefixes) {
    const std::string pattern = prefix + "*";
    // Without FNM_PATHNAME a * also matches slashes, so "ui/" takes in pictures at any depth below
    // it.
    const auto chosen = library.Pictures(
        [&](const std::string& name) { return fnmatch(pattern.c_str(), name.c_str(), 0) == 0; });
    // A prefix without pictures makes the run fail in the end, but the other sheets are still
    // written.
    if (chosen.empty()) {
      library.errors.insert(fmt::format("no picture to show for '{}'", prefix));
      continue;
    }
    // Slashes and pattern signs cannot stay in a file name, so the pieces between them are joined
    // by underscores. An empty prefix matches every picture, and its sheet is called "all".
    const std::string stem = fmt::format("{}", fmt::join(Split(prefix, "/*?[]_"), "_"));
    for (const fs::path& file : WriteContactSheets(chosen, out / (stem.empty() ? "all" : stem), height))
      fmt::print("{}\n", file.string());
  }
  return Report(library.errors);
}

}  // namespace
}  // namespace pictures

// The try block covers the whole function, so whatever is thrown ends as one line on stderr and
// exit status 1.
int main(int argc, char** argv) try {
  // Both subcommands write to the same `out`. Only `build` demands it; for `sheet`, empty means
  // build/sheets under the root.
  std::string project = ".", out;
  std::vector<std::string> prefixes{"test/guide/outfits/", "cast/*/home_smile", "places/", "ui/"};
  int height = 340;
  CLI::App app("Renders the pictures of Six Keys");
  app.add_option("--root", project, "The project's directory");
  CLI::App* const build = app.add_subcommand("build", "Render what has changed to WebP");
  build->add_option("--out", out, "Where the WebP files go")->required();
  CLI::App* const sheet = app.add_subcommand("sheet", "Make contact sheets");
  sheet->add_option("prefixes", prefixes, "One sheet for the names that start with each; * matches anything");
  sheet->add_option("--out", out, "Where the PNG files go (build/sheets)");
  sheet->add_option("--height", height, "The height of a row in pixels (340)")->check(CLI::PositiveNumber);
  // Exactly one subcommand must be given, so when it is not `build` below, it is `sheet`.
  app.require_subcommand(1);
  // Returns from main by itself after --help or a faulty command line.
  CLI11_PARSE(app, argc, argv);
  if (*build) return pictures::RunBuild(project, out);
  return pictures::RunSheets(project, prefixes, out.empty() ? project + "/build/sheets" : out, height);
} catch (const std::exception& error) {
  return pictures::Report({error.what()});
}
