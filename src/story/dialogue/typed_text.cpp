/*
 * Types a text by putting ever longer pieces of it on a label, with a pause after each letter.
 * Both components keep the running task in typing_, so a new text replaces one in progress. One
 * ends by hiding a parent node, the other by destroying its own.
 */
#include "story/dialogue/typed_text.h"

#include "engine/base/strings.h"
#include "engine/time/clock.h"

namespace sixkeys {

COMPONENT(TextAnimationManager, Component);
COMPONENT(UIDialogueText, Component);

void TextAnimationManager::Play() {
  letterPause = 0.1f;
  if (node()->active()) Restart(typing_, TypeText());
}

void TextAnimationManager::Stop() {
  typing_.Stop();
  if (std::exchange(_IsPlaying, false)) label()->SetText(word);
}

void TextAnimationManager::OnDisabled() {
  if (!node()->parked()) Stop();
}

Routine TextAnimationManager::TypeText() {
  _IsPlaying = true;
  EmptyText();
  label()->TypeToward(word);
  // Clearing _IsPlaying from outside ends the loop early, and a partial text then fails the
  // comparison with `word` below, so nothing is hidden.
  for (int typed = 1; _IsPlaying && typed <= CharacterCount(word); ++typed) {
    label()->SetText(Substring(word, 0, typed));
    co_await Seconds(letterPause);
  }
  _IsPlaying = false;
  co_await Seconds(1.5f);
  if (isFinishHide && label()->text() == word) node()->parent()->SetActive(false);
}

void UIDialogueText::ShowDialogueText(std::string strText, Color color, Action callBack) {
  text_Text_Content->color = color;
  text_Text_Content->SetText(strText);
  // The plate is sized from the whole text before typing begins: a preferred width of 240 gives
  // 340.
  image_m_Content_Bg->node()->SetSize({100 + text_Text_Content->PreferredSize(0), 60});
  typing_.Stop();
  typing_ = StartTask(Type(std::move(strText), std::move(callBack)));
}

Routine UIDialogueText::Type(std::string text, Action typed) {
  text_Text_Content->TypeToward(text);
  for (int count = 1; count <= CharacterCount(text); ++count) {
    text_Text_Content->SetText(Substring(text, 0, count));
    co_await Milliseconds(100);
  }
  typed();
  for (int frame = 0; frame < kStepsPerSecond; ++frame) co_await NextFrame();
  DestroyNow(node());
}

}  // namespace sixkeys
