/*
 * Offers the other leads' routes and passes on the one picked. Each time the panel is enabled it
 * reads the unlock state and key count anew; an open route is entered at once, a closed one is
 * bought first, and both ways meet in Enter.
 */
#include "story/pages/route_panel.h"

#include "story/flow/chapter_manager.h"

namespace sixkeys {
namespace {

constexpr int kTooFewKeys = 0;

CardiacValueCharacterType AsLead(int lead) { return static_cast<CardiacValueCharacterType>(lead); }

}  // namespace

COMPONENT(RoutePanel, Component);
COMPONENT(RouteEndPage, StoryPage);

int RoutePanel::slot() const { return saveIndex != -1 ? saveIndex : ChapterManager::_instance->_branchIndex; }

void RoutePanel::OnEnabled() {
  picked_ = false;
  CheckUnlockinfo();
  // It opens with the tap that ends the page, and its leads lie under that finger: the second tap of a quick
  // double tap must not buy a route that was never seen.
  HoldTapsIn(node());
}

void RoutePanel::CheckUnlockinfo() {
  const BranchUnlockInfo info = Game().GetBranchUnlockInfo(slot());
  const Ref<ChapterManagerBase> manager = ChapterManagerBase::Of(node());
  const int free = static_cast<int>(info.DefUnlock);
  // A set `index` wins, then the manager's answer, then DefUnlock. If lead 2 was played, 1 and 3
  // are offered.
  const int played = index != 0 ? index : manager ? manager->RoutePlayed(free) : free;
  for (int lead = 1; lead < unlockRole.count(); ++lead) {
    unlockRole[lead]->SetActive(lead != played);
    unlockRole[lead]->Find("Unlocked")->SetActive(info.IsOpen(AsLead(lead)));
    unlockRole[lead]->Find("Price")->SetActive(!info.IsOpen(AsLead(lead)));
  }
  keys_->SetText(std::to_string(Game().EncryptedData().KeyNum));
}

void RoutePanel::Unlock(int lead) {
  if (picked_) return;
  if (Game().GetBranchUnlockInfo(slot()).IsOpen(AsLead(lead))) return Enter(lead);
  // Only Enter sets `picked_`, so after a refused purchase the player can still choose.
  if (!Game().UnlockBranchPlot(Own([this, lead] { Enter(lead); }), slot(), AsLead(lead)))
    Game().OpenInsufficientInterface(kTooFewKeys, node()->parent());
}

void RoutePanel::Leave() { node()->SetActive(false); }

void RoutePanel::Enter(int lead) {
  picked_ = true;
  on_pick ? on_pick(lead) : ChapterManagerBase::Of(node())->NotifyEnterLastStep(lead);
}

void RouteEndPage::Initial() {
  // Without steps Initiate leaves the box off, and no tap would reach Finish, which opens the
  // panel.
  EnableBox();
  const int played = ChapterManagerBase::Of(node())->RoutePlayed(0);
  int lead = 0;
  for (const char* name : {"Zhuo", "Yao", "Bai"})
    Find("Zoom_H_TiaoMan")->Find(name)->SetActive(++lead == played);
}

}  // namespace sixkeys
