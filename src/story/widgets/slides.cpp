/*
 * Slides a strip of items sideways and settles it on one of them. A press notes where the strip
 * is, drags shift it from there, and the release picks an index and sets `TargetPosX`, which
 * OnUpdate then glides towards. Subclasses react in OnSlid, after each drag or glide step, and in
 * OnChosen, after a release on a strip that has items.
 */
#include "story/widgets/slides.h"

namespace sixkeys {
namespace {

// Strip units for each update, however long the frame took.
constexpr float BaseMoveSpeed = 20;

}  // namespace

COMPONENT(SnappingSlide, Component);
COMPONENT(Item_Slide, SnappingSlide);
COMPONENT(Photo_Slide, SnappingSlide);

void SnappingSlide::Init(int index, int len) {
  UpdateLen(len);
  SetTargetIndex(index);
}

void SnappingSlide::UpdateLen(int len) {
  ItemsLen = len;
  TargetPosX.reset();
}

void SnappingSlide::SetTargetIndex(int index) {
  TargetIndex = index;
  // A glide left running would pull the strip away from where it is put next.
  TargetPosX.reset();
  SetStripX(GetTargetX(index));
}

void SnappingSlide::SetTargetIndex_Move(int index) {
  TargetIndex = index;
  TargetPosX = GetTargetX(index);
}

int SnappingSlide::GetItemIndex(float x) const {
  // An empty strip gives 0 rather than -1.
  const int last = std::max(ItemsLen - 1, 0);
  if (x > 2 * Item_Offset_X) return 0;
  if (x < GetTargetX(last) - Item_Offset_X) return last;
  const float travelled = std::abs(x - Item_Offset_X), pitch = GetItemWidthAndSpacing();
  // With `Item_Offset_X` -100 and a pitch of 300, x = -550 has travelled 450: one whole pitch and
  // 150 over. As 150 is more than 100, the index is 2, unless `last` is lower.
  return std::min(static_cast<int>(travelled / pitch) + (std::fmod(travelled, pitch) > -Item_Offset_X), last);
}

// A glide would pull against the finger, so a touch ends it; the release starts another.
void SnappingSlide::OnPointerDown(const PointerEvent&) {
  if (!IsSlide) return;
  LastPosX = strip_x();
  TargetPosX.reset();
}

void SnappingSlide::OnDrag(const PointerEvent& event) {
  if (!IsSlide) return;
  // Measured from the press, not from the last event, so rounding does not build up. On a screen
  // twice as wide as the design, 100 pixels move the strip by 50.
  SetStripX(LastPosX + (event.position.x - event.press_position.x) * kDesignScreen.x / ScreenSize().x);
  OnSlid();
}

void SnappingSlide::OnPointerUp(const PointerEvent&) {
  if (!IsSlide) return;
  SetTargetIndex_Move(GetItemIndex(strip_x()));
  // Called once the target is set, so that an override can read `TargetIndex` and choose another.
  if (ItemsLen > 0) OnChosen();
}

void SnappingSlide::OnUpdate() {
  if (!TargetPosX) return;
  const float x = MoveTowards(strip_x(), *TargetPosX, BaseMoveSpeed);
  // Cleared before OnSlid, so a new target set there would last.
  if (x == *TargetPosX) TargetPosX.reset();
  SetStripX(x);
  OnSlid();
}

void Item_Slide::OnStarted() {
  if (IsOpenDefChoose) Init(DefChooseIndex, DefChooseLen);
}

void Item_Slide::Init(int index, int len) {
  SnappingSlide::Init(index, len);
  // SetTargetIndex jumps without calling OnSlid, so the sizes are set here.
  if (TurnOnScaling) UpdateShowSize(index);
}

void Item_Slide::UpdateShowSize(int index) {
  for (int i = 0; i < BGSizeList.count(); ++i)
    BGSizeList[i]->SetScale(i == index ? MaxScalingRatio : MinScalingRatio);
}

void Item_Slide::OnSlid() {
  if (!TurnOnScaling) return;
  const int index = GetItemIndex(strip_x());
  Log("需要该表的 index = {}", index);
  UpdateShowSize(index);
}

void Item_Slide::OnChosen() {
  Log("当前选中的下标为：{}", TargetIndex);
  UpdateChooseIndexComeback(TargetIndex);
}

void Photo_Slide::SetTargetID(int index) {
  Log("Photo_Slide index == {}", index);
  SetTargetIndex(index);
}

void Photo_Slide::OnChosen() {
  if (const Ref<PhotoPagerOwner> album = GetInParents<PhotoPagerOwner>();
      album && album->GetDef_PhotosLen() > 0) {
    // The strip may be longer than the album: with 3 photos, a release on index 5 glides back to
    // 2. The buttons are then updated with the corrected index.
    SetTargetIndex_Move(std::min(TargetIndex, album->GetDef_PhotosLen() - 1));
    album->UpdateButtonShow(TargetIndex, false);
  }
  Log("OnPointerUp List_Trans.localPosition.x = {}", strip_x());
  Log("TargetIndex = {}", TargetIndex);
  Log("TargetPosX = {}", GetTargetX(TargetIndex));
}

}  // namespace sixkeys
