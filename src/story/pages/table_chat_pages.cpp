/*
 * Runs story pages in which each tap on a button looks up a row by ID in a table and turns it into
 * a chat bubble. Two kinds of page keep a single bubble at an anchor and replace it, following the
 * next ID held in the row; the sliding kind counts upwards and adds bubbles to a scrolling list.
 * The current ID, and for the two-part talk also a step counter, carry the state between taps.
 * When these run out, the page hands over to Click_But_Next.
 */
#include "story/pages/table_chat_pages.h"

#include "core/audio.h"

namespace sixkeys {
namespace {

constexpr float kWidestShortText = 400;

// An ID of 0 or below gives null even if a row carries it, so 0 can serve as the end mark in a
// next-ID column. With duplicate IDs the first row wins.
template <class Row>
const Row* RowWithId(const List<Row>& rows, int id) {
  const auto found = std::ranges::find(rows, id, &Row::ID);
  return id > 0 && found != rows.end() ? &*found : nullptr;
}

// Hiding comes before showing, so a swap to the node already shown leaves it active.
void SwapShown(Ref<Node>& shown, const Ref<Node>& next) {
  if (shown) shown->SetActive(false);
  shown = next;
  if (shown) shown->SetActive(true);
}

}  // namespace

COMPONENT(AnchoredChatPage, TiaoMan_Controller_Chapter);
COMPONENT(Dialogue_Base, AnchoredChatPage);
COMPONENT(TwoChooseDialogue_SecondPart, AnchoredChatPage);
COMPONENT(SlideChat_Base, TiaoMan_Controller_Chapter);
COMPONENT(SlideChat_NightChat, SlideChat_Base);

void AnchoredChatPage::ShowBubble(const List<Template>& templates, int kind, const List<Ref<Node>>& anchors,
                                  int place, const std::string& text) {
  if (!templates.HasIndex(kind) || !anchors.HasIndex(place)) return;
  // This overwrites the reference to the last bubble, so callers run RemoveBubble first.
  _chatObject = Instantiate(templates[kind], _dialogueParent);
  const Ref<Text> label = _chatObject->Find<Text>("Text");
  label->SetText(text);
  if (const auto wide = _chatObject->Get<LayoutElement>(); wide && label->PreferredSize(0) > kWidestShortText)
    wide->SetEnabled(true);
  _chatObject->SetLocalPosition(anchors[place]->local_position());
  _chatObject->SetActive(true);
  // A new line is read before a tap can take it away, as a quick double tap would.
  HoldTapsIn(node());
}

void Dialogue_Base::Click_But_ChatNext() {
  const DialogueChatInfo* row = RowWithId(_allDialogueChatData, _curChatID);
  if (!row) return Click_But_Next();
  RemoveBubble();
  ShowBubble(_preList, row->PreIndex, _posList, row->PosIndex, row->Desc);
  if (_iconList.HasIndex(row->IconIndex))
    SwapShown(_characterIcons[row->CharacterID], _iconList[row->IconIndex]);
  _curChatID = row->NextChatID;
}

void TwoChooseDialogue_SecondPart::Click_But_EnterNextStep() {
  RemoveBubble();
  _butSelectedA->SetActive(false);
  _butSelectedB->SetActive(false);
  if (_curNextStep == kTransition) {
    StartTask(ChangeScene());
  } else if (_curNextStep == kLeave) {
    Click_But_Next();
  } else if (const TwoChooseDialogueInfo* row = RowWithId(_allTwoChooseDialogues, _nextChatID)) {
    ShowRow(*row);
  }
  // Tested after ShowRow, which may just have stored the 0 of a part's last line. That line stays
  // up, and the next tap acts on the new step. The transition also passes here with 0, so the step
  // is already kPartTwo while ChangeScene runs.
  if (_nextChatID == 0) ++_curNextStep;
}

void TwoChooseDialogue_SecondPart::Choose(int next) {
  _nextChatID = next;
  Click_But_EnterNextStep();
  _butNext->SetActive(true);
}

void TwoChooseDialogue_SecondPart::ShowRow(const TwoChooseDialogueInfo& row) {
  ShowPortrait(row);
  if (!row.IsPlayer) {
    _nextChatID = row.SelectedNextID1;
    return ShowBubble(_pres, row.PreIndex, _poss, row.PosIndex, row.Desc1);
  }
  // _nextChatID keeps this row's own ID until a choice is made, so the step does not advance while
  // the buttons wait.
  _selectedANextChatID = row.SelectedNextID1;
  _selectedBNextChatID = row.SelectedNextID2;
  for (const auto& [button, text] : {std::pair(_butSelectedA, row.Desc1), {_butSelectedB, row.Desc2}}) {
    button->Find<Text>("Text")->SetText(text);
    button->SetActive(true);
  }
}

void TwoChooseDialogue_SecondPart::ShowPortrait(const TwoChooseDialogueInfo& row) {
  _partOneCharacter->SetActive(row.PartNum == 1);
  _partTwoCharacter->SetActive(row.PartNum != 1);
  const List<Ref<Node>>& icons = row.PartNum == 1 ? _partOneIcons : _partTwoIcons;
  if (icons.HasIndex(row.CharacterIconIndex)) SwapShown(_characterIcon, icons[row.CharacterIconIndex]);
}

Routine TwoChooseDialogue_SecondPart::ChangeScene() {
  // Until the end of this routine _nextChatID is still 0, and a tap would count part two as
  // finished before its first row.
  _butNext->SetActive(false);
  TweenMoveY(_imageBG, _imageBG->local_position().y + _imageBGMovePosY, 2.1f);
  TweenFade(_partOneCharacter->GetOrAdd<AlphaGroup>(), 0, 1.1f);
  co_await Seconds(1);
  _partTwoCharacter->SetActive(true);
  TweenFade(_partTwoCharacter->GetOrAdd<AlphaGroup>(), 1, 1);
  // The waits add up to 2.2 seconds, just past the 2.1 of the background's move, so talk resumes
  // on a still scene.
  co_await Seconds(1.2f);
  _nextChatID = _partTwoStartChatID;
  _butNext->SetActive(true);
}

void SlideChat_Base::Click_But_NightChatNext() {
  // The count starts at 0 and goes up before use: with three rows, taps one to three show IDs 1 to
  // 3 and the fourth leaves. IDs must therefore run from 1 without gaps.
  if (++_curChatID > AllChatData.count()) return Click_But_Next();
  if (const SlideChatInfo* row = RowWithId(AllChatData, _curChatID)) AddConversation(*row);
  // The rows before stay in the list, but the next tap after the last leaves the page: the last is read
  // first, as the second tap of a quick double tap would take it away.
  if (_curChatID == AllChatData.count()) HoldTapsIn(node());
}

void SlideChat_Base::AddConversation(const SlideChatInfo& row) {
  const Template& spoken = row.IsLeft ? _conversationContentLeft_Pre : _conversationContentRight_Pre;
  const Template& inner =
      row.IsLeft ? _conversationContentLeft_MoXiang_Pre : _conversationContentRight_MoXiang_Pre;
  const Ref<Node> bubble = Instantiate(row.IsMoXiang && inner ? inner : spoken, _scrollView->content);
  bubble->Find<Text>("Content/Image_BG/Text")->SetText(row.Desc);
  bubble->SetActive(true);
  // The layout is rebuilt first so that the scroll position is set against a height that includes
  // the new bubble.
  RebuildLayout(_scrollView->content);
  _scrollView->SetVerticalPosition(0);
  PlayEffect(EffectSoundType::XIAOXITIXING);
}

void SlideChat_NightChat::AddConversation(const SlideChatInfo& row) {
  // A row whose IconID matches no entry keeps that side's present portrait.
  if (const SlideIconInfo* icon = RowWithId(AllIconData, row.IconID))
    SwapShown(row.IsLeft ? _meimeiIcon : _muziIcon, icon->Icon);
  SlideChat_Base::AddConversation(row);
}

}  // namespace sixkeys
