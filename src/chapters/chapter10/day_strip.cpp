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
  StartNearOnNarrowScreen(_panels[day - 1]);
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

Ref<Node> Strip_1_Chapter10_Controller::Hand() const { return _panels[CurStep - 2]->Find("Set/Path/Hand"); }

// A screen too narrow to show the travellers and the sight at once, even with the street slid aside, has them
// start nearer along the hand's way, which begins where it now presses on them, and off the dots that they
// stand on.
void Strip_1_Chapter10_Controller::StartNearOnNarrowScreen(const Ref<Node>& panel) {
  const Ref<Node> players = panel->Find("Set/Image_players"), target = panel->Find("Set/Image_Target");
  const float share = players->Get<DragItemBase>()->StartNearer(
      ScreenPositionOf(players->Find("Press")), ScreenPositionOf(target), target->Find("Pin"));
  if (share <= 0) return;
  const float scale = 1 - share;  // About the sight, where the way ends.
  const Ref<Node> path = panel->Find("Set/Path");
  path->SetScale(scale);
  path->SetAnchoredPosition(target->anchored_position() * share);
  path->Find("Hand")->SetScale(1 / scale);
  const Rect standing = ShownScreenRectOf(players);
  const Vec2 goal = ScreenPositionOf(target);
  const float left = Distance(ScreenPositionOf(players->Find("Press")), goal);
  for (const Ref<Node>& dot : panel->Find("Set")->Children())
    if (dot->name.starts_with("Dot") &&
        (standing.Overlaps(ScreenRectOf(dot)) || Distance(ScreenPositionOf(dot), goal) > left))
      dot->SetActive(false);
}

void Strip_1_Chapter10_Controller::DragHandleNext() { CurStep > kDays ? EnterNextStep() : Click_But_Next(); }

}  // namespace sixkeys
