/*
 * Walks a chapter's modules by index: Show destroys the page on screen, takes or builds the page
 * of the next module, wires it and starts it. `current_` is the module on screen and `next_` the
 * one to follow, while `prepared_next_` and `prepared_up_` mark pages built early, which Replace
 * drops when they are no longer wanted. Chosen resolves a branch point by the present lead, so a
 * lead must be stored before Show runs. DisposeAll puts the indices back to the first module.
 */
#include "story/flow/chapter_manager.h"

#include "story/tools/affection_queries.h"

namespace sixkeys {
namespace {

using Lead = CardiacValueCharacterType;

}  // namespace

COMPONENT(ChapterManager, ChapterManagerBase);

void ChapterManager::OnCreated() {
  _instance = this;
  SetDefaultBranchIndex();
  SetLogEnabled(false);
  // While the transition page shows, the first two pages are read.
  if (const ChapterModule* first = _chapterModules.empty() ? nullptr : Chosen(_chapterModules[0])) {
    PlanAhead(0);
    PlanAhead(first->_nextIndex);
  }
}

void ChapterManager::OnUpdate() {
  if (KeyWentDown("w") && current_ != -1 && !GotoHoneObj) NotifyEnterNextStep();
}

void ChapterManager::SetDefaultBranchIndex() {
  if (_isSelectBranch || !GameManage::Instance) return;
  if (!_isSetUpInAdvanceBranch) {
    if (_branchIndex != -1) _fenZhiIndex = Game().GetBranchUnlockInfo(_branchIndex).DefUnlock;
    return;
  }
  _fenZhiIndex = Game()._cardiacValueCharacterType;
  // With no lead set, GetMoveTheBoy supplies one, unless IsDefCardiacValue is set; that flag is
  // used up here and holds off the choice once.
  if (_fenZhiIndex == Lead::CardiacValue_None && !std::exchange(Game().IsDefCardiacValue, false))
    ChangeBranchIndex(GameTools::GetMoveTheBoy());
}

Lead ChapterManager::GetBranchIndex() const {
  return _branchIndex == -1 ? Lead::CardiacValue_None : _fenZhiIndex;
}

bool ChapterManager::BranchIsUnlock(int lead) const {
  return Game().GetBranchUnlockInfo(_branchIndex).IsOpen(static_cast<Lead>(lead));
}

void ChapterManager::NotifyOpenUI() {
  // A chapter that has ended is still loaded when the gate of the next one turned the player back.
  const bool restart = IsNeedReset() || (ended_ && current_ == -1);
  // Also for a chapter that has only just begun, or coming back from home would restart it.
  if (GameManage::Instance) Game().isNeedReset = false;
  if (restart) return StateReset();
  current_ == -1 ? NotifyEnterNextStep() : Resume();
}

void ChapterManager::StateReset() {
  DisposeAll();
  roleIndex = 0;
  // `ended_` has to be cleared before NotifyEnterNextStep, which does nothing while it is set.
  _isOverLine = ended_ = false;
  // SetDefaultBranchIndex can return without touching the lead, so the old one is wiped first.
  _fenZhiIndex = Lead::CardiacValue_None;
  SetDefaultBranchIndex();
  NotifyEnterNextStep();
}

void ChapterManager::NotifyEnterNextStep() {
  if (!ended_) next_ >= 0 ? Show(next_) : EnterNextChapter();
}

void ChapterManager::NotifyEnterRetreat(int lead) {
  if (ended_ || current_ == -1) return;
  // Any other number, such as 0, keeps the present lead. The change comes before Show, which picks
  // the route by it.
  if (lead >= 1 && lead <= 3) ChangeBranchIndex(lead);
  _isOverLine = true;
  if (const int up = _chapterModules[current_]._upIndex; up != -1) {
    Show(up);
    // The route is picked with a tap, and its first page comes up under the finger: the second tap of a quick
    // double tap must not pass that page's first line unread.
    if (current_ == up) HoldTapsIn(_chapterModules[up].page->node());
    return;
  }
  if (next_ == -1) EnterNextChapter();
}

void ChapterManager::Show(int index) {
  // The old page goes first: it may belong to this very module, on another route.
  if (current_ != -1) Dispose(_chapterModules[current_]);
  ChapterModule& module = _chapterModules[index];
  if (!Create(module)) return Abandon();
  const Ref<TiaoMan_Controller_Chapter> page = module.page;
  // Has to come before SetNextIndex. Going from module 0 to 1, `prepared_next_` is 1; with
  // `current_` already 1, Replace spares that page, but with 0 it would destroy the page about to
  // be shown.
  current_ = index;
  SetNextIndex(Chosen(module)->_nextIndex);
  SetUpIndex(module._upIndex);
  Wire(page);
  page->SetWaiting(false);
  page->node()->BringToFront();
  PlayMusic();
  // Last, because the page may call back into the manager from Initial and needs its callbacks and
  // the new indices in place.
  page->Initiate();
}

void ChapterManager::MessageNext() {
  if (next_ >= 0 && Create(_chapterModules[next_])) _chapterModules[next_].page->node()->BringToFront();
}

void ChapterManager::PlayMusic() {
  const ChapterModule &module = _chapterModules[current_], *route = Chosen(module);
  const bool own = route && route->_effectSoundType != EffectSoundType::None;
  // None on a route means the branch point's own music.
  PlayBackground((own ? *route : module)._effectSoundType);
}

void ChapterManager::SetNextIndex(int index) {
  next_ = CurStep = index;
  if (index == -1) return;
  Replace(prepared_next_, index);
  // One module ahead gets a real page; the one after it is only read.
  if (_chapterModules[index]._isLoadingInAdvance) Prepare(index);
  if (const ChapterModule* next = Chosen(_chapterModules[index])) PlanAhead(next->_nextIndex);
}

void ChapterManager::PlanAhead(int index) const {
  if (!_chapterModules.HasIndex(index)) return;
  if (const ChapterModule* chosen = Chosen(_chapterModules[index])) TemplateOf(*chosen).PlanAhead();
}

void ChapterManager::SetUpIndex(int index) {
  if (index <= 0) return;
  Replace(prepared_up_, index);
  // A branch point is left until the player has picked, since its page depends on the lead.
  if (!_chapterModules[index].is_branch()) Prepare(index);
}

void ChapterManager::Replace(int& prepared, int index) {
  // `prepared` is one of the two members compared below, so setting it first keeps the page when
  // the same index comes again: 4 replaced by 4 is not destroyed.
  const int old = std::exchange(prepared, index);
  if (old != -1 && old != current_ && old != prepared_next_ && old != prepared_up_)
    Dispose(_chapterModules[old]);
}

void ChapterManager::Prepare(int index) {
  ChapterModule& module = _chapterModules[index];
  if (module.page || module.load) return;
  if (!module._asynLoad) return void(Create(module));
  // The index is looked up again when the load runs. Dispose stops a load that is no longer
  // wanted.
  module.load = Delay(0, [this, index] { Create(_chapterModules[index]); });
}

const ChapterModule* ChapterManager::Chosen(const ChapterModule& module) const {
  if (!module.is_branch()) return &module;
  // Leads 1, 2 and 3 take sub-modules 0, 1 and 2, and no lead takes 3.
  const int lead = static_cast<int>(GetBranchIndex()), route = lead == 0 ? 3 : lead - 1;
  return module._chapterModules.HasIndex(route) ? &module._chapterModules[route] : nullptr;
}

Template ChapterManager::TemplateOf(const ChapterModule& module) const {
  if (module._tiaoMan_Controller_Chapter || module._chapterPrefabName.empty())
    return module._tiaoMan_Controller_Chapter;
  return Template(fmt::format("Prefabs/{}/{}", _chapterName, module._chapterPrefabName));
}

// Gives the module its page, waiting at the back. One that was prepared for another route is replaced.
bool ChapterManager::Create(ChapterModule& module) {
  const ChapterModule* chosen = Chosen(module);
  const Template wanted = chosen ? TemplateOf(*chosen) : Template();
  // The template tells whether a prepared page still fits: after a change of lead at a branch
  // point it can differ, and the page is then built anew.
  if (module.page && module.page_template == wanted) return true;
  Dispose(module);
  const Ref<Node> original = wanted ? wanted.Load() : Ref<Node>();
  if (!original || !original->Get<TiaoMan_Controller_Chapter>()) return false;
  module.page = Instantiate<TiaoMan_Controller_Chapter>(wanted, node()->parent());
  module.page_template = wanted;
  module.page->SetWaiting(true);
  module.page->node()->SendToBack();
  // A delayed load can finish while the player is at home; its page is parked until Resume shows
  // it.
  GotoHoneObj ? module.page->node()->Park() : module.page->SetActive(true);
  return true;
}

void ChapterManager::Dispose(ChapterModule& module) {
  module.load.Stop();
  const Ref<TiaoMan_Controller_Chapter> page = std::exchange(module.page, {});
  if (!page) return;
  // The page on its way out can no longer advance the chapter or send the player home.
  page->NextCallback = {};
  page->BackHoneCallback = {};
  page->SetWaiting(true);
  page->StopAllRoutines();
  Destroy(page->node());
  Delay(0, [] { ReleaseUnusedPictures(); });
}

void ChapterManager::DisposeAll() {
  for (ChapterModule& module : _chapterModules) Dispose(module);
  current_ = prepared_next_ = prepared_up_ = -1;
  next_ = CurStep = 0;
  GotoHoneObj = {};
}

void ChapterManager::Abandon() {
  LogError("load失败");
  DisposeAll();
  // A frame later, since whoever has just entered the chapter hides the home page next.
  if (GameManage::Instance) Delay(0, [] { Game().EnterHouseUI(); });
}

void ChapterManager::Bt_BackHone(Ref<Node> page) {
  ChapterManagerBase::Bt_BackHone(page);
  for (const ChapterModule& module : _chapterModules)
    if (module.page) module.page->node()->Park();
}

void ChapterManager::Resume() {
  GotoHoneObj = {};
  StopBackground();
  for (const ChapterModule& module : _chapterModules)
    if (module.page) module.page->SetActive(true);
  _chapterModules[current_].page->ResetLogic();
  PlayMusic();
}

void ChapterManager::BillingInterfaceCallback(bool isSuccess) {
  // `ended_` stays set while `current_` becomes -1, which is how NotifyOpenUI knows a finished
  // chapter that has to start over.
  DisposeAll();
  ChapterManagerBase::BillingInterfaceCallback(isSuccess);
}

void ChapterManager::Lint() const {
  for (const ChapterModule& module : _chapterModules) {
    LintModule(module);
    // Without a slot the route is always `alone`, and one that has no page sends the player home.
    if (_branchIndex == -1 && module.is_branch() && !TemplateOf(module._chapterModules.back()))
      ReportError(fmt::format(
          "{} has routes but no slot, so it can take only `alone`, which has no page here", _chapterName));
  }
}

void ChapterManager::LintModule(const ChapterModule& module) const {
  for (const int index : {module._nextIndex, module._upIndex})
    if (index != -1 && !_chapterModules.HasIndex(index))
      ReportError(fmt::format("{} has no module {}", _chapterName, index));
  // A route's indices also count in the chapter's own list, not among the routes.
  for (const ChapterModule& route : module._chapterModules) LintModule(route);
  const Template page = TemplateOf(module);
  if (const Ref<Node> original = page ? page.Load() : Ref<Node>();
      original && !original->Get<TiaoMan_Controller_Chapter>())
    ReportError(fmt::format("{} is not a TiaoMan_Controller_Chapter", page.path()));
}

}  // namespace sixkeys
