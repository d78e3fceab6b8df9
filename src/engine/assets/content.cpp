/*
 * Finds and reads content files by a relative path. Locate tries the source folders in order and
 * the first match wins, so a test folder, added at the end, cannot hide an ordinary file. The
 * folders are chosen once, on first use, and the list of lint checks is likewise kept for the
 * whole run.
 */
#include "engine/assets/content.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/directives.h"

namespace sixkeys {
namespace {

namespace fs = std::filesystem;

fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// A built program lies in build/<preset>/.
fs::path Checkout() { return ProgramFolder().parent_path().parent_path(); }

ContentFolders FindFolders() {
  // For /usr/bin/game this is /usr/share/sixkeys.
  const fs::path installed = ProgramFolder().parent_path() / "share/sixkeys";
  if (fs::exists(installed)) return {{installed / "content"}, installed / "assets"};
  return {{Checkout() / "content"}, Checkout() / "build/assets"};
}

std::optional<fs::path> Locate(std::string_view file) {
  std::error_code ignored;
  for (const std::string& folder : Content().sources)
    if (fs::path path = fmt::format("{}/{}", folder, file); fs::is_regular_file(path, ignored)) return path;
  return {};
}

List<void (*)()>& Checks() {
  // Made on first use, so that a check registered during static initialisation finds the list
  // ready.
  static List<void (*)()> checks;
  return checks;
}

}  // namespace

ContentFolders& Content() {
  static ContentFolders folders = FindFolders();
  return folders;
}

void UseTestContent() {
  const std::string folder = Checkout() / "tests/content";
  if (!Content().sources.Contains(folder)) Content().sources.push_back(folder);
}

bool ContentExists(std::string_view file) { return Locate(file).has_value(); }

std::optional<std::string> ReadContent(std::string_view file) {
  const std::optional<fs::path> path = Locate(file);
  if (!path) return {};
  std::ostringstream text;
  text << std::ifstream(*path, std::ios::binary).rdbuf();
  return text.str();
}

List<std::string> ListContent(std::string_view folder, std::string_view ending) {
  // Sorts the names and joins duplicates from several sources. With the ending `.txt`, `a/b.txt`
  // is listed as `a/b`.
  std::set<std::string> files;
  // With an error code, a missing folder yields an empty walk and not an exception.
  std::error_code absent;
  for (const std::string& source : Content().sources)
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(source) / folder, absent))
      if (const std::string file = entry.path().lexically_relative(source); file.ends_with(ending))
        files.insert(file.substr(0, file.size() - ending.size()));
  return {files.begin(), files.end()};
}

Value LoadData(std::string_view path) { return Expand(ParseContent(path, {}), {}); }

bool RegisterLintCheck(void (*check)()) {
  Checks().push_back(check);
  // The result lets a static variable's initialiser make the call.
  return true;
}

const List<void (*)()>& LintChecks() { return Checks(); }

}  // namespace sixkeys
