// Two components that type a text letter by letter.
#pragma once

#include "engine/ui/text.h"

namespace sixkeys {

// Sits on a text. A while after the last letter it hides the text's parent.
class TextAnimationManager : public Component {
 public:
  float letterPause = 0.1f;
  std::string word;
  bool isFinishHide = true;
  FIELDS(word, isFinishHide);
  // Callers also set it, to mark the box as busy.
  bool _IsPlaying = false;

  void Play();
  // While it types, this shows the whole word. Nothing is hidden afterwards.
  void Stop();
  void EmptyText() { label()->SetText(""); }
  // Until the next Play.
  void Speed6Play() { letterPause /= 6; }
  METHODS(Play, Stop, Speed6Play);

  void OnCreated() override { EmptyText(); }
  void OnDisabled() override;

 private:
  Ref<Text> label() const { return Find<Text>(""); }
  Routine TypeText();

  Running typing_;
};

// A floating line on a plate, which destroys itself a second after it is typed.
class UIDialogueText : public Component {
 public:
  void ShowDialogueText(std::string strText, Color color, Action callBack);

 private:
  Routine Type(std::string text, Action typed);

  Ref<Image> image_m_Content_Bg;
  Ref<Text> text_Text_Content;
  FIELDS(image_m_Content_Bg, text_Text_Content);

  Running typing_;
};

}  // namespace sixkeys
