/*
 * Splits a line into words and hands them out by name, flag or key, removing what it hands out.
 * Callers take all they know and call ExpectNoMore last, which turns any leftover into an error.
 */
#include "pictures/words.h"

#include "pictures/support.h"

namespace pictures {

Words::Words(const std::string& line) : line_(line), words_(Split(line)) {}

std::string Words::TakeName() {
  if (words_.empty()) Fail("an empty line");
  const std::string name = words_.front();
  words_.erase(words_.begin());
  return name;
}

bool Words::TakeFlag(const std::string& flag) { return std::erase(words_, flag) > 0; }

std::optional<std::string> Words::TakeText(const std::string& key) {
  const std::string start = key + "=";
  // Only the first match and exact copies of it go: "x=0.3 x=0.4" gives 0.3 and leaves "x=0.4" for
  // ExpectNoMore to report.
  const auto word = TakeIf([&](const std::string& candidate) { return candidate.starts_with(start); });
  return word ? std::optional(word->substr(start.size())) : std::nullopt;
}

std::optional<std::string> Words::TakeText(const std::string& key, const std::string& usual) {
  // With "7" as `usual`, "blur" gives 7, "blur=3" gives 3, and no blur at all gives nothing.
  return TakeFlag(key) ? usual : TakeText(key);
}

std::optional<double> Words::TakeNumber(const std::string& key) {
  const auto text = TakeText(key);
  return text ? std::optional(ToNumber(*text)) : std::nullopt;
}

Effects Words::TakeEffects(double usual_blur) {
  Effects effects{.opacity = TakeNumber("opacity").value_or(1),
                  .blur = ToNumber(TakeText("blur", "7").value_or(fmt::to_string(usual_blur))),
                  .grey = TakeFlag("grey")};
  if (const auto tint = TakeText("tint")) effects.tint = ToColour(*tint);
  if (const auto colour = TakeText("silhouette", "3a3048")) effects.silhouette = ToColour(*colour);
  return effects;
}

void Words::ExpectNoMore() const {
  if (!words_.empty()) Fail("unknown or repeated word '{}' in '{}'", words_.front(), line_);
}

}  // namespace pictures
