// The first night in Tokyo: a strip that stops for a talk and a box to fill, then a double door, the light, a
// chat in the dark and the travel guide. Each stage plays a state of the page's animator, whose events lead
// on.
#include "core/audio.h"
#include "story/flow/page.h"
#include "story/widgets/drag_items.h"

namespace sixkeys {
namespace {

constexpr float kTalkStop = 0.5404f, kBoxStop = 0.024f, kShrinkSeconds = 1.5f, kPackSeconds = 0.25f;
constexpr const char* kTalkStates[] = {"Pic5_Dialogue_Anim", "Pic5_text3_Dialogue_Anim",
                                       "Pic5_text4_Dialogue_Anim", "Pic5_text5_Dialogue_Anim",
                                       "Pic5_text6_Dialogue_Anim"};
constexpr int kTalkSteps = std::size(kTalkStates);

Rect LocalRect(const Ref<Node>& node) { return Rect::Around(node->local_position(), node->size()); }

}  // namespace

class Strip_1_Chapter9Controller : public TiaoMan_Controller_Chapter {
  void Initial() override {
    Strip_1_ScrollRect->on_change.Add(Own(&Strip_1_Chapter9Controller::OnScroll));
    for (const Ref<DragItemBase>& item : DragItems) {
      item->BeginDragHandleEvent = Own(&Strip_1_Chapter9Controller::OnBeginDrag);
      item->EndDragHandleEvent = Own(&Strip_1_Chapter9Controller::OnEndDrag);
    }
    LetItemsMove(false);
    LetTalk(false);
  }

  void OnUpdate() override { InputJudgment(); }
  void OnDisabled() override { TouchBeginLoc.reset(); }

  void PlayStage(std::string_view state) {
    IsPlayAnim = true;
    Get<Animator>()->Play(state);
  }

  // --- The strip

  void OnScroll(Vec2 pos) {
    if (pos.y <= kTalkStop && Pic5CurStep == 0) {
      LetTalk(true);
      But_Pic5Click();
      StopStripAt(kTalkStop);
    } else if (Pic5CurStep == kTalkSteps && Strip_1_ScrollRect->enabled()) {
      // Once she sees the things wholly, on any screen, they can be carried, and a drag on one does not
      // scroll the strip instead. The strip goes on to stop near its end, where the box stands alone.
      if (!_itemsFree && pos.y <= Strip_1_ScrollRect->VerticalPositionShowing(*Pic7_box->parent())) {
        _itemsFree = true;
        LetItemsMove(true);
      }
      if (pos.y <= kBoxStop) StopStripAt(kBoxStop);
    }
  }

  // A fling may have carried it past the picture.
  void StopStripAt(float stop) {
    Strip_1_ScrollRect->SetEnabled(false);
    Strip_1_ScrollRect->SetVerticalPosition(stop);
  }

  void LetTalk(bool talking) {
    Pic5->interactable = talking;
    Pic5->Find("Hint")->SetActive(talking);
  }

  void But_Pic5Click() {
    if (IsPlayAnim) return Log("But_Pic5Click 正在播放动画点击无用！！！");
    if (Pic5CurStep < kTalkSteps) PlayStage(kTalkStates[Pic5CurStep++]);
  }

  // Counted from 1. Two are on the picture at a time.
  void ShowPic5_Text(int number) {
    const int first_of_pair = number - (number + 1) % 2;
    for (int text = 1; const Ref<Node>& bubble : Pic5_Texts) {
      bubble->SetActive(text >= first_of_pair && text <= number);
      ++text;
    }
  }

  void PlayAnimEnd_Pic5() {
    IsPlayAnim = false;
    if (Pic5CurStep < kTalkSteps) return;
    Strip_1_ScrollRect->SetEnabled(true);
    LetTalk(false);
    Pic5->Find("ScrollOn")->SetActive(true);
  }

  // Only while the strip stands still: an item dropped earlier could scroll out of reach.
  void LetItemsMove(bool move) {
    for (const Ref<DragItemBase>& item : DragItems) item->SetEnabled(move);
    _dragHint->SetActive(move);
  }

