// Bytes as Base64 text, and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sixkeys {

std::string EncodeBase64(std::string_view bytes);
// Nothing for a text that is not Base64.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace sixkeys
