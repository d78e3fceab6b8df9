// Chapters 1 to 8, which are led screen by screen, and the home page's two doors into them.
#include "core/audio.h"
#include "core/first_row.h"
#include "core/game_manage.h"
#include "core/manager/chapter_scenes.h"

namespace sixkeys {
namespace {

using enum EffectSoundType;

struct Step {
  int chapter = 0, number = 0;
  EffectSoundType music = NO_NO;
  bool resumable = true;  // Otherwise coming back from home shows the step before it.
};

const List<Step> kSteps = {
    {1, 1, TIAOMANBEIJING},                                                    // The letter
    {1, 2, FANGJIANBUZHI},                                                     // Her room
    {2, 1, CHOUPAI},                                                           // The cards
    {2, 2, None},                                                              // The photo booth
    {2, 3, NO_NO, false},                                                      // Off to change
    {3, 1, HUANZHUANG},                                                        // The wardrobe
    {3, 2, YINYUEJIE},                                                         // The festival
    {4, 1, TIAOMANBEIJING},                                                    // The empty fridge
    {4, 2, GOUWU},                                                             // The supermarket
    {4, 3, TIAOMANBEIJING},                                                    // The way home
    {5, 1, GENZONG},                                                           // Followed, in four strips
    {5, 2, GENZONG},        {5, 3, GENZONG}, {5, 4, GENZONG}, {6, 1, HUIJIA},  // The dark house
    {6, 2, ZHAODONGXI},                                                        // The search
    {6, 3, TIAOMANBEIJING},                                                    // The party
    {7, 1, CHAPTER7},                                                          // Truth or dare
    {8, 1, HUIJIA},                                                            // The plan
    {8, 2, HUIJIA},                                                            // Packing
    {8, 3, NO_NO},  // The flight, which picks its own music
};

const Step& StepOf(int chapter, int number) {
  return FirstRow(kSteps, [=](const Step& step) { return step.chapter == chapter && step.number == number; });
}

// These chapters' screens want to see the request for a restart even when they are new.
bool KeepsResetOverLoad(int chapter) { return chapter == 1 || chapter == 2 || chapter == 4; }

// Chapter 3 cannot restart in place.
bool NeedsLoad(int chapter) { return !DirectorOf(chapter) || (chapter == 3 && Game().isNeedReset); }

constexpr int kWardrobeEntrance = 1, kRoomEntrance = 2;

const Step& StepOfEntrance(int entrance) { return entrance == kRoomEntrance ? StepOf(1, 2) : StepOf(3, 1); }

}  // namespace

void GameManage::EnterStep(int chapter, int number) {
  if (RefusesNavigation()) return;
  if (number == 1) {
    EnterNextChapter(chapter);
    if (NeedsLoad(chapter)) return ClickRoom(false);
  }
  const Ref<ChapterDirector> director = DirectorOf(chapter);
  if (!director) return;
  const Step& step = StepOf(chapter, number);
  _enterChapterName = SceneOfChapter(chapter);
  GoAwayHouseUI();
  director->NotifyOpenStep(number);
  if (step.resumable) curStep = number;
  PlayBackground(step.music);
}

void GameManage::ResumeSteppedChapter(int chapterNum) {
  if (!NeedsLoad(chapterNum)) return EnterStep(chapterNum, StepOf(chapterNum, curStep).chapter ? curStep : 1);
  if (!KeepsResetOverLoad(chapterNum)) isNeedReset = false;
  LoadChapter(SceneOfChapter(chapterNum), chapterNum);
}

void GameManage::EnterRoom_IndependentEntrance() {
  BuriedPointFunc(301);
  EnterFromHome(kRoomEntrance);
}

void GameManage::EnterDressUp_IndependentEntrance() { EnterFromHome(kWardrobeEntrance); }

void GameManage::EnterFromHome(int entrance) {
  if (RefusesNavigation()) return;
  const int chapter = StepOfEntrance(entrance).chapter;
  isIndependentEntrance = true;
  IndependentEntranceType = entrance;
  _enterChapterName = SceneOfChapter(chapter);
  if (entrance == kRoomEntrance && DirectorOf(chapter)) return IndependentEntranceScenes();
  LoadChapter(SceneOfChapter(chapter), chapter);
}

void GameManage::IndependentEntranceScenes() {
  const Step& step = StepOfEntrance(IndependentEntranceType);
  GoAwayHouseUI();
  DirectorOf(step.chapter)->NotifyOpenStep(step.number);
  PlayBackground(step.music);
  IndependentEntranceType = 0;
}

}  // namespace sixkeys
