// Chapter 2's comic. It grows in three stages: a ticket to pull out, a record to put on, and the way to the
// fitting room. It starts over whenever it is shown, with the booth's print, the one just kept, on the
// fridge.
#include "chapters/common/stepped_chapter.h"
#include "core/audio.h"
#include "core/game_manage.h"
#include "home/booth/take_a_photo.h"
#include "home/room/item_drag.h"

namespace sixkeys {

// The comic moves on by one cycle. While bIsReceiveToTheBottom is set, OnUpdate waits for the
// strip's end, then clears the flag and offers the stage's task. Finishing the task leads to
// ToStage, which adds the next stage and sets the flag again.
class Tiaoman2 : public Component, public ItemDragListener {
  static constexpr float kBottom = 0.01f, kLookSeconds = 3, kPeek = 0.1f, kPeekSeconds = 2;

  // Taken before a drag can move the record, as ReturnRecord puts it back here.
  void OnCreated() override { RecordPosition = Record->local_position(); }

  void OnEnabled() override {
    // Cleared until Rewind has moved the bar, because a bar left at the bottom by the last visit
    // would start stage 1 at once.
    bCanClickTicket = bIsReceiveToTheBottom = false;
    CurrentStage = 1;
    Get<Animator>()->SetEnabled(true);
    Get<Animator>()->Play("Rest");
    for (const Ref<Node>& part :
         {Tiaoman2_Stage1_Ticket, Tiaoman2_Stage2, Tiaoman2_Stage3, Tips1, Tips2, Tips3, RotateRecord})
      part->SetActive(false);
    Record->SetActive(true);
    // Also makes the record take hits again, in case the page was hidden in the middle of a drag.
    ReturnRecord();
    Record->Get<ItemDrag>()->SetEnabled(false);
    // The booth may be absent or have no print yet; the comic's own picture then fills the fridge.
    const Ref<TakeAPhoto> booth = TakeAPhoto::Instance;
    MountPhoto(FridgePrint,
               booth && booth->print() ? booth->print() : Picture::Named("chapter02/comic/print"));
    Start(Rewind());
  }

  // The bar means nothing until the page has been laid out.
  Routine Rewind() {
    co_await EndOfFrame();
    // The bar reads 1 at the top and 0 at the bottom. The flag is set only after this, so the
    // rewind itself cannot count as an arrival.
    ScrollbarVertical->SetValue(1);
    Tiaoman2_Stage1->Get<Animator>()->Play("Event1Reset");
    bIsReceiveToTheBottom = true;
  }

  void OnDisabled() override {
    // A delay or tween left from this visit would otherwise add a stage or move the bar after the
    // comic has started over.
    CancelDelays();
    KillTweens(this);
  }

  // Acts once for each time the flag is set. The bar need not reach 0 exactly; 0.01 is near
  // enough. Stage 3 offers no task, so there the flag is just cleared.
  void OnUpdate() override {
    if (!bIsReceiveToTheBottom || ScrollbarVertical->value() > kBottom) return;
    bIsReceiveToTheBottom = false;
    if (CurrentStage == 1) {
      Tiaoman2_Stage1->Get<Animator>()->Play("Event1");
      bCanClickTicket = true;
      Tips1->SetActive(true);
    } else if (CurrentStage == 2) {
      Record->Get<ItemDrag>()->SetEnabled(true);
      Tips2->SetActive(true);
    }
  }

  void OnClick_Ticket() {
    // Only the first tap counts, as a second one would queue another move to stage 2.
    if (!std::exchange(bCanClickTicket, false)) return;
    Tips1->SetActive(false);
    Tiaoman2_Stage1_Ticket->SetActive(true);
    Delay(kLookSeconds, [this] { ToStage(2, Tiaoman2_Stage2); });
  }

  void ToStage(int number, const Ref<Node>& stage) {
    CurrentStage = number;
    stage->SetActive(true);
    // The strip has just grown, so the bar's value is read a moment later and not in this call.
    Delay(0.1f, &Tiaoman2::OpenReceiveToTheBottom);
  }

  // Draws the new stage into view.
  void OpenReceiveToTheBottom() {
    bIsReceiveToTheBottom = true;
    // From 0.4 the bar glides to 0.3 in 2 seconds; from 0.05 it stops at 0, since the clamp keeps
    // it from going below.
    const float from = ScrollbarVertical->value();
    TweenFloat(this, from, Clamp01(from - kPeek), kPeekSeconds,
               Own([this](float value) { ScrollbarVertical->SetValue(value); }));
  }

  void PointerDown(const DragParameterObject&) override { Log("PointerDown"); }

  void BeginDrag(const DragParameterObject&) override {
    Log("BeginDrag!!!");
    // Without this the pointer would hit the dragged record itself, and EndDrag could not see the
    // target under it.
    Record->Get<Image>()->takes_hits = false;
  }

  void EndDrag(const DragParameterObject& drag) override {
    Log("EndDrag!!!");
    // Done for every drop, so a miss needs nothing more. On the target, the record is then hidden
    // and the turning one takes its place.
    ReturnRecord();
    if (drag.eventData.over != RecordDragDropTarget) return;
    Record->Get<ItemDrag>()->SetEnabled(false);
    Record->SetActive(false);
    Tips2->SetActive(false);
    RotateRecord->SetActive(true);
    Get<Animator>()->Play("ZhenMove");
  }

  void ReturnRecord() {
    Record->Get<Image>()->takes_hits = true;
    Record->SetLocalPosition(RecordPosition);
  }

  // The music starts only here, and the last stage follows after kLookSeconds.
  void ZhenMoveEnd() {
    PlayBackground(EffectSoundType::CHANGPIANJIYINYUE);
    Tips3->SetActive(true);
    Delay(kLookSeconds, [this] { ToStage(3, Tiaoman2_Stage3); });
  }

  void OnClick_GoToFittingRoom() {
    // The record's music belongs to this page, so it stops before the ending runs.
    StopBackground();
    ending_.Run(node()->parent(), Own([this] {
                  SetActive(false);
                  Game().EnterDressUp();
                }));
  }

  ChapterEnding ending_;
  bool bIsReceiveToTheBottom = false, bCanClickTicket = false;
  int CurrentStage = 1;
  Vec2 RecordPosition;

  Ref<Scrollbar> ScrollbarVertical;
  Ref<Node> Tiaoman2_Stage1, Tiaoman2_Stage1_Ticket, Tiaoman2_Stage2, Tiaoman2_Stage3, Tips1, Tips2, Tips3;
  Ref<Node> Record, RotateRecord, RecordDragDropTarget;
  Ref<Image> FridgePrint;
  FIELDS(ScrollbarVertical, Tiaoman2_Stage1, Tiaoman2_Stage1_Ticket, Tiaoman2_Stage2, Tiaoman2_Stage3, Tips1,
         Tips2, Tips3, Record, RotateRecord, RecordDragDropTarget, FridgePrint);
  METHODS(OnClick_Ticket, ZhenMoveEnd, OnClick_GoToFittingRoom);
};
COMPONENT(Tiaoman2, Component);

}  // namespace sixkeys
