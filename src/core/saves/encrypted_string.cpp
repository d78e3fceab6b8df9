/*
 * Encrypts and decrypts short texts with DES in CBC mode through nettle. Text is turned into
 * UTF-16 bytes, padded to whole blocks, encrypted in place and written as Base64; decryption runs
 * the same steps backwards and checks each one. A failure gives an empty optional, not an
 * exception.
 */
#include "core/saves/encrypted_string.h"

#include <nettle/cbc.h>
#include <nettle/des.h>
#include <utf8.h>

#include "core/saves/base64.h"

namespace sixkeys {
namespace {

using Bytes = std::vector<uint8_t>;
// The macro expands to the struct's body: the DES context `ctx` and the vector `iv`.
struct Cipher CBC_CTX(des_ctx, DES_BLOCK_SIZE);

Bytes ToUtf16(std::string_view text) {
  Bytes bytes;
  // The low byte goes first, so "A" becomes 41 00 in hex. Invalid UTF-8 is replaced beforehand,
  // because utf8to16 throws on it.
  for (const char16_t unit : utf8::utf8to16(utf8::replace_invalid(std::string(text))))
    bytes.insert(bytes.end(), {static_cast<uint8_t>(unit), static_cast<uint8_t>(unit >> 8)});
  return bytes;
}

std::optional<std::string> FromUtf16(const Bytes& bytes) {
  std::u16string units;
  for (size_t at = 0; at + 1 < bytes.size(); at += 2)
    units += static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8);
  try {
    return utf8::utf16to8(units);
  } catch (const utf8::exception&) {
    // Half of a surrogate pair on its own cannot be turned into UTF-8.
    return {};
  }
}

// The key is the initial vector too.
std::optional<Cipher> CipherFor(std::string_view key) {
  const Bytes bytes = ToUtf16(key);
  // Four UTF-16 units of two bytes make the eight that DES needs. A character outside the basic
  // plane takes two units.
  if (bytes.size() != DES_KEY_SIZE) return {};
  Cipher cipher;
  des_set_key(&cipher.ctx, bytes.data());
  CBC_SET_IV(&cipher, bytes.data());
  return cipher;
}

}  // namespace

std::optional<std::string> EncryptedString::Encrypt(std::string_view str, std::string_view key) {
  std::optional<Cipher> cipher = CipherFor(key);
  if (!cipher) return {};
  Bytes bytes = ToUtf16(str);
  // From 1 to 8 bytes, each holding the number added: "ab" is 4 bytes and gets four 4s. A text
  // that already fills its blocks gets eight more, so there is always padding to remove.
  const uint8_t padding = DES_BLOCK_SIZE - bytes.size() % DES_BLOCK_SIZE;
  bytes.insert(bytes.end(), padding, padding);
  CBC_ENCRYPT(&*cipher, des_encrypt, bytes.size(), bytes.data(), bytes.data());
  return EncodeBase64(std::string(bytes.begin(), bytes.end()));
}

std::optional<std::string> EncryptedString::Decrypt(std::string_view str, std::string_view key) {
  std::optional<Cipher> cipher = CipherFor(key);
  const std::string decoded = DecodeBase64(str).value_or("");
  Bytes bytes(decoded.begin(), decoded.end());
  // A text that failed to decode has become empty and is refused here too.
  if (!cipher || bytes.empty() || bytes.size() % DES_BLOCK_SIZE != 0) return {};
  CBC_DECRYPT(&*cipher, des_decrypt, bytes.size(), bytes.data(), bytes.data());
  const uint8_t padding = bytes.back();
  // The range must be checked before the count below, which steps back that many bytes from the
  // end.
  if (padding == 0 || padding > DES_BLOCK_SIZE) return {};
  if (std::count(bytes.end() - padding, bytes.end(), padding) != padding) return {};
  bytes.resize(bytes.size() - padding);
  return FromUtf16(bytes);
}

}  // namespace sixkeys
