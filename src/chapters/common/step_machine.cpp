#include "chapters/common/step_machine.h"

#include "core/screens/canvas_setup.h"

namespace sixkeys {
namespace {

void Dispose(const Ref<Node>& page) {
  if (!page) return;
  if (const Ref<PageBase> wired = page->Get<PageBase>()) {
    wired->NextCallback = {};
    wired->BackHoneCallback = {};
  }
  page->SetActive(false);
  Destroy(page);
}

}  // namespace

COMPONENT(StepMachine, ChapterManagerBase);

std::optional<ChapterStep> StepMachine::StepAt(int index) const {
  return _steps.HasIndex(index) ? std::optional(_steps[index]) : std::nullopt;
}

void StepMachine::NotifyOpenUI() {
  if (IsNeedReset()) {
    if (GameManage::Instance) Game().isNeedReset = false;
    return StateReset();
  }
  CurStep == 0 ? NotifyEnterNextStep() : Resume();
}

void StepMachine::StateReset() {
  DestroyPages();
  CurStep = roleIndex = 0;
  ended_ = finished_ = false;
  NotifyEnterNextStep();
}

void StepMachine::NotifyEnterNextStep() {
  if (finished_) return;
  Log("通知进入下一步");
  const std::optional<ChapterStep> next = StepAt(CurStep++);
  finished_ = !next;
  if (next) LeaveStep();
  step_ = next;
  Turn(next && next->landscape, Own(next ? &StepMachine::OpenStep : &StepMachine::End));
}

void StepMachine::End() {
  // The last page stays behind the reward screen, upright now. Most hide themselves as they end; one that did
  // not is hidden first all the same, so that what it plays and runs stops with the chapter.
  if (page_) {
    page_->SetActive(false);
    page_->SetActive(true);
  }
  Finish();
}

void StepMachine::LeaveStep() {
  GotoHoneObj = {};
  const Ref<Node> page = std::exchange(page_, {});
  if (!page || !step_->keep) return Dispose(page);
  page->SetActive(false);
  kept_[step_->page.path()] = page;
}

void StepMachine::OpenStep() {
  if (step_->chat != 0) {
    if (GameManage::Instance) Game().NewEnterMessageUI(step_->chat, Own(&StepMachine::NotifyEnterNextStep));
    return;
  }
  PlaySound();
  if (!step_->page) return LogError(" {}[{}] 界面预制体没有设置值！！！", type().name, CurStep - 1);
  page_ = std::exchange(kept_[step_->page.path()], {});
  if (!page_) page_ = Instantiate(step_->page, node()->parent());
  page_->SetActive(true);
  // The step before mostly ends with a tap, and this page comes up under the finger: the second tap of a
  // quick double tap must not work one of its controls unseen.
  HoldTapsIn(page_);
  if (const Ref<PageBase> wired = page_->Get<PageBase>()) Wire(wired);
  OnPageShown(page_);
}

void StepMachine::PlaySound() {
  if (step_) PlayBackground(step_->music);
}

void StepMachine::Bt_BackHone(Ref<Node> page) {
  Turn(false);
  ChapterManagerBase::Bt_BackHone(page);
}

void StepMachine::Resume() {
  if (finished_) return;
  const Ref<Node> left = std::exchange(GotoHoneObj, {}), page = left ? left : page_;
  if (!page) return Turn(step_->landscape, Own(&StepMachine::OpenStep));
  if (_replaysMusic) PlaySound();
  Turn(step_->landscape, Own([page] {
         if (page) page->SetActive(true);
       }));
}

void StepMachine::Turn(bool landscape, Action then) {
  turning_.Stop();
  if (std::exchange(landscape_, landscape) == landscape) return then();
  const Ref<ScreenSwitchHorizontalVertical> screen = ScreenSwitchHorizontalVertical::Instance();
  const Ref<CanvasScaler> scaler = GetInParents<CanvasScaler>();
  landscape ? screen->SwitchHorizontal_Start(scaler) : screen->SwitchVertial_Start(scaler);
  // The screen has its new size only in the next frame.
  turning_ = Delay(0, [then] { then(); });
}

void StepMachine::DestroyPages() {
  GotoHoneObj = {};
  Dispose(std::exchange(page_, {}));
  for (const auto& [path, page] : std::exchange(kept_, {})) Dispose(page);
}

void StepMachine::BillingInterfaceCallback(bool isSuccess) {
  DestroyPages();
  ChapterManagerBase::BillingInterfaceCallback(isSuccess);
}

void StepMachine::OnDestroyed() {
  if (landscape_) RequestOrientation(Orientation::Portrait);
}

}  // namespace sixkeys
