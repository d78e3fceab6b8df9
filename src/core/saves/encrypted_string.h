// A cipher for short texts: DES-CBC over UTF-16, written as Base64. It only disguises; no save file uses it.
#pragma once

#include <optional>
#include <string>

#include "core/sys_define.h"

namespace sixkeys {

// Both give nothing unless the key has four characters; Decrypt also for a text that is not one of Encrypt's.
struct EncryptedString {
  static std::optional<std::string> Encrypt(std::string_view str,
                                            std::string_view key = BuildSetting("CipherKey"));
  static std::optional<std::string> Decrypt(std::string_view str,
                                            std::string_view key = BuildSetting("CipherKey"));
};

}  // namespace sixkeys
