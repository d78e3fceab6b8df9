// lint [WORD]: loads every scene, template and table (or the files whose path holds WORD) and checks that
// everything they name exists, and that their Chinese words are punctuated as Chinese.
#include <set>

#include "engine/assets/content.h"
#include "engine/assets/directives.h"
#include "engine/assets/template.h"
#include "engine/base/strings.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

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

// Chinese words take the wide marks: a comma, stop, question or exclamation mark, colon, semicolon, bracket
// or straight quote typed narrow beside a Chinese character is a slip, and so is a quote opened and not
// closed. Three dots pass, for the few lines that the story's code waits for word for word.
std::string PunctuationFault(std::string_view text) {
  const std::u32string characters = ToCharacters(text);
  // Past either end is nothing.
  const auto at = [&](size_t place) { return place < characters.size() ? characters[place] : U'\0'; };
  int open = 0;
  for (size_t place = 0; place < characters.size(); ++place) {
    const char32_t c = characters[place];
    open += c == U'\u201c' ? 1 : c == U'\u201d' ? -1 : 0;
    if (open < 0) return "a closing quote with no opening one";
    if (open > 1) return "a quote opened within a quote";
    if (std::u32string_view(U",.?!:;()\"").find(c) == std::u32string_view::npos ||
        !(IsChinese(at(place - 1)) || IsChinese(at(place + 1))))
      continue;
    if (c != U'.' || (at(place - 1) != U'.' && at(place + 1) != U'.'))
      return fmt::format("a narrow '{}' among Chinese words", FromCharacters({&c, 1}));
  }
  return open ? "a quote that is never closed" : "";
}

void CheckPunctuation(std::string_view text, const Value& where) {
  if (const std::string fault = PunctuationFault(text); !fault.empty())
    ReportError(fmt::format("{}{} in \"{}\"", where.Where(), fault, text));
}

// In a {...} entry a narrow comma ends the words: what follows it becomes a key with no value, on the same
// line as the words before it (which no block entry can be). Says whether it found one.
bool CheckCommaInBraces(const Value& map) {
  bool found = false;
  const std::vector<Value::Entry>& entries = map.entries();
  for (size_t place = 1; place < entries.size(); ++place) {
    const Value& before = entries[place - 1].value;
    const Value::Entry& entry = entries[place];
    if (!entry.value.is_null() || !before.is_scalar() || entry.value.Where() != before.Where()) continue;
    const std::u32string words = ToCharacters(before.AsText()), rest = ToCharacters(entry.key);
    // A key of Chinese words: `{label: 领取, close: ~}` gives an ASCII key no value on purpose.
    if (std::ranges::none_of(rest, IsChinese) ||
        ((words.empty() || !IsChinese(words.back())) && !IsChinese(rest.front())))
      continue;
    ReportError(fmt::format("{}a narrow ',' among Chinese words in \"{},{}\"", before.Where(),
                            before.AsText(), entry.key));
    found = true;
  }
  return found;
}

// A round button that shows only the house is the way home, and sits where it does on every page.
void CheckHomeButton(const Value& value) {
  const Value* with = value.is_map() ? value.Find("with") : nullptr;
  if (!with || !with->is_map() || !Is(value.Find("use"), "kit/RoundButton")) return;
  if (Is(with->Find("icon"), "ui/icon_home") && !with->Find("label"))
    ReportError(fmt::format("{}a home button is kit/HomeButton", value.Where()));
}

// Says whether a comma in braces left a stray key, which building would only report again as unknown.
bool CheckWords(const std::string& file) {
  const Value written = ParseContent(file, {});
  bool comma_in_braces = false;
  Walk(written, [&](const Value& value) {
    CheckGlyphs(value);
    CheckHomeButton(value);
    if (value.is_scalar()) CheckPunctuation(value.AsText(), value);
    if (value.is_map()) {
      comma_in_braces |= CheckCommaInBraces(value);
      // A chat's replies are the keys of their answers.
      for (const Value::Entry& entry : value.entries()) CheckPunctuation(entry.key, entry.value);
    }
  });
  return comma_in_braces;
}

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
  bool comma_in_braces = false;
  const auto check = [&](const std::string& file, const auto& check_file) {
    if (!Passes(check_file)) failed_files.insert(file), fmt::print(stderr, "  ...in {}.yaml\n", file);
  };
  std::set<std::string> read;  // A file that cannot be read is reported once.
  for (const std::string& file : files)
    check(file, [&] { comma_in_braces |= CheckWords(file), read.insert(file); });
  // Every file that includes a stray key would report it again as unknown, so the builds wait for the words.
  if (!comma_in_braces)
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
