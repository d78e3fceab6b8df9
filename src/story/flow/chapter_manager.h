// The generic chapter manager: it shows its modules' pages one at a time, prepares the next behind the
// present one, and follows the chosen route at branch points. A page that cannot be made leads home.
#pragma once

#include "story/flow/chapter_manager_base.h"
#include "story/widgets/image_effects.h"

namespace sixkeys {

// One page of a chapter, or with several sub-modules a branch point: the routes of leads 1, 2 and 3, and
// then the route without a lead.
struct ChapterModule {
  std::string _chapterPrefabName;  // Below Prefabs/ and the chapter's name, unless the next is set.
  Template _tiaoMan_Controller_Chapter;
  List<ChapterModule> _chapterModules;
  EffectSoundType _effectSoundType = EffectSoundType::NO_NO;
  int _upIndex = -1;    // Where a route picked on this page begins.
  int _nextIndex = -1;  // -1 ends the chapter.
  bool _isLoadingInAdvance = true, _asynLoad = true;
  FIELDS(_chapterPrefabName, _tiaoMan_Controller_Chapter, _chapterModules, _effectSoundType, _upIndex,
         _nextIndex, _isLoadingInAdvance, _asynLoad);

  bool is_branch() const { return _chapterModules.size() > 1; }

  // While the chapter plays: at most one page, and one load on its way.
  Ref<TiaoMan_Controller_Chapter> page;
  Template page_template;
  Running load;
};

class ChapterManager : public ChapterManagerBase {
 public:
  static inline Ref<ChapterManager> _instance;

  int _branchIndex = -1;  // The route slot; -1 is none.
  CardiacValueCharacterType _fenZhiIndex = CardiacValueCharacterType::CardiacValue_None;
  bool _isOverLine = false;  // A route has ended.
  Ref<WaterWaveEffect> _waterWaveEffect;

  void NotifyOpenUI() override;
  void NotifyEnterNextStep() override;
  void StateReset() override;
  void Bt_BackHone(Ref<Node> page) override;
  void BillingInterfaceCallback(bool isSuccess) override;
  void NotifyEnterLastStep(int lead) override { NotifyEnterRetreat(lead); }
  int RoutePlayed(int) const override { return static_cast<int>(_fenZhiIndex); }

  // A route has ended: goes back to where the route of that lead begins.
  void NotifyEnterRetreat(int lead);
  // Makes that module the next one.
  void SetNextIndex(int index);
  // Brings the next page to the front before its turn.
  void MessageNext();

  CardiacValueCharacterType GetBranchIndex() const;
  void ChangeBranchIndex(int lead) { _fenZhiIndex = static_cast<CardiacValueCharacterType>(lead); }
  bool BranchIsUnlock(int lead) const;

  void OnCreated() override;
  void OnUpdate() override;
  void Lint() const override;

 private:
  void SetDefaultBranchIndex();
  // The module itself, the chosen route's sub-module, or null if there is none.
  const ChapterModule* Chosen(const ChapterModule& module) const;
  Template TemplateOf(const ChapterModule& module) const;
  void Show(int index);
  void Resume();
  void PlayMusic();
  void SetUpIndex(int index);
  void Replace(int& prepared, int index);
  void Prepare(int index);
  // The module's page is read on another thread, for when it is prepared.
  void PlanAhead(int index) const;
  bool Create(ChapterModule& module);
  void Dispose(ChapterModule& module);
  void DisposeAll();
  void Abandon();
  void LintModule(const ChapterModule& module) const;

  std::string _chapterName;
  bool _isSelectBranch = false;          // The pages choose the route.
  bool _isSetUpInAdvanceBranch = false;  // The affection gate has chosen it.
  List<ChapterModule> _chapterModules;
  FIELDS(_chapterName, _branchIndex, _isSelectBranch, _isSetUpInAdvanceBranch, _chapterModules,
         _waterWaveEffect);
  METHODS(NotifyEnterRetreat, SetNextIndex, ChangeBranchIndex);

  // Indices of modules; -1 is none.
  int current_ = -1, next_ = 0, prepared_next_ = -1, prepared_up_ = -1;
};

}  // namespace sixkeys
