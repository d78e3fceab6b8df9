// lint [WORD]: loads every scene, template and table (or the files whose path holds WORD) and checks that
// everything they name exists.
#include "engine/assets/content.h"
#include "engine/assets/directives.h"
#include "engine/assets/template.h"
#include "engine/base/strings.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"

namespace sixkeys {
namespace {

// Covers all words, whichever component will show them.
void CheckGlyphs(const Value& value) {
  if (value.is_list()) {
    for (const Value& item : value.items()) CheckGlyphs(item);
  } else if (!value.is_scalar()) {
    for (const Value::Entry& entry : value.entries()) CheckGlyphs(entry.value);
  } else if (const std::string missing = MissingGlyphs(value.AsText()); !missing.empty()) {
    ReportError(fmt::format("{}the font lacks {}", value.Where(), missing));
  }
}

void CheckFile(const std::string& file) {
  const Value written = ParseContent(file, {});
  CheckGlyphs(written);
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
  int passed = 0, failed = 0;
  for (const std::string& file : ListContent("")) {
    if (file.find(only) == file.npos || file.starts_with("pictures/") || file.starts_with("parts/")) continue;
    if (Passes([&] { CheckFile(file); }))
      ++passed;
    else
      ++failed, fmt::print(stderr, "  ...in {}.yaml\n", file);
  }
  if (only.empty())
    for (const auto check : LintChecks()) ++(Passes(check) ? passed : failed);
  fmt::print("lint: {} passed, {} failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace sixkeys

int main(int count, char** arguments) { return sixkeys::Run(count > 1 ? arguments[1] : ""); }
