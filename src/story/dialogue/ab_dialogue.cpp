/*
 * Plays a branching dialogue one record per tap. The record is split into speakers' shares; the
 * roles with a share speak, the others fall silent, and the first share's `_correlationID` names
 * what follows. Taps are swallowed from the tap until that share has appeared. If a choice
 * follows, they stay swallowed until a reply is picked, which sets the index and taps on the
 * player's behalf. Index -1 means that the dialogue is over.
 */
#include "story/dialogue/ab_dialogue.h"

#include "engine/ui/layout.h"
#include "story/tools/game_tools.h"

namespace sixkeys {
namespace {

// An option record without a tutti list has no shares, which Tap takes as the sign to offer
// replies. A plain line is its own single share.
List<AB_DialogueValue> SharesOf(const AB_DialogueValue& line) {
  if (!line._tuttiList.empty()) return line._tuttiList;
  return line._isOption ? List<AB_DialogueValue>() : List<AB_DialogueValue>(1, line);
}

}  // namespace

COMPONENT(AB_Dialogue, DialogueWidget);

void AB_DilogRole::Speak(const AB_DialogueValue& line, Action appeared) {
  // The line and its continuation wait in members, because the page and the hooks decide when
  // ShowLine runs.
  line_ = line;
  appeared_ = std::move(appeared);
  AskPage(line.roleId, line.str, widget_->Own([this] { RunHooks(); }));
}

void AB_DilogRole::RunHooks() {
  resident_hook_();
  // The start hook is handed the showing of the line and decides when it happens; without a hook
  // the line shows at once.
  start_hook_ ? start_hook_(WhileLineLasts(widget_->Own([this] { ShowLine(); }))) : ShowLine();
}

void AB_DilogRole::ShowLine() {
  // A printer left over from the line before would go on writing into the same label.
  typing_.Stop();
  start_hook_ = {};
  ShowPortrait(line_._roleIcon);
  if (line_._dialogueImage) {
    ShowPicture(line_._dialogueImage);
  } else if (!line_.strLsit.empty()) {
    ShowColumns(line_.strLsit, line_._isLeftOrRight);
  } else {
    ShowText(line_.str, line_.strMaxLeth);
    if (widget_.As<AB_Dialogue>()->_isPrinter) Type();
  }
  // With the printer on, Type has already taken `appeared_`, so Open gets an empty action and the
  // continuation is not run twice.
  Open(Motion(true), std::exchange(appeared_, {}));
}

// The bubble keeps the size that the whole text gave it.
void AB_DilogRole::Type() {
  if (const Ref<SizeFitter> fitter = label()->node()->parent()->Get<SizeFitter>()) fitter->SetEnabled(false);
  typing_ = widget_->StartTask(GameTools::Printing(
      label(), label()->text(), widget_.As<AB_Dialogue>()->_printerSpeed, std::exchange(appeared_, {})));
}

void AB_DilogRole::ShutUp() {
  // A role whose `_tra` is empty was skipped in SetUp and has no bubble to close.
  if (!attached()) return;
  Log("闭嘴{}", _tra->name);
  typing_.Stop();
  Close(Motion(false), {});
}

BubbleMotion AB_DilogRole::Motion(bool opening) const {
  using enum BubbleMotion::Kind;
  const AB_Dialogue& widget = *widget_.As<AB_Dialogue>();
  const bool own = line_._isIndependent;
  const bool animated = opening ? (own ? line_._isEnterAnimation : widget._isEntrAnimation)
                                : (own ? line_._isOutAnimation : widget._isOutAnimation);
  const auto kind = (own ? line_._animationType : widget._animationType) == 0 ? kFade : kScale;
  // The speed falls back by itself, whether or not the line is independent: a line's 0 gives the
  // widget's speed, 8 by default.
  return {animated ? kind : kNone, line_._animationSpeed > 0 ? line_._animationSpeed : widget._animationSpeed,
          widget._animationRefreshSpeed};
}

void AB_Dialogue::SetUp() {
  RemoveReplies();
  for (AB_DilogRole& role : _dialogRoles) {
    if (role._tra) {
      role.Attach(this,
                  {{"GeneralType"}, {"ColumnType"}, "GeneralType/Dialog/Text", "ColumnType/DialogTwo/Item"});
    } else {
      LogError("对话角色Tra为空");
    }
  }
  SetShowDialogueIndex(_defaultIndex);
  // An index of -1 has just closed the dialogue, and a tap would close it again.
  if (_defaultShowOneDialogue && _defaultIndex != -1) Tap();
}

void AB_Dialogue::SetRoleStartAction(int roleId, LineHook hook) {
  _dialogRoles[roleId].start_hook_ = std::move(hook);
}

void AB_Dialogue::SetRoleCResidentStartAction(int roleId, Action hook) {
  _dialogRoles[roleId].resident_hook_ = std::move(hook);
}

void AB_Dialogue::SetShowDialogueIndex(int index) {
  _showDialogueIndex = index;
  // Any other index just moves the cursor; that line is spoken at the next tap.
  if (index != -1) return;
  Log("结束");
  BeginLine();
  SetBusy(false);
  Silence();
  OpenAndClose(false);
}

void AB_Dialogue::Tap() {
  if (_showDialogueIndex == -1) return SetShowDialogueIndex(-1);
  BeginLine();
  SetBusy(true);
  const AB_DialogueValue line = _dialogueValues[_showDialogueIndex];
  const List<AB_DialogueValue> shares = SharesOf(line);
  shares.empty() ? OfferReplies(line._optionData) : Speak(shares);
}

void AB_Dialogue::Speak(const List<AB_DialogueValue>& shares) {
  Action appeared = Prepare(shares.front()._correlationID);
  // The exchange gives the continuation to the first share alone, so a line spoken by three is
  // finished once.
  for (const AB_DialogueValue& share : shares)
    _dialogRoles[share.roleId].Speak(share, std::exchange(appeared, {}));
  for (int i = 0; i < _dialogRoles.count(); ++i)
    if (std::ranges::find(shares, i, &AB_DialogueValue::roleId) == shares.end()) _dialogRoles[i].ShutUp();
}

Action AB_Dialogue::Prepare(int next) {
  if (next != -1 && _dialogueValues[next]._isOption)
    return Own([this, next] { OfferReplies(_dialogueValues[next]._optionData); });
  _showDialogueIndex = next;
  return Own([this] { SetBusy(false); });
}

void AB_Dialogue::OfferReplies(const List<AB_DialogueValue>& replies) {
  RemoveReplies();
  const Ref<Node> options = Find("Options");
  for (const AB_DialogueValue& reply : replies) {
    const Ref<Node> button = Instantiate(Find("OptionItem"), options);
    button->Find<Text>("Text")->SetText(
        BreakRows(reply.str, reply.strMaxLeth > 0 ? reply.strMaxLeth : _eachLineMaxNumber));
    // The reply is captured by value because the list can belong to a local of Tap, which is gone
    // by the time of the click.
    button->Find<Button>("")->on_click.Set(Own([this, reply] { Choose(reply); }));
    button->SetActive(true);
  }
  options->SetActive(true);
  RebuildLayout(options);
}

void AB_Dialogue::Choose(const AB_DialogueValue& reply) {
  // What is needed from `reply` is copied out before RemoveReplies destroys the button whose
  // handler holds it. The index is set before the page is told, so a listener may send the
  // dialogue elsewhere, and Tap follows.
  _XuanXiang = reply.str;
  _showDialogueIndex = reply._correlationID;
  RemoveReplies();
  on_reply(_XuanXiang);
  Tap();
}

void AB_Dialogue::RemoveReplies() {
  const Ref<Node> options = Find("Options");
  for (const Ref<Node>& button : options->Children()) DestroyNow(button);
  options->SetActive(false);
}

void AB_Dialogue::Silence() {
  for (AB_DilogRole& role : _dialogRoles) role.ShutUp();
}

bool AB_Dialogue::HasLine(int speaker, std::string_view text) const {
  // Replies are not lines here, since a bare option record yields no shares; HasReply looks
  // through those.
  for (const AB_DialogueValue& line : _dialogueValues)
    for (const AB_DialogueValue& share : SharesOf(line))
      if (share.str == text && (speaker == kAnySpeaker || speaker == share.roleId)) return true;
  return false;
}

bool AB_Dialogue::HasReply(std::string_view text) const {
  return std::ranges::any_of(_dialogueValues, [text](const AB_DialogueValue& line) {
    return std::ranges::find(line._optionData, text, &AB_DialogueValue::str) != line._optionData.end();
  });
}

}  // namespace sixkeys
