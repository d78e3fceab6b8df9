// The panel at a route's end (kit/RoutePanel). It offers the other leads' routes, free or for two keys, and
// hands the one picked to the chapter's manager, once.
#pragma once

#include "core/records.h"
#include "story/pages/story_page.h"

namespace sixkeys {

class RoutePanel : public Component {
 public:
  int saveIndex = -1;  // The route slot; -1 is the generic manager's.
  int index = 0;       // The lead just played; 0 asks the manager.
  // Takes the picked lead instead of the manager's NotifyEnterLastStep.
  Callback<int> on_pick;

  void Unlock(int lead);
  // Hides the panel, as the story goes on without another route.
  void Leave();

  void OnEnabled() override;

 private:
  int slot() const;
  void CheckUnlockinfo();
  void Enter(int lead);

  List<Ref<Node>> unlockRole;  // By lead; each but the first has an "Unlocked" and a "Price".
  Ref<Text> keys_;
  FIELDS(saveIndex, index, unlockRole, keys_);
  METHODS(Unlock, Leave);

  bool picked_ = false;
};

// Shows "Zhuo", "Yao" or "Bai", whose route has just ended; a tap opens the panel (kit/RouteEndPage).
class RouteEndPage : public StoryPage {
 protected:
  void Initial() override;
};

}  // namespace sixkeys
