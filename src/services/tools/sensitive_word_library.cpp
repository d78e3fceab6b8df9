/*
 * Decodes a delivered list into words and looks for them in texts by plain substring search; with
 * no words, any text passes.
 */
#include "services/tools/sensitive_word_library.h"

#include "engine/base/strings.h"
#include "services/tools/static_method.h"

namespace sixkeys {

void SensitiveWordLibrary::Analysis() {
  for (const std::string& word : Split(StaticMethod::ToOriString(data), "|")) datas.push_back(word);
}

bool SensitiveWordLibrary::IsPass(std::string_view str) const {
  // An empty word would be found in every text, so it is skipped.
  return std::ranges::none_of(
      datas, [&](const std::string& word) { return !word.empty() && str.find(word) != str.npos; });
}

}  // namespace sixkeys
