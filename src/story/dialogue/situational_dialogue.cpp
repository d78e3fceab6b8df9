/*
 * Shows a list of dialogue lines, one a tap, through the roles that speak them. The widget picks
 * the line and hands it to one role or to several at once, while the other roles shut up. A role
 * stores the line, fills its box with a picture, columns or text, then opens the bubble with a
 * motion chosen from the line and the widget. A line spoken alone passes the page's hook and then
 * the role's; one spoken together skips both.
 */
#include "story/dialogue/situational_dialogue.h"

#include "story/tools/game_tools.h"

namespace sixkeys {

COMPONENT(SituationalDialogue, DialogueWidget);

void DialogRole::SetSatrAndEndAction(Action opened, Action cleared) {
  opened_ = std::move(opened);
  next_cleared_ = std::move(cleared);
}

void DialogRole::ShutUp() {
  if (attached()) CloseBubble(Motion(false));
}

void DialogRole::CoerceShutUp() {
  if (attached()) CloseBubble({});
}

void DialogRole::CloseBubble(BubbleMotion motion) {
  ShowPortrait(_icon);
  Close(motion, widget_->Own([this] {
    // Read when the bubble clears, not when closing starts, so a second close in mid-animation
    // still runs it once. It is emptied before the call, so the action may set a successor.
    std::exchange(next_cleared_, {})();
    always_cleared_();
  }));
}

void DialogRole::SpeakAlone(const DialogueValue& line) {
  _DialogueValueData = line;
  AskPage(line.roleId, line.str, widget_->Own([this] {
    hook_ ? hook_(WhileLineLasts(widget_->Own([this] { ShowLine(); }))) : ShowLine();
  }));
}

void DialogRole::SpeakTogether(const DialogueValue& line, const std::string& text) {
  _DialogueValueData = line;
  Log("说话1");
  ShowText(text, line.strMaxLeth);
  OpenBubble();
}

void DialogRole::ShowLine() {
  const DialogueValue& line = _DialogueValueData;
  if (line._imageTypeDialogue) {
    ShowPicture(line._imageTypeDialogue);
  } else if (line._isVerticalShow) {
    ShowColumns(line.strLsit, line._isLeftOrRight);
  } else {
    ShowText(line.str, line.strMaxLeth);
  }
  OpenBubble();
}

void DialogRole::OpenBubble() {
  const DialogueValue& line = _DialogueValueData;
  if (line._roleIcon) _icon = line._roleIcon;
  ShowPortrait(_icon);
  BubbleMotion motion = Motion(true);
  // A bubble that comes with a new portrait waits a little, unless the line's own switches ask for
  // a fade.
  if (line._roleIcon && !(line._isIndependent && line._isFadeOrScale))
    motion.delay = GameTools::GetTimeMultiplyvalue(10);
  Open(motion, widget_->Own([this] { opened_(); }));
}

BubbleMotion DialogRole::Motion(bool opening) const {
  // The last line given to this role also decides how its bubble closes.
  const DialogueValue& line = _DialogueValueData;
  const SituationalDialogue& widget = *widget_.As<SituationalDialogue>();
  const auto kind = [opening](const auto& switches) {
    using enum BubbleMotion::Kind;
    if (!(opening ? switches._isDialogBoxInAnimation : switches._isDialogBoxOutAnimation)) return kNone;
    return switches._isFadeOrScale ? kFade : kScale;
  };
  // A line's speed counts whenever it is above 0, even if its switches don't; 0 falls back to the
  // widget's, 0.1 by default.
  return {line._isIndependent ? kind(line) : kind(widget),
          line._fadeInAndFadeOutspeed > 0 ? line._fadeInAndFadeOutspeed : widget._fadeInAndFadeOutspeed,
          widget._fadeInAndFadeOutRefreshSpeed};
}

void SituationalDialogue::SetUp() {
  for (DialogRole& role : _dialogRoles) {
    if (role._tra) {
      role.Attach(this, {{"Dialog", "Corner"}, {"DialogTwo", "CornerTwo"}, "Dialog/Text", "DialogTwo/Item"});
    } else {
      LogError("对话角色为空");
    }
  }
  _showDialogueIndex = -1;
  if (_DefaultShowOneDialogue) Tap();
}

void SituationalDialogue::SetRoleStarAndEndAction(int index, Action opened, Action cleared) {
  if (_dialogRoles.HasIndex(index))
    _dialogRoles[index].SetSatrAndEndAction(std::move(opened), std::move(cleared));
}

void SituationalDialogue::SetRoleStarAndEndAction(int index, LineHook hook) {
  if (_dialogRoles.HasIndex(index)) _dialogRoles[index].SetSatrAndEndAction(std::move(hook));
}

void SituationalDialogue::SetShowDialogueIndex(int index) {
  _showDialogueIndex = index;
  if (!set_up()) return;
  BeginLine();
  if (index >= _dialogueValues.count()) {
    Silence();
    return OpenAndClose(false);
  }
  // A copy: hooks and actions run while it is spoken, and one that changes the public list could
  // leave a reference dangling.
  const DialogueValue line = _dialogueValues[index];
  line._roleIds.empty() ? SpeakAlone(line) : SpeakTogether(line);
}

void SituationalDialogue::SpeakAlone(const DialogueValue& line) {
  for (int i = 0; i < _dialogRoles.count(); ++i)
    i == line.roleId ? _dialogRoles[i].SpeakAlone(line) : _dialogRoles[i].ShutUp();
}

void SituationalDialogue::SpeakTogether(const DialogueValue& line) {
  // Texts follow the order of the roles, not of _roleIds: with ids {2, 0} and texts {"a", "b"},
  // role 0 says "a" and role 2 says "b".
  for (int i = 0, spoken = 0; i < _dialogRoles.count(); ++i)
    if (line._roleIds.Contains(i)) _dialogRoles[i].SpeakTogether(line, line._meanwhileTalk[spoken++]);
  for (int i = 0; i < _dialogRoles.count(); ++i)
    if (!line._roleIds.Contains(i)) _dialogRoles[i].ShutUp();
  _AllStarAction();
}

void SituationalDialogue::Silence() {
  for (DialogRole& role : _dialogRoles) role.ShutUp();
}

bool SituationalDialogue::HasLine(int speaker, std::string_view text) const {
  return std::ranges::any_of(_dialogueValues, [&](const DialogueValue& line) {
    return line.str == text && line._roleIds.empty() && (speaker == kAnySpeaker || speaker == line.roleId);
  });
}

void SituationalDialogue::Lint() const {
  // SpeakTogether takes the texts by position, one for a speaker, so too few would run past the
  // end; spare ones do no harm.
  for (const DialogueValue& line : _dialogueValues)
    if (line._meanwhileTalk.size() < line._roleIds.size())
      ReportError(fmt::format("{}: \"{}\" has fewer texts than speakers", Path(), line.str));
}

}  // namespace sixkeys
