// The manager of chapters 9 to 36: a table of steps, each a page or a chat, played one at a time. The table
// is in the chapter's scene (kit/StepScene); a subclass holds only the chapter's exceptions.
#pragma once

#include "story/flow/chapter_manager_base.h"

namespace sixkeys {

struct ChapterStep {
  Template page;
  int chat = 0;  // A stage of the phone, in the place of a page.
  EffectSoundType music = EffectSoundType::NO_NO;
  bool landscape = false;
  // The page is only hidden when the step ends, for a later step with the same template.
  bool keep = false;
  FIELDS(page, chat, music, landscape, keep);
};

// CurStep is the number of steps entered so far.
class StepMachine : public ChapterManagerBase {
 public:
  // The manager of the loaded chapter.
  static inline Ref<StepMachine> Instance;

  void NotifyOpenUI() override;
  void NotifyEnterNextStep() override;
  void StateReset() override;
  void Bt_BackHone(Ref<Node> page) override;
  void BillingInterfaceCallback(bool isSuccess) override;
  // The step's music; for a page that has opened a chat, which stops it.
  void PlaySound();

  void OnCreated() override { Instance = this; }
  void OnDestroyed() override;

 protected:
  // The step with that index, from 0, or nothing past the last. A chapter with routes chooses here.
  virtual std::optional<ChapterStep> StepAt(int index) const;
  // The step's page has been shown and, if it is a PageBase, wired. Any other is told here how to go on.
  virtual void OnPageShown(const Ref<Node>& /*page*/) {}
  // After the last step. Its page stays behind the reward screen.
  virtual void Finish() { EnterNextChapter(); }
  void DestroyPages();

 private:
  void Resume();
  void LeaveStep();
  void End();
  void OpenStep();
  // Runs `then` once the screen lies that way.
  void Turn(bool landscape, Action then = {});

  List<ChapterStep> _steps;
  bool _replaysMusic = true;  // On a return from the home page.
  FIELDS(_steps, _replaysMusic);
  METHODS(PlaySound);

  std::optional<ChapterStep> step_;
  Ref<Node> page_;
  Map<std::string, Ref<Node>> kept_;
  bool landscape_ = false, finished_ = false;
  Running turning_;
};

}  // namespace sixkeys
