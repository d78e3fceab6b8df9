// The branching dialogue widget: each line names the next, and the player's replies choose among them.
#pragma once

#include "story/dialogue/speaking_role.h"

namespace sixkeys {

// A line, a reply, or one speaker's share of a line spoken together.
struct AB_DialogueValue {
  std::string str;
  int roleId = 0;
  Picture _roleIcon;  // Without one the portrait is hidden.
  List<std::string> strLsit;
  Picture _dialogueImage;
  List<AB_DialogueValue> _tuttiList, _optionData;
  bool _isOption = false;
  int _correlationID = -1;  // The next line; -1 ends the dialogue.
  int strMaxLeth = 0;
  bool _isEnterAnimation = false, _isOutAnimation = false;
  int _animationType = 0;       // 0 fades, 1 scales.
  bool _isIndependent = false;  // The three settings above count instead of the widget's.
  bool _isLeftOrRight = false;
  float _animationSpeed = 0;
  FIELDS(str, roleId, _roleIcon, strLsit, _dialogueImage, _tuttiList, _optionData, _isOption, _correlationID,
         strMaxLeth, _isEnterAnimation, _isOutAnimation, _animationType, _isIndependent, _isLeftOrRight,
         _animationSpeed);
};

class AB_DilogRole : public SpeakingRole {
 public:
  void ShutUp();

 private:
  friend class AB_Dialogue;
  FIELDS(_tra, _icon);

  // `appeared` runs when the bubble has opened, or the last letter is typed.
  void Speak(const AB_DialogueValue& line, Action appeared);
  void RunHooks();
  void ShowLine();
  void Type();
  BubbleMotion Motion(bool opening) const;

  AB_DialogueValue line_;
  LineHook start_hook_;
  Action resident_hook_, appeared_;
  Running typing_;
};

class AB_Dialogue : public DialogueWidget {
 public:
  List<AB_DialogueValue> _dialogueValues;
  List<AB_DilogRole> _dialogRoles;
  // The reply chosen last.
  std::string _XuanXiang;
  // Told of a reply before the dialogue goes on.
  Callback<std::string> on_reply;

  // Runs instead of the speaker's next line, and is dropped when that line shows.
  void SetRoleStartAction(int roleId, LineHook hook);
  // Runs before each of the speaker's lines.
  void SetRoleCResidentStartAction(int roleId, Action hook);
  // The line last given to that speaker.
  AB_DialogueValue GetDialogueData(int roleId) const { return _dialogRoles[roleId].line_; }
  // The line that the next tap speaks; setting -1 ends the dialogue.
  int ShowDialogueIndex() const { return _showDialogueIndex; }
  void SetShowDialogueIndex(int index);

  void Silence() override;
  bool HasLine(int speaker, std::string_view text) const override;
  bool HasReply(std::string_view text) const;

 private:
  friend class AB_DilogRole;
  void SetUp() override;
  void Tap() override;
  void Speak(const List<AB_DialogueValue>& shares);
  // Makes line `next` the one to come, and gives what to do once the present line has appeared.
  Action Prepare(int next);
  void OfferReplies(const List<AB_DialogueValue>& replies);
  void Choose(const AB_DialogueValue& reply);
  void RemoveReplies();

  float _animationSpeed = 8, _animationRefreshSpeed = 0.0001f;
  bool _defaultShowOneDialogue = false;
  int _defaultIndex = 0, _showDialogueIndex = -1;
  bool _isEntrAnimation = false, _isOutAnimation = false;
  int _animationType = 1;
  bool _isPrinter = false;
  float _printerSpeed = 3;
  FIELDS(_dialogueValues, _dialogRoles, _animationSpeed, _animationRefreshSpeed, _defaultShowOneDialogue,
         _defaultIndex, _isEntrAnimation, _isOutAnimation, _animationType, _isPrinter, _printerSpeed);
};

}  // namespace sixkeys
