// The older dialogue widgets. Their lines are plain texts, "words&speaker", shown one a tap.
#pragma once

#include "engine/animation/tween.h"
#include "story/dialogue/speaking_role.h"

namespace sixkeys {

// Speakers with a fixed portrait and a bubble each (kit/SimpleDialogue). It takes no taps until it has
// opened, and its own image is what fades.
class Dialogue : public DialogueWidget {
 public:
  int Index() const { return _index; }
  // Shows that line; past the last one the widget closes.
  void SetIndex(int index);

  void Silence() override;
  void Lint() const override;

 private:
  struct Role : SpeakingRole {
    friend class Dialogue;
  };

  void SetUp() override;
  void Tap() override { SetIndex(_index + 1); }
  Routine Fade(bool in) override;

  List<std::string> _dialogueStrList;
  List<Ref<Node>> _roleLsit;
  List<Picture> _roleIconSprites;
  bool _DefaultShowOneDialogue = false;
  FIELDS(_dialogueStrList, _roleLsit, _roleIconSprites, _DefaultShowOneDialogue);

  List<Role> _dialogueRoles;
  int _index = -1;
};

// A row of small figures that slides to whoever speaks, with one bubble for all (kit/ChibiDialogue). Speaker
// -1 is a narrator with a bubble of her own.
class QVersionDialogue : public Component {
 public:
  // Once, at the tap after the last line.
  Action _NexStepAction;

  void OnCreated() override;
  void Lint() const override;

 private:
  void Tap();
  void Slide(float x, Action arrived);
  void Talk(int speaker, const std::string& words);
  void Narrate(const std::string& words);
  void ShowBubble(float x, const std::string& words);
  void HideNarrator();

  Picture _specialRoleSilenceSprite, _specialRoleTalkSprite;
  List<Picture> _roleSilenceSprites, _roleTalkSprites;
  List<std::string> _dialogueStrs;
  bool _isHaveIndependentIcon = false;
  float slide_seconds_ = 0.3f;
  FIELDS(_specialRoleSilenceSprite, _specialRoleTalkSprite, _roleSilenceSprites, _roleTalkSprites,
         _dialogueStrs, _isHaveIndependentIcon, slide_seconds_);

  Ref<Node> row_, bubble_;
  Ref<Image> narrator_;
  List<Ref<Image>> figures_;
  Tween slide_;
  int _dialogIndex = -1;
};

}  // namespace sixkeys
