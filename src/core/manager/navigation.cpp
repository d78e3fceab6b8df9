// Which chapter is entered, and how its scene is loaded behind the transition page.
#include "core/audio.h"
#include "core/game_manage.h"
#include "core/manager/chapter_scenes.h"
#include "core/screens/opening.h"

namespace sixkeys {
namespace {

constexpr int kUnfinished = SysDefine::UnfinishedChapter;
constexpr float kSecondsBeforeLoad = 0.6f, kSecondsAfterLoad = 2;

// The other chapters' managers bring their own.
EffectSoundType MusicOfChapter(int chapter) {
  switch (chapter) {
    case 9:
      return EffectSoundType::DIJIUZHANG;
    case 10:
      return EffectSoundType::DISHIZHANG;
    case kUnfinished:
      return EffectSoundType::WEIWANDAIXU;
    default:
      return EffectSoundType::NO_NO;
  }
}

// These cannot restart in place, so picking one from the list loads it again.
bool ReloadsWhenPicked(int chapter) { return chapter == 31 || chapter == SysDefine::GateChapter; }

}  // namespace

Ref<ChapterDirector> DirectorOf(int chapter) {
  const std::string scene = SceneOfChapter(chapter);
  if (Game().AddChapterName != scene && !Game().AddChapterName.empty()) return {};
  if (!IsSceneLoaded(scene)) return {};
  for (const Ref<Node>& root : SceneRoots(scene))
    if (const auto director = root->GetInChildren<ChapterDirector>(true)) return director;
  return {};
}

int GameManage::GetMaxOpenChapter() const {
  return std::min(SysDefine::MaxChapter, SysDefine::_localVersionMaxChapter);
}

int GameManage::GetCurEnterChpaterNum(int enterChapterNum) const {
  if (enterChapterNum == kUnfinished || enterChapterNum <= ArchiveData.comChapter) return enterChapterNum;
  if (enterChapterNum > GetMaxOpenChapter()) return kUnfinished;
  return std::min(enterChapterNum, ArchiveData.comChapter + 1);
}

void GameManage::EnterNextChapter(int enterChapter) {
  curChapter = ArchiveData.curChapter = enterChapter;
  curStep = 1;
  ArchiveData.comChapter =
      enterChapter == kUnfinished ? GetMaxOpenChapter() : std::max(ArchiveData.comChapter, enterChapter - 1);
  GameSaveArchiveData();
}

// A second request would mark the chapter that is still loading as completed.
bool GameManage::RefusesNavigation() const {
  const bool busy = loading_ || (loadingUI && loadingUI->active());
  if (busy) LogWarning("a chapter is being entered already");
  return busy;
}

void GameManage::NotifyOpen_Chapter(int chapterNum, bool isInChapter) {
  if (RefusesNavigation()) return;
  EnterNextChapter(chapterNum);
  ClickRoom(isInChapter);
}

void GameManage::Notify_EnterNextChaper() {
  NotifyOpen_Chapter(curChapter >= GetMaxOpenChapter() ? kUnfinished : curChapter + 1, false);
}

void GameManage::EnterUnfinishedUI() { NotifyOpen_Chapter(kUnfinished, false); }

void GameManage::ClickRoom(bool isInChapter) {
  if (RefusesNavigation()) return;
  // An archive that lacks the key says 0.
  curChapter = GetCurEnterChpaterNum(std::max(ArchiveData.curChapter, 1));
  _enterChapterName = SceneOfChapter(curChapter);
  curChapter <= kLastSteppedChapter ? ResumeSteppedChapter(curChapter)
                                    : NewEnterChapter(curChapter, isInChapter);
}

void GameManage::NewEnterChapter(int chapterNum, bool isInChapter) {
  const Ref<ChapterDirector> director = DirectorOf(chapterNum);
  if (!director || (isInChapter && ReloadsWhenPicked(chapterNum))) {
    isNeedReset = false;
    LoadChapter(SceneOfChapter(chapterNum), chapterNum);
    if (!director || chapterNum == SysDefine::GateChapter) return;
  }
  if (chapterNum == kUnfinished) EnterNextChapter(kUnfinished);
  HandOverTo(*director, chapterNum);
}

void GameManage::HandOverTo(ChapterDirector& director, int chapterNum) {
  GoAwayHouseUI();
  director.NotifyOpenUI();
  PlayBackground(MusicOfChapter(chapterNum));
}

void GameManage::LoadChapter(std::string ChapterName, int chapterNum) {
  if (RefusesNavigation()) return;
  Log("当前需要加载的章节+{}mun{}", ChapterName, chapterNum);
  if (!SceneExists(ChapterName)) {
    if (chapterNum != kUnfinished && SceneExists(SceneOfChapter(kUnfinished)))
      return ShowUnfinishedFor(chapterNum);
    return AbandonChapter(ChapterName + " is not shipped");
  }
  if (chapterNum == SysDefine::GateChapter) {
    if (!OpenLoadingUI(chapterNum, ChapterName)) AbandonChapter("there is no gate to " + ChapterName);
    return;
  }
  if (chapterNum != kUnfinished) OpenLoadingUI(chapterNum, "");
  LoadChapterTwoEneter(ChapterName, chapterNum);
}

// The story stops at a chapter that this build leaves out: the to-be-continued page shows, and the progress
// stays, so that the story button comes back to it and a build with the chapter goes on from there.
void GameManage::ShowUnfinishedFor(int chapterNum) {
  Log("chapter {} is not in this build", chapterNum);
  const Ref<ChapterDirector> director = DirectorOf(kUnfinished);
  if (!director) return LoadChapterTwoEneter(SceneOfChapter(kUnfinished), kUnfinished);
  HandOverTo(*director, kUnfinished);
}

void GameManage::LoadChapterTwoEneter(std::string ChapterName, int chapterNum) {
  if (!loading_) loading_ = Start(SwapChapterScene(std::move(ChapterName), chapterNum));
}

Routine GameManage::SwapChapterScene(std::string scene, int chapterNum) {
  PrepareScene(scene);
  // A chapter's transition page fades in over the old chapter first, and stays a while over the new one. The
  // to-be-continued page has none, and a pause would only show the chapter's empty backdrop, or black.
  const bool has_transition = chapterNum != kUnfinished;
  if (has_transition) co_await Seconds(kSecondsBeforeLoad);
  UnloadChapter();
  AddChapterName = scene;
  const auto finished = std::make_shared<bool>(false);
  LoadScene(scene, Unowned([finished] { *finished = true; }));
  co_await Until([finished] { return *finished; });
  releaseGC();
  if (has_transition) co_await Seconds(kSecondsAfterLoad);

  loading_ = {};
  CloseLoadingUI();
  if (!DirectorOf(chapterNum)) {
    AbandonChapter(scene + " has no manager");
  } else if (isIndependentEntrance && IndependentEntranceType != 0) {
    IndependentEntranceScenes();
  } else {
    ClickRoom(false);
  }
}

void GameManage::UnloadChapter() {
  if (!AddChapterName.empty()) UnloadScene(std::exchange(AddChapterName, ""));
}

void GameManage::AbandonChapter(const std::string& why) {
  LogError("{}", why);
  UnloadChapter();
  isNeedReset = false;
  IndependentEntranceType = 0;
  GoHomeFrom({});
  // The screen that asked may yet hide the home page, as it would for a load.
  Post(Own(&GameManage::EnterHouseUI));
}

bool GameManage::OpenLoadingUI(int chapterNum, const std::string& gated_scene) {
  CloseLoadingUI();
  loadingUI = OpenOnLayer(Layer::kTransition, _chapterTransitionPage_Pre, MainCanvas());
  if (!loadingUI) return false;
  RoleOf<TransitionScreen>(loadingUI)->Init(chapterNum, isIndependentEntrance, gated_scene);
  return true;
}

void GameManage::CloseLoadingUI() { CloseScreen(loadingUI); }

void GameManage::GoHomeFrom(const Ref<Node>& page) {
  isIndependentEntrance = false;
  if (page) page->Park();
  EnterHouseUI();
}

}  // namespace sixkeys
