// What the managers of chapters 1 to 8 share. Their pages lie hidden in the scene, and the game manager leads
// from step to step through NotifyOpenStep. A page keeps its state while the player is at home.
#pragma once

#include "core/roles.h"
#include "engine/engine.h"

namespace sixkeys {

// Ends the current chapter: records it, shows its reward under `parent`, and then runs `leave`, which enters
// the next one. Asking again while the reward is on screen does nothing.
class ChapterEnding {
 public:
  void Run(const Ref<Node>& parent, Action leave);

 private:
  std::shared_ptr<bool> under_way_ = std::make_shared<bool>(false);
};

class SteppedChapter : public Component, public ChapterDirector {
 public:
  // Parks the page.
  void Bt_BackHone(Ref<Node> obj);
  void Bt_BuriedPointFunc(int ID);
  METHODS(Bt_BackHone, Bt_BuriedPointFunc);

 protected:
  // Whether that step's page starts over: the chapter was picked from the list, which this forgets, or the
  // player comes from an earlier step.
  static bool StartsOver(int step);
  // Takes the first scroll view on the page, shown or not, back to its top.
  static void RewindStrip(const Ref<Node>& page);
  // Hides the other pages, so that none is left on top of this one. A page that comes up holds taps a moment.
  static void ShowOnly(const Ref<Node>& page, const List<Ref<Node>>& pages);
};

}  // namespace sixkeys
