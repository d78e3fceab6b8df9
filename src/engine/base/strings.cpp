/*
 * Text helpers, some of which count characters and some bytes. ToCharacters and CharacterCount
 * both go through ForEachStretch, so they agree on the length of malformed UTF-8, and Substring
 * cuts by the same characters. Split, ReplaceAll and Trim compare bytes and leave malformed ones
 * as they are.
 */
#include "engine/base/strings.h"

#include <utf8.h>

#include <charconv>
#include <cmath>

namespace sixkeys {
namespace {

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  // std::from_chars takes a minus sign but no plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be used up: 12px gives nothing, and neither does an empty text.
  if (error != std::errc() || end != text.data() + text.size()) return {};
  return number;
}

// Calls `run` with each stretch of whole characters, and whether a byte that begins none follows it.
template <class Run>
void ForEachStretch(std::string_view text, Run run) {
  for (auto at = text.begin(); at != text.end(); ++at) {
    const auto invalid = utf8::find_invalid(at, text.end());
    run(at, invalid, invalid != text.end());
    // `at` now rests on the bad byte, and the loop's ++at steps over it; the break keeps ++at from
    // passing the end. The bytes 61 FF 62 give two stretches: a, followed by a stray byte, then b.
    if ((at = invalid) == text.end()) break;
  }
}

}  // namespace

// A byte that begins no character stands for one, U+FFFD.
std::u32string ToCharacters(std::string_view text) {
  std::u32string characters;
  ForEachStretch(text, [&](auto from, auto to, bool stray_byte) {
    utf8::unchecked::utf8to32(from, to, std::back_inserter(characters));
    if (stray_byte) characters += U'\uFFFD';
  });
  return characters;
}

std::string FromCharacters(std::u32string_view characters) {
  std::string text;
  utf8::unchecked::utf32to8(characters.begin(), characters.end(), std::back_inserter(text));
  return text;
}

// Counted where they lie: a text's length is asked for every frame that draws it.
int CharacterCount(std::string_view text) {
  ptrdiff_t count = 0;
  ForEachStretch(text, [&](auto from, auto to, bool stray_byte) {
    count += utf8::unchecked::distance(from, to) + stray_byte;
  });
  return static_cast<int>(count);
}

std::string Substring(std::string_view text, int first, int count) {
  const std::u32string characters = ToCharacters(text);
  // Clamped because substr throws for a start past the end. A negative `first` becomes 0 without
  // shortening the count.
  const size_t start = std::min<size_t>(std::max(first, 0), characters.size());
  return FromCharacters(std::u32string_view(characters).substr(start, count < 0 ? characters.size() : count));
}

List<std::string> Split(std::string_view text, std::string_view separator) {
  List<std::string> pieces;
  // An empty separator would be found at 0 for ever, so it leaves the text whole. Splitting a,,b
  // at commas gives three pieces, the middle one empty.
  for (size_t at; !separator.empty() && (at = text.find(separator)) != text.npos;) {
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
  const List<std::string> pieces = Split(text, what);
  std::string result = pieces[0];
  for (int i = 1; i < pieces.count(); ++i) result.append(with).append(pieces[i]);
  return result;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  // This is a view into the caller's text, which must outlive it.
  return first == text.npos ? std::string_view()
                            : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsBlank(std::string_view text) {
  constexpr std::u32string_view kBlanks = U" \t\r\n\u00A0\u3000";
  // Compared as characters, since the last two blanks take several bytes in UTF-8. Trim does not
  // remove those two.
  return ToCharacters(text).find_first_not_of(kBlanks) == std::u32string::npos;
}

std::optional<long long> ParseInteger(std::string_view text) { return Parse<long long>(text); }

std::optional<double> ParseNumber(std::string_view text) {
  const std::optional<double> number = Parse<double>(text);
  // std::from_chars also reads inf and nan, which are refused here.
  return number && std::isfinite(*number) ? number : std::nullopt;
}

}  // namespace sixkeys
