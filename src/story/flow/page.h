// The bases of chapter pages. A page reports its end once each time it is wired, is parked when the player
// goes home, and takes no input while it waits behind the page before it.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

class PageBase : public Component {
 public:
  Ref<Node> But_BackHone;
  // Set by the chapter's manager. NextCallback is used up when the page ends.
  Action NextCallback;
  Callback<Ref<Node>> BackHoneCallback;
  FIELDS(But_BackHone);

  // The page is done.
  virtual void Click_But_Next() = 0;
  virtual void Click_But_BackHone();
  virtual void HideSelf() { SetActive(false); }
  METHODS(Click_But_Next, Click_But_BackHone, HideSelf);

 protected:
  void ReportEnd() { std::exchange(NextCallback, {})(); }
};

// The older base: it hides itself when it is done, and does not fade.
class TiaoMan_Controller : public PageBase {
 public:
  void Click_But_Next() override;
};

// A subclass that overrides OnCreated or OnStarted calls the base's.
class TiaoMan_Controller_Chapter : public PageBase {
 public:
  // The page's turn has come: runs Initial, once. A page that no manager holds back does so when it starts.
  virtual void Initiate();
  void Click_But_Next() override;
  // The player is back from the home page. Whatever was running goes on by itself.
  virtual void ResetLogic() {}

  // Prepared ahead, behind the page on screen.
  bool waiting() const { return waiting_; }
  void SetWaiting(bool waiting);

  // Rings: vibrates now, and every 0.9 seconds until `stopClock` is set or the page is gone.
  void StartClock() { StartTask(Ring()); }
  bool stopClock = false;

  void OnCreated() override;
  void OnStarted() override;

 protected:
  virtual void Initial() {}

  bool _isInitial = false;

 private:
  Routine FadePageIn();
  Routine FadePageOut();
  Routine Ring();
  Ref<AlphaGroup> PageGroup();
  void RefreshInput();

  Ref<AlphaGroup> _canvasGroup;
  bool _fadeIn = false, _fadeOut = false;
  FIELDS(_canvasGroup, _fadeIn, _fadeOut);
  METHODS(StartClock);

  bool waiting_ = false, fading_in_ = false, fading_out_ = false;
};

}  // namespace sixkeys
