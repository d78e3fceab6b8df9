// Text is UTF-8. Lengths and positions here count characters, never bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/list.h"

namespace sixkeys {

// Malformed bytes become U+FFFD.
std::u32string ToCharacters(std::string_view text);
std::string FromCharacters(std::u32string_view characters);
int CharacterCount(std::string_view text);
// Clamped to the text; a negative count takes the rest.
std::string Substring(std::string_view text, int first, int count = -1);

List<std::string> Split(std::string_view text, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with);
std::string_view Trim(std::string_view text);
// Nothing but white space, the wide space that a Chinese input method types among it.
bool IsBlank(std::string_view text);
std::optional<long long> ParseInteger(std::string_view text);
std::optional<double> ParseNumber(std::string_view text);

}  // namespace sixkeys
