#include "chapters/chapter06/light_search.h"

#include "core/game_manage.h"

namespace sixkeys {
namespace {

constexpr int kTorch = 16, kThingsToFind = 4;
const List<float> kDarkness = {0.4f, 0.2f, 0.1f, 0.1f, 0};  // By how many are found.

}  // namespace

COMPONENT(Strip_2_Chapter6, Component);

void Strip_2_Chapter6::StateReset() {
  found_.clear();
  for (const Spot& spot : spots_) {
    spot.panel->SetActive(false);
    if (spot.toggle) spot.toggle->SetOn(false);
    ShowFound(spot, false);
  }
  EnterRoom(true);
  ShowProgress();
}

void Strip_2_Chapter6::OnEnabled() {
  HoldTapsIn(_scrollRect->content);
  for (const Spot& spot : spots_) ShowFound(spot, found_.Contains(spot.ID));
}

void Strip_2_Chapter6::OnUpdate() {
  const std::string& text = _scrollRect->Range().x > 1 ? help : still_help;
  if (Help->text() != text) Help->SetText(text);
}

const Strip_2_Chapter6::Spot* Strip_2_Chapter6::SpotOf(int ID) const {
  const auto spot = std::ranges::find(spots_, ID, &Spot::ID);
  return spot == spots_.end() ? nullptr : &*spot;
}

void Strip_2_Chapter6::Click_Item(int ID) {
  const Spot* spot = SpotOf(ID);
  if (!spot) return;
  spot->panel->SetActive(true);
  // A close-up comes up under the finger and shuts at a tap anywhere on it: held for a moment, the second tap
  // of a quick double tap does not shut it unread.
  HoldTapsIn(spot->panel);
  if (spot->toggle) spot->toggle->SetOn(true);
}

void Strip_2_Chapter6::ClosePanel(int ID) {
  const Spot* spot = SpotOf(ID);
  if (!spot) return;
  spot->panel->SetActive(false);
  if (!spot->toggle || found_.Contains(ID)) return;
  found_.push_back(ID);
  ShowFound(*spot, true);
  if (ID == kTorch) EnterRoom(false);
  ShowProgress();
}

// A thing found glints no more, since it has nothing left to show. One that lies otherwise than it is used,
// as a candle not yet lit, shows so until it is found; one taken up when found then shows nothing.
void Strip_2_Chapter6::ShowFound(const Spot& spot, bool found) const {
  if (!spot.place) return;
  spot.place->Find("Glint")->SetActive(!found);
  const Ref<Node> unlit = spot.place->TryFind("Unlit");
  if (!unlit) return;
  unlit->SetActive(!found);
  if (const Ref<Node> thing = spot.place->TryFind("Thing")) thing->SetActive(found);
}

void Strip_2_Chapter6::EnterRoom(bool kitchen) {
  Image_Kitchen_BG->SetActive(kitchen);
  Image_LivingRoom_BG->SetActive(!kitchen);
  _scrollRect->StopMovement();
  _scrollRect->content->SetAnchoredPosition({});
  HoldTapsIn(_scrollRect->content);
}

void Strip_2_Chapter6::ShowProgress() {
  Image_Mask->color = Color::Hex(0, kDarkness[found_.count()]);
  Panel_Icon->SetActive(found_.count() < kThingsToFind);
  Button_Next->SetActive(found_.count() == kThingsToFind);
}

void Strip_2_Chapter6::But_Next() { Game().EnterStrip_3_Chapter6(); }

}  // namespace sixkeys
