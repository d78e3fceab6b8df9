// A word filter over a list that a server delivers.
#pragma once

#include <string>

#include "engine/base/fields.h"

namespace sixkeys {

struct SensitiveWordLibrary {
  // Appends the words of `data`. Throws SceneError when that is not Base64.
  void Analysis();
  // Whether none of the words stands anywhere in the text. Case counts.
  bool IsPass(std::string_view str) const;

  int code = 0;
  std::string msg;
  std::string data;  // The words, joined by "|", as Base64.
  List<std::string> datas;
  FIELDS(code, msg, data, datas);
};

}  // namespace sixkeys
