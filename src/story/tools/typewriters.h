// Typewriters: one character, then a wait of `speed` frames, also after the last. To complete one at once,
// stop its routine and set the whole text.
#pragma once

#include "story/tools/steps.h"

namespace sixkeys {

// A speaker and a line.
struct Chapter53ShowStr {
  std::string _name, _showStr;
  FIELDS(_name, _showStr);
};

namespace GameTools {

// Clears the text first. Unlike the other routines, it still calls its end action if the text goes meanwhile.
Routine Printing(Ref<Text> tageText, std::string str, float speed = 10, Action endAction = {});
// Shows `defaultStr` at once and types after it.
Routine Printing(Ref<Text> tageText, std::string defaultStr, std::string str, float speed = 10,
                 Action endAction = {});
// After "name:", or after nothing when there is no name.
Routine ShowStr(Ref<Text> text, Chapter53ShowStr data, float speed = 10, Action endAction = {});

// Types after what is there, and breaks the line after each narrow "!". With nothing to type it just ends.
Routine ShowText(Ref<Text> text, std::string str, float speed = 10, Action endAction = {});
// All that ShowText would type.
std::string WithExclamationBreaks(std::string_view str);

// Fades `tra` out, changes the picture, runs the middle action, and fades it in again.
Routine FadeOutExchangeImage(Ref<Node> tra, Ref<Image> image, Picture newSprite, Action middleAction = {},
                             Action endAction = {}, float speed = 1);

}  // namespace GameTools
}  // namespace sixkeys
