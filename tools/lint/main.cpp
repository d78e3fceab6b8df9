// lint [WORD]: loads every scene, template and table (or the files whose path holds WORD) and checks that
// everything they name exists, and that their Chinese words are punctuated as Chinese.
#include <set>

#include "engine/assets/content.h"
#include "engine/assets/template.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "lint/words.h"

namespace sixkeys {
namespace {

void CheckBuild(const std::string& file) {
  // A part may lean on its host's handlers, so it is checked wherever it is used.
  const bool is_part = file.starts_with("templates/kit/") || file.find("/parts/") != file.npos;
  if (is_part || !(file.starts_with("templates/") || file.starts_with("scenes/"))) return;
  const std::unique_ptr<Node> root = BuildOriginal(file);
  for (const Ref<Component>& component : root->GetAllInChildren<Component>(true))
    Guarded(component.get(), [&] { component->Lint(); });
}

template <class Check>
bool Passes(Check check) {
  Guarded(nullptr, check);
  return TakeErrors().empty();
}

int Run(std::string_view only) {
  World world;
  UseTestContent();
  CheckTemplatePaths();
  std::vector<std::string> files;
  for (const std::string& file : ListContent(""))
    if (file.find(only) != file.npos && !file.starts_with("pictures/") && !file.starts_with("parts/"))
      files.push_back(file);
  // The words of every file come first, so that a slip in them is read before what it breaks elsewhere.
  std::set<std::string> failed_files;
  bool split_by_comma = false;
  const auto check = [&](const std::string& file, const auto& check_file) {
    if (!Passes(check_file)) failed_files.insert(file), fmt::print(stderr, "  ...in {}.yaml\n", file);
  };
  std::set<std::string> read;  // A file that cannot be read is reported once.
  for (const std::string& file : files)
    check(file, [&] { split_by_comma |= CheckWords(file), read.insert(file); });
  // Every file that includes a stray key or item would report it again, so the builds wait for the words.
  if (!split_by_comma)
    for (const std::string& file : read) check(file, [&] { CheckBuild(file); });
  int failed = static_cast<int>(failed_files.size()), passed = static_cast<int>(files.size()) - failed;
  if (only.empty())
    for (const auto lint_check : LintChecks()) ++(Passes(lint_check) ? passed : failed);
  fmt::print("lint: {} passed, {} failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace sixkeys

int main(int count, char** arguments) { return sixkeys::Run(count > 1 ? arguments[1] : ""); }