  // Taken out of the box, a thing is its own size again. Once she carries something the hand has shown her
  // how, and it would go on swiping from where the microphone lay: it goes, and the words stay while the box
  // is empty.
  void OnBeginDrag(int, Ref<Node> item) {
    _dragHint->Find("Hand")->SetActive(false);
    KillTweens(item);
    TweenScale(item, {1, 1}, kPackSeconds);
  }

  void OnEndDrag(int id, Ref<Node> item) {
    const bool inside = LocalRect(Pic7_box).Contains(LocalRect(item));
    item->Find("Packed")->SetActive(inside);
    if (inside) LayInBox(item);
    std::erase(EnterBoxItems, id);
    if (inside) EnterBoxItems.push_back(id);
    _dragHint->SetActive(EnterBoxItems.empty());
    if (EnterBoxItems.count() < DragItems.count()) return;
    LetItemsMove(false);
    Log("条漫部分完成 进行下一步");
    PlayStage("strip_1_chapter9_guodu_damen_Anim");
  }

  // Wherever it was dropped in the box, a thing settles into its own place there, clear of the label and of
  // the others, and as small as that place.
  void LayInBox(const Ref<Node>& item) {
    const auto packed = std::ranges::find_if(
        DragItems, [&](const Ref<DragItemBase>& piece) { return piece->node() == item; });
    const Ref<Node>& spot = _packedSpots[int(packed - DragItems.begin())];
    const Vec2 place = item->parent()->ToLocal(spot->world_position());
    TweenMoveX(item, place.x, kPackSeconds);
    TweenMoveY(item, place.y, kPackSeconds);
    const float scale = spot->size().x / item->size().x;
    TweenScale(item, {scale, scale}, kPackSeconds);
  }

  // --- The doors and the light

  void AnimNotifyShowDaMen() { Zoom_H_damen->SetActive(true); }
  void AnimNotifyHideDef() { Zoom_H_Def->SetActive(false); }

  void PlayAnimEnd_DaMen() {
    IsPlayAnim = false;
    IsOpenDoor = true;
    ImageBG_damen->SetActive(false);
    TiaoMan->SetActive(true);
  }

  void InputJudgment() {
    if (!IsOpenDoor || OpenDoorNum > 1 || IsPlayAnim) return;
    if (Pointer().went_down) TouchBeginLoc = Pointer().press_position;
    if (!Pointer().went_up || !TouchBeginLoc) return;
    const bool right = Pointer().position.x > std::exchange(TouchBeginLoc, {})->x;
    if (!(right ? RightDoor : LeftDoor)->active_self()) return;
    PlayEffect(EffectSoundType::KAIMEN);
    PlayStage(right ? "strip_1_chapter9_RightDoor_Anim" : "strip_1_chapter9_LeftDoor_Anim");
    ++OpenDoorNum;
  }

  void PlayRightDoorAnimEnd() { DoorOpened(RightDoor); }
  void PlayLeftDoorAnimEnd() { DoorOpened(LeftDoor); }

  void DoorOpened(const Ref<Node>& door) {
    door->SetActive(false);
    IsPlayAnim = false;
    if (OpenDoorNum > 1) Image4->interactable = true;
  }

  void But_Image4() {
    Image4->interactable = false;
    PlayStage("strip_1_chapter9_CloseLight_Anim");
  }

  void NotifyShowImage4Text1() {
    Image4_Text1->SetActive(true);
    Image4_an->SetActive(true);
  }

  void PlayAnimEnd_CloseLight() {
    for (const Ref<Node>& layer : {Image4_Text1, Zoom_H_Def, Zoom_H_damen, Zoom_H_Tiaoman})
      layer->SetActive(false);
    Log("第九章第一节 条漫逻辑控制 当前结束");
    Zoom_H_yeliao->SetActive(true);
  }

  // --- The chat in the dark, and the morning

