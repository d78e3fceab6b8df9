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

// Calls `visit` on the value and on everything in it.
template <class Visit>
void Walk(const Value& value, const Visit& visit) {
  visit(value);
  if (value.is_list())
    for (const Value& item : value.items()) Walk(item, visit);
  else if (value.is_map())
    for (const Value::Entry& entry : value.entries()) Walk(entry.value, visit);
}

bool Is(const Value* value, std::string_view text) {
  return value && value->is_scalar() && value->AsText() == text;
}

// Covers all words, whichever component will show them.
void CheckGlyphs(const Value& value) {
  if (!value.is_scalar()) return;
  if (const std::string missing = MissingGlyphs(value.AsText()); !missing.empty())
    ReportError(fmt::format("{}the font lacks {}", value.Where(), missing));
}

// A round button that shows only the house is the way home, and sits where it does on every page.
void CheckHomeButton(const Value& value) {
  const Value* with = value.is_map() ? value.Find("with") : nullptr;
  if (!with || !with->is_map() || !Is(value.Find("use"), "kit/RoundButton")) return;
  if (Is(with->Find("icon"), "ui/icon_home") && !with->Find("label"))
    ReportError(fmt::format("{}a home button is kit/HomeButton", value.Where()));
}

void CheckFile(const std::string& file) {
  const Value written = ParseContent(file, {});
  Walk(written, [](const Value& value) {
    CheckGlyphs(value);
    CheckHomeButton(value);
  });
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
