#include "chapters/chapter10/day_strip.h"

#include "story/widgets/drag_items.h"

namespace sixkeys {
namespace {

constexpr int kDays = 5;
constexpr float kReach = 340, kSecondsAtSight = 1, kSecondsOnLastPicture = 3;

std::string HintState(int day) {
  return fmt::format("Strip_1_Tips_player{}_Anim", day == 1 ? "" : std::to_string(day));
}

}  // namespace

COMPONENT(Strip_1_Chapter10_Controller, TiaoMan_Controller_Chapter);

void Strip_1_Chapter10_Controller::Initial() {
  for (const Ref<DragItemBase>& figure : GetAllInChildren<DragItemBase>(true)) {
    figure->BeginDragHandleEvent = Own(&Strip_1_Chapter10_Controller::OnBeginDragHandleEvent);
    figure->DragHandleEvent = Own(&Strip_1_Chapter10_Controller::OnDragHandleEvent);
  }
}

void Strip_1_Chapter10_Controller::EnterNextStep() {
  const int day = CurStep++;
  for (int number = 1; const Ref<Node>& panel : _panels) panel->SetActive(number++ == day);
  if (day > kDays) return void(Delay(kSecondsOnLastPicture, [this] { Click_But_Next(); }));
  Hand()->SetActive(true);
  Get<Animator>()->SetEnabled(true);
  Get<Animator>()->Play(HintState(day));
}

void Strip_1_Chapter10_Controller::OnBeginDragHandleEvent() {
  Get<Animator>()->SetEnabled(false);
  Hand()->SetActive(false);
}

void Strip_1_Chapter10_Controller::OnDragHandleEvent(int id, Ref<Node> item) {
  _imageGuide->SetActive(false);
  const Ref<Node> panel = _panels[id - 1];
  const Ref<DragItemBase> piece = item->Get<DragItemBase>();
  // In the panel's own units, so that the sight is as far to reach on a small screen as on a large one. On a
  // narrow one the sight may stand by the edge, where the travellers, kept on the screen, come only so near,
  // and stay.
  const Vec2 target =
      ScreenToWorld(item, piece->NearestReachable(ScreenPositionOf(panel->Find("Set/Image_Target"))));
  if (Distance(panel->ToLocal(target), panel->ToLocal(item->world_position())) >= kReach) return;
  piece->IsDrag = false;
  item->SetWorldPosition(target);
  panel->Find("Set/Image_Target/Arrived")->SetActive(true);
  Delay(kSecondsAtSight, [this] { DragHandleNext(); });
}

Ref<Node> Strip_1_Chapter10_Controller::Hand() const { return _panels[CurStep - 2]->Find("Set/Hand"); }

void Strip_1_Chapter10_Controller::DragHandleNext() { CurStep > kDays ? EnterNextStep() : Click_But_Next(); }

}  // namespace sixkeys