  void Click_ShowChat() {
    if (!IsClick_Chat || Cur_Step_Chat >= Chat_Content.count()) {
      if (IsClick_Chat) PlayStage("strip_1_chapter9_Sleep_Anim");
      return Log("聊条内容已经完成");
    }
    // Later bubbles wait for the last to shrink away, and the first for a moment, or the second tap of a
    // quick double tap would take it away unread, however late it is let go.
    if (Cur_Step_Chat >= 0) {
      ShrinkAway(Chat_Content[Cur_Step_Chat]);
    } else {
      Image_yeliaoBG->Get<Button>()->HoldTaps();
      _chatHint->SetActive(false);
      Delay(kSettleSeconds, [this] { _chatHint->SetActive(true); });
    }
    if (Chat_Content.HasIndex(++Cur_Step_Chat)) Chat_Content[Cur_Step_Chat]->SetActive(true);
  }

  void ShrinkAway(const Ref<Node>& bubble) {
    LetChat(false);
    TweenFloat(bubble, 1, 0, kShrinkSeconds,
               Own([bubble](float factor) { bubble->SetScale(bubble->scale() * factor); }))
        .OnComplete(Own([this, bubble] {
          bubble->SetActive(false);
          LetChat(true);
        }));
  }

  void LetChat(bool chatting) {
    IsClick_Chat = chatting;
    _chatHint->SetActive(chatting);
  }

  void NotifyShowYeWan() {
    Image_yewan->SetActive(true);
    Image_qingchen->SetActive(true);
  }

  void NotifyHideYeLiaoBG() { Image_yeliaoBG->SetActive(false); }

  void NotifyAnimSleepEnd() {
    Zoom_H_yeliao->SetActive(false);
    Get<Animator>()->Play("strip_1_chapter9_gonlue_Anim");
    Delay(0.1f, [this] { Zoom_H_gonlue->SetActive(true); });
  }

  void But_Next() { Click_But_Next(); }

  bool IsPlayAnim = false, IsOpenDoor = false, IsClick_Chat = true;
  int Pic5CurStep = 0, OpenDoorNum = 0, Cur_Step_Chat = -1;
  bool _itemsFree = false;  // Once the box is in sight.
  List<int> EnterBoxItems;
  std::optional<Vec2> TouchBeginLoc;

  Ref<ScrollView> Strip_1_ScrollRect;
  Ref<Button> Pic5, Image4;
  List<Ref<Node>> Pic5_Texts, Chat_Content, _packedSpots;
  List<Ref<DragItemBase>> DragItems;
  Ref<Node> Pic7_box, Zoom_H_Def, Zoom_H_damen, Zoom_H_Tiaoman, ImageBG_damen, LeftDoor, RightDoor, TiaoMan,
      Image4_Text1, Image4_an, Zoom_H_yeliao, Image_yeliaoBG, Image_yewan, Image_qingchen, Zoom_H_gonlue,
      _dragHint, _chatHint;
  FIELDS(Strip_1_ScrollRect, Pic5, Image4, Pic5_Texts, Chat_Content, DragItems, Pic7_box, Zoom_H_Def,
         Zoom_H_damen, Zoom_H_Tiaoman, ImageBG_damen, LeftDoor, RightDoor, TiaoMan, Image4_Text1, Image4_an,
         Zoom_H_yeliao, Image_yeliaoBG, Image_yewan, Image_qingchen, Zoom_H_gonlue, _dragHint, _chatHint,
         _packedSpots);
  METHODS(But_Pic5Click, ShowPic5_Text, PlayAnimEnd_Pic5, AnimNotifyShowDaMen, AnimNotifyHideDef,
          PlayAnimEnd_DaMen, PlayRightDoorAnimEnd, PlayLeftDoorAnimEnd, But_Image4, NotifyShowImage4Text1,
          PlayAnimEnd_CloseLight, Click_ShowChat, NotifyShowYeWan, NotifyHideYeLiaoBG, NotifyAnimSleepEnd,
          But_Next);
};
COMPONENT(Strip_1_Chapter9Controller, TiaoMan_Controller_Chapter);

}  // namespace sixkeys
