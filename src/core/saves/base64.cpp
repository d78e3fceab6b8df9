/*
 * Wraps nettle's Base64 functions for strings, sizing each buffer with the library's macros before
 * the call.
 */
#include "core/saves/base64.h"

#include <nettle/base64.h>

namespace sixkeys {

std::string EncodeBase64(std::string_view bytes) {
  std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(text.data(), bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  std::string bytes(BASE64_DECODE_LENGTH(text.size()), '\0');
  size_t length = bytes.size();
  base64_decode_ctx decoder;
  base64_decode_init(&decoder);
  if (!base64_decode_update(&decoder, &length, reinterpret_cast<uint8_t*>(bytes.data()), text.size(),
                            text.data()) ||
      !base64_decode_final(&decoder))
    return {};
  // The buffer was sized for the longest possible result. `length` now holds the bytes really
  // written, fewer when the text ends in padding.
  bytes.resize(length);
  return bytes;
}

}  // namespace sixkeys
