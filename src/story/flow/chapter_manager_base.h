// What every chapter's manager does, whether it is written by hand or is the generic ChapterManager: it
// wires pages, leaves for the home page, and ends the chapter, once.
#pragma once

#include "core/audio.h"
#include "core/game_manage.h"
#include "core/roles.h"
#include "story/flow/page.h"

namespace sixkeys {

class ChapterManagerBase : public Component, public ChapterDirector {
 public:
  // The manager on the same canvas as that node, if any.
  static Ref<ChapterManagerBase> Of(const Ref<Node>& node);

  int CurStep = 0;
  // The lead whose route plays in a hand-written chapter; in a generic one, whatever its pages store.
  int roleIndex = 0;
  // The page that is parked while the player is at home.
  Ref<Node> GotoHoneObj;

  virtual void StateReset() {}
  virtual void NotifyEnterNextStep() {}
  virtual void Bt_BackHone(Ref<Node> page);
  // The reward screen has closed: on to the next chapter.
  virtual void BillingInterfaceCallback(bool isSuccess);
  // A route was picked on the route panel: plays the last step again with that lead.
  virtual void NotifyEnterLastStep(int lead);
  // The route being played, given the route slot's free one.
  virtual int RoutePlayed(int default_lead) const { return roleIndex != 0 ? roleIndex : default_lead; }

  // Whether the chapter was begun and has been picked from the list again.
  bool IsNeedReset() const;
  // Completes the chapter and opens the reward screen.
  void EnterNextChapter();
  void Bt_BuriedPointFunc(int ID);
  void ChangeCanvsSortOrder(int order);
  METHODS(NotifyEnterNextStep, NotifyEnterLastStep, Bt_BackHone, EnterNextChapter, Bt_BuriedPointFunc);

 protected:
  // Makes the page report to this manager.
  void Wire(const Ref<PageBase>& page);

  bool ended_ = false;
};

}  // namespace sixkeys
