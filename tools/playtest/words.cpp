/*
 * Reads a script line by consuming it from the front. The constructor leaves the trimmed text in
 * rest_; readers take all of it through Rest, which throws when nothing is left, and Next puts
 * back what follows its word.
 */
#include "playtest/words.h"

#include <cmath>

#include "engine/base/strings.h"
#include "engine/base/value.h"

namespace sixkeys::playtest {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The first position outside double quotes at which `stops` holds, or the end.
size_t FindUnquoted(std::string_view text, auto stops) {
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!quoted && stops(i)) return i;
    if (text[i] == '"') quoted = !quoted;
    // Inside quotes the character after a backslash is skipped, so that an escaped quote does not
    // end the quoted part.
    if (quoted && text[i] == '\\') ++i;
  }
  return text.size();
}

}  // namespace

Words::Words(std::string_view line) {
  // So a#b keeps its #, while a #b is cut to a.
  const auto begins_comment = [&](size_t i) { return line[i] == '#' && (i == 0 || IsBlank(line[i - 1])); };
  rest_ = Trim(line.substr(0, FindUnquoted(line, begins_comment)));
}

std::string Words::Next(std::string_view what) {
  const std::string all = Rest(what);
  const size_t end = FindUnquoted(all, [&](size_t i) { return IsBlank(all[i]); });
  rest_ = Trim(std::string_view(all).substr(end));
  return ReplaceAll(all.substr(0, end), "\"", "");
}

float Words::Number(std::string_view what) {
  const std::string word = Next(what);
  // Text that is no number becomes -1 and fails the range check, whose negated form refuses NaN as
  // well.
  const float number = ParseNumber(word).value_or(-1);
  if (!(number >= 0 && number <= 1e6f)) throw Failure("expected {}, not '{}'", what, word);
  return number;
}

int Words::Count(std::string_view what) {
  const float number = Number(what);
  if (number != std::floor(number)) throw Failure("expected {}, not {}", what, number);
  // Number's upper limit of a million keeps this cast within int.
  return static_cast<int>(number);
}

bool Words::Accept(std::string_view word) {
  // A longer word is no match: "repeated" is not taken for "repeat", and rest_ then stays whole
  // for the next reader.
  if (!rest_.starts_with(word) || (rest_.size() > word.size() && !IsBlank(rest_[word.size()]))) return false;
  Next(word);
  return true;
}

void Words::Expect(std::string_view word) {
  if (!Accept(word)) throw Failure("expected '{}'", word);
}

std::string Words::Rest(std::string_view what) {
  if (empty()) throw Failure("expected {}", what);
  return std::exchange(rest_, {});
}

std::string Words::Text(std::string_view what) {
  const std::string text = Rest(what);
  return text.starts_with('"') ? ParseJson(text).AsText() : text;
}

void Words::ExpectEnd() const {
  if (!empty()) throw Failure("unexpected '{}' (a target with blanks goes in double quotes)", rest_);
}

}  // namespace sixkeys::playtest
