/*
 * Types text by appending one character per step to whatever the Text then holds, and swaps a
 * picture between two fades. The Printing overloads and ShowText all end in TypeOn, and differ in
 * what they clear beforehand and whether they break lines.
 */
#include "story/tools/typewriters.h"

#include "story/tools/fades.h"

namespace sixkeys::GameTools {
namespace {

Routine TypeOn(Ref<Text> text, std::string str, float speed, Action end, bool breaks_lines = false) {
  // Given the full text before the first character, with the same breaks that the steps will add,
  // so both come to the same string.
  if (text) text->TypeToward(text->text() + (breaks_lines ? WithExclamationBreaks(str) : str));
  for (const char32_t character : ToCharacters(str)) {
    // Leaves the loop, not the routine, so the end action below still runs.
    if (!text) break;
    const std::string typed = FromCharacters({&character, 1});
    text->SetText(text->text() + (breaks_lines ? WithExclamationBreaks(typed) : typed));
    co_await Frames(speed);
  }
  end();
}

}  // namespace

Routine Printing(Ref<Text> tageText, std::string str, float speed, Action endAction) {
  if (!tageText || str.empty()) co_await NextFrame();
  // A text missing from the start ends here without the end action.
  if (tageText) co_await Printing(tageText, "", str, speed, endAction);
}

Routine Printing(Ref<Text> tageText, std::string defaultStr, std::string str, float speed, Action endAction) {
  // Not tested here, so callers of this overload must pass an existing text.
  tageText->SetText(defaultStr);
  co_await TypeOn(tageText, str, speed, endAction);
}

Routine ShowStr(Ref<Text> text, Chapter53ShowStr data, float speed, Action endAction) {
  return Printing(text, data._name.empty() ? "" : data._name + ":", data._showStr, speed, endAction);
}

Routine ShowText(Ref<Text> text, std::string str, float speed, Action endAction) {
  return TypeOn(text, str, speed, str.empty() ? Action() : endAction, true);
}

std::string WithExclamationBreaks(std::string_view str) { return ReplaceAll(str, "!", "!\n"); }

Routine FadeOutExchangeImage(Ref<Node> tra, Ref<Image> image, Picture newSprite, Action middleAction,
                             Action endAction, float speed) {
  co_await FadeOut(tra, speed);
  if (!tra) co_return;
  // Changed only after the fade out has finished; the middle action already finds the new picture.
  image->picture = newSprite;
  middleAction();
  co_await FadeIn(tra, speed, endAction);
}

}  // namespace sixkeys::GameTools
