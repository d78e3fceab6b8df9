#include "lint/words.h"

#include "engine/assets/content.h"
#include "engine/assets/directives.h"
#include "engine/base/strings.h"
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

// The line that Where() names, or 0 for a value that was not read from a file.
int LineOf(const Value& value) {
  const std::string where = value.Where();  // "file:line: "
  const size_t end = where.rfind(':');
  const size_t start = end == where.npos || end == 0 ? where.npos : where.rfind(':', end - 1);
  return start == where.npos ? 0 : std::atoi(where.c_str() + start + 1);
}

// A file as written, for what its values no longer tell: where a comma stood, and what came after it.
struct Written {
  explicit Written(const std::string& name)
      : file(fmt::format("content/{}.yaml", name)),
        lines(Split(ReadContent(name + ".yaml").value_or(""), "\n")) {}

  // The line of a narrow comma written between the words `first` and `second`, which begin on the lines of
  // `from` and `to`: right after the first, or after the quote that closes it, blanks aside, and right before
  // the second, or on the next line. In a list a blank after the comma on its line parts two items, and is
  // looked past elsewhere. Or 0. Words folded over lines are joined by a space, so only the last line of the
  // first and the first line of the second are looked for.
  int CommaLine(const Value& from, const Value& to, std::string_view first, std::string_view second,
                bool in_list) const {
    const int first_line = LineOf(from), last_line = LineOf(to);
    if (first_line < 1 || last_line < first_line || last_line > static_cast<int>(lines.size())) return 0;
    std::string text;
    for (int line = first_line; line <= last_line; ++line)
      text.append(lines[line - 1]).append(line < last_line ? "\n" : "");
    first = first.substr(first.rfind(' ') + 1);
    second = second.substr(0, second.find(' '));
    if (first.empty() || second.empty()) return 0;
    for (size_t found = text.find(first); found != text.npos; found = text.find(first, found + 1)) {
      size_t comma = found + first.size();
      if (comma < text.size() && (text[comma] == '"' || text[comma] == '\'')) ++comma;
      comma = text.find_first_not_of(" \t", comma);
      if (comma == text.npos || text[comma] != ',') continue;
      const size_t after = text.find_first_not_of(" \t", comma + 1);
      const bool line_ends = after == text.npos || text[after] == '\n';
      if (in_list && !line_ends && after > comma + 1) continue;
      const size_t next = text.find_first_not_of(" \t\n", comma + 1);
      if (next != text.npos && text.compare(next, second.size(), second) == 0)
        return first_line + static_cast<int>(std::count(text.begin(), text.begin() + comma, '\n'));
    }
    return 0;
  }

  std::string file;
  List<std::string> lines;
};

// Whether a comma between the two would split Chinese words: the second has Chinese in it, and the first ends
// with a Chinese character or, where `either` side will do, the second begins with one. `{label: 领取,
// close: ~}` leaves an ASCII key bare on purpose, and `[zuozuo,哇]` is a name and its words.
bool SplitsChinese(std::string_view first, std::string_view second, bool either) {
  const std::u32string words = ToCharacters(first), rest = ToCharacters(second);
  return std::ranges::any_of(rest, IsChinese) &&
         ((!words.empty() && IsChinese(words.back())) || (either && IsChinese(rest.front())));
}

// A narrow comma in a flow collection ends the words. In braces what follows it becomes a key with no value:
// on the same line as the words before it, which no block entry can be, or after a comma that the file shows.
// In brackets it becomes an item of its own, told from the next item by the blank that a comma between items
// has after it on its line, or by the next item's quote: at the end of a line it would split a pair's words
// as readily as it breaks a list, so a list of Chinese words broken over lines quotes them. Says whether it
// found one.
bool CheckCommas(const Value& collection, const Written& written) {
  bool found = false;
  const auto report = [&](const Value& first, int line, std::string_view words, std::string_view rest) {
    const std::string where = line ? fmt::format("{}:{}: ", written.file, line) : first.Where();
    ReportError(fmt::format("{}a narrow ',' among Chinese words in \"{},{}\"", where, words, rest));
    found = true;
  };
  if (collection.is_list()) {
    const std::vector<Value>& items = collection.items();
    for (size_t place = 1; place < items.size(); ++place) {
      const Value &first = items[place - 1], &second = items[place];
      if (!first.is_scalar() || !second.is_scalar() || !SplitsChinese(first.AsText(), second.AsText(), false))
        continue;
      if (const int line = written.CommaLine(first, second, first.AsText(), second.AsText(), true))
        report(first, line, first.AsText(), second.AsText());
    }
    return found;
  }
  const std::vector<Value::Entry>& entries = collection.entries();
  for (size_t place = 1; place < entries.size(); ++place) {
    const Value& before = entries[place - 1].value;
    const Value::Entry& entry = entries[place];
    if (!entry.value.is_null() || !before.is_scalar() || !SplitsChinese(before.AsText(), entry.key, true))
      continue;
    const int line = written.CommaLine(before, entry.value, before.AsText(), entry.key, false);
    if (line || entry.value.Where() == before.Where()) report(before, line, before.AsText(), entry.key);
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

}  // namespace

bool CheckWords(const std::string& file) {
  const Value parsed = ParseContent(file, {});
  const Written written(file);
  bool split_by_comma = false;
  Walk(parsed, [&](const Value& value) {
    CheckGlyphs(value);
    CheckHomeButton(value);
    if (value.is_scalar()) CheckPunctuation(value.AsText(), value);
    if (value.is_list() || value.is_map()) split_by_comma |= CheckCommas(value, written);
    if (value.is_map()) {
      // A chat's replies are the keys of their answers.
      for (const Value::Entry& entry : value.entries()) CheckPunctuation(entry.key, entry.value);
    }
  });
  return split_by_comma;
}

}  // namespace sixkeys
