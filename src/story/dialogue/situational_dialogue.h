// The dialogue widget of most pages: each tap shows the next of a fixed list of lines.
#pragma once

#include "story/dialogue/speaking_role.h"

namespace sixkeys {

struct DialogueValue {
  std::string str;
  List<std::string> strLsit;  // The columns of a vertical line.
  int roleId = 0;
  int strMaxLeth = 0;
  bool _isDialogBoxInAnimation = false, _isDialogBoxOutAnimation = false, _isFadeOrScale = false;
  bool _isIndependent = false;  // The three switches above count instead of the widget's.
  bool _isVerticalShow = false, _isLeftOrRight = false;
  float _fadeInAndFadeOutspeed = 0;
  Picture _imageTypeDialogue;
  List<int> _roleIds;                // Those who speak it together...
  List<std::string> _meanwhileTalk;  // ...and their texts, in the order of the widget's speakers.
  Picture _roleIcon;
  FIELDS(str, strLsit, roleId, strMaxLeth, _isDialogBoxInAnimation, _isDialogBoxOutAnimation, _isFadeOrScale,
         _isIndependent, _isVerticalShow, _isLeftOrRight, _fadeInAndFadeOutspeed, _imageTypeDialogue,
         _roleIds, _meanwhileTalk, _roleIcon);
};

class DialogRole : public SpeakingRole {
 public:
  // The line last given to the speaker; stored before any hook runs.
  DialogueValue _DialogueValueData;

  // `opened` runs whenever the bubble has opened, `cleared` once when it is next cleared.
  void SetSatrAndEndAction(Action opened, Action cleared);
  // Runs instead of each line that the speaker says alone.
  void SetSatrAndEndAction(LineHook hook) { hook_ = std::move(hook); }
  void SetPermanentEndAction(Action cleared) { always_cleared_ = std::move(cleared); }
  void ShutUp();
  // Without the animation.
  void CoerceShutUp();

 private:
  friend class SituationalDialogue;
  FIELDS(_tra, _icon);

  void SpeakAlone(const DialogueValue& line);
  void SpeakTogether(const DialogueValue& line, const std::string& text);
  void ShowLine();
  void OpenBubble();
  void CloseBubble(BubbleMotion motion);
  BubbleMotion Motion(bool opening) const;

  Action opened_, next_cleared_, always_cleared_;
  LineHook hook_;
};

class SituationalDialogue : public DialogueWidget {
 public:
  List<DialogueValue> _dialogueValues;
  List<DialogRole> _dialogRoles;
  // After a line spoken together has been handed to its speakers.
  Action _AllStarAction;

  // An index past the last speaker is ignored.
  void SetRoleStarAndEndAction(int index, Action opened, Action cleared);
  void SetRoleStarAndEndAction(int index, LineHook hook);
  int ShowDialogueIndex() const { return _showDialogueIndex; }
  // Shows that line; past the last one the widget closes.
  void SetShowDialogueIndex(int index);

  void Silence() override;
  bool HasLine(int speaker, std::string_view text) const override;
  void Lint() const override;

 private:
  friend class DialogRole;
  void SetUp() override;
  void Tap() override { SetShowDialogueIndex(_showDialogueIndex + 1); }
  void SpeakAlone(const DialogueValue& line);
  void SpeakTogether(const DialogueValue& line);

  int _showDialogueIndex = -1;
  bool _DefaultShowOneDialogue = false;
  float _fadeInAndFadeOutspeed = 0.1f, _fadeInAndFadeOutRefreshSpeed = 0.1f;
  bool _isDialogBoxInAnimation = false, _isDialogBoxOutAnimation = false, _isFadeOrScale = false;
  FIELDS(_dialogueValues, _dialogRoles, _DefaultShowOneDialogue, _fadeInAndFadeOutspeed,
         _fadeInAndFadeOutRefreshSpeed, _isDialogBoxInAnimation, _isDialogBoxOutAnimation, _isFadeOrScale);
};

}  // namespace sixkeys
