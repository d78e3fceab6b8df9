/*
 * Runs a page from its first turn to its end. Initiate starts it once, Click_But_Next fades it out
 * if asked and then reports the end, and input is let through only while the page is neither
 * waiting nor fading. Code that changes one of those three flags must have RefreshInput run
 * afterwards.
 */
#include "story/flow/page.h"

#include "engine/device/device.h"

namespace sixkeys {

COMPONENT(PageBase, Component);
COMPONENT(TiaoMan_Controller, PageBase);
COMPONENT(TiaoMan_Controller_Chapter, PageBase);

void PageBase::Click_But_BackHone() {
  BackHoneCallback(node());
  node()->Park();
}

// Hidden first, so that a manager that keeps it on screen, as behind the reward screen, can show it again.
void TiaoMan_Controller::Click_But_Next() {
  HideSelf();
  ReportEnd();
}

void TiaoMan_Controller_Chapter::OnCreated() {
  if (_fadeIn) StartTask(FadePageIn());
}

void TiaoMan_Controller_Chapter::OnStarted() {
  // A waiting page is left for the manager to start from Show.
  if (!waiting_ && !_isInitial) Initiate();
}

void TiaoMan_Controller_Chapter::Initiate() {
  if (!std::exchange(_isInitial, true)) Initial();
}

void TiaoMan_Controller_Chapter::Click_But_Next() {
  if (!_fadeOut) return ReportEnd();
  // A second tap during the fade finds the flag set and starts no second fade.
  if (!std::exchange(fading_out_, true)) StartTask(FadePageOut());
}

void TiaoMan_Controller_Chapter::SetWaiting(bool waiting) {
  if (std::exchange(waiting_, waiting) != waiting) RefreshInput();
}

Ref<AlphaGroup> TiaoMan_Controller_Chapter::PageGroup() {
  if (!_canvasGroup) _canvasGroup = GetOrAdd<AlphaGroup>();
  return _canvasGroup;
}

void TiaoMan_Controller_Chapter::RefreshInput() {
  GetOrAdd<AlphaGroup>()->takes_hits = !waiting_ && !fading_in_ && !fading_out_;
}

Routine TiaoMan_Controller_Chapter::FadePageIn() {
  fading_in_ = true;
  RefreshInput();
  for (PageGroup()->SetAlpha(0.5f); PageGroup()->alpha() < 1;
       PageGroup()->SetAlpha(PageGroup()->alpha() + FrameTime()))
    co_await NextFrame();
  fading_in_ = false;
  RefreshInput();
}

Routine TiaoMan_Controller_Chapter::FadePageOut() {
  RefreshInput();
  // Both fades move the same alpha, one up and one down, so the second waits for the first.
  co_await Until([this] { return !fading_in_; });
  for (; PageGroup()->alpha() >= 0.35f; PageGroup()->SetAlpha(PageGroup()->alpha() - FrameTime()))
    co_await NextFrame();
  fading_out_ = false;
  RefreshInput();
  ReportEnd();
}

Routine TiaoMan_Controller_Chapter::Ring() {
  do {
    Log("手机震动");
    TheDevice().Vibrate();
    co_await Milliseconds(600);
    // Also checked after the first 600 ms, so a stopped clock does not sit out the other 300.
    if (stopClock) break;
    co_await Milliseconds(300);
  } while (!stopClock);
}

}  // namespace sixkeys
